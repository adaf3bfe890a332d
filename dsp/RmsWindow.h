#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

/** A moving root-mean-square over the levels of the most recent blocks. */
template <typename SampleType>
class RmsWindow
{
public:
    /** Sizes the window to the whole blocks that fit in windowMs and clears it. Allocates. */
    void prepare (float sampleRate, float blockSize, int windowMs)
    {
        const auto slots = (static_cast<float> (windowMs) * sampleRate) / (blockSize * 1000.0f);
        values.assign (slots > 0.0f ? static_cast<std::size_t> (slots) : 0u, SampleType (0));
        index = 0;
    }

    /** Stores the square of one block level; ignored by a window without slots. Audio thread. */
    void push (SampleType level) noexcept
    {
        if (values.empty())
            return;

        values[static_cast<std::size_t> (index)] = level * level;
        index = (index + 1) % values.size();
    }

    /** The RMS over every slot, unwritten slots counting as 0; 0 for a window without slots. */
    SampleType getRms() const noexcept
    {
        if (values.empty())
            return 0;

        SampleType sum = 0;
        for (auto value : values)
            sum += value;

        return std::sqrt (sum / static_cast<SampleType> (values.size()));
    }

    std::size_t size() const noexcept { return values.size(); }

    std::uint64_t index = 0;
    std::vector<SampleType> values; // resized only in prepare()
};
