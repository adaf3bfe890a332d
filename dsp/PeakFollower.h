#pragma once

#include <cmath>

/** Takes over a rising magnitude at once and lets it fall exponentially, for the peak meters. */
template <typename SampleType>
class PeakFollower
{
public:
    explicit PeakFollower (float newSampleRate) noexcept
        : sampleRate (newSampleRate),
          decay (std::exp (-1.0f / (newSampleRate * 0.1f))),
          timeSeconds (0.1f)
    {
        fallCoefficient = SampleType (1) - SampleType (decay);
    }

    /** Changes the rate and drops the level to 0. */
    void setSampleRate (float newSampleRate) noexcept
    {
        sampleRate = newSampleRate;
        level = 0;
        riseCoefficient = 1;
        decay = std::exp (-1.0f / (newSampleRate * timeSeconds));
        fallCoefficient = SampleType (1) - SampleType (decay);
    }

    /** One sample; returns the followed level. Audio thread. */
    SampleType process (SampleType x) noexcept
    {
        const auto magnitude = std::abs (x);
        input = magnitude;
        // A NaN magnitude compares false and so takes the fall coefficient.
        const auto coefficient = magnitude > level ? riseCoefficient : fallCoefficient;
        appliedCoefficient = coefficient;
        level = (magnitude - level) * coefficient + level;
        return level;
    }

    SampleType getLevel() const noexcept { return level; }

    float sampleRate = 44100.0f;
    SampleType input = 0;
    SampleType level = 0;
    SampleType riseCoefficient = 1;
    SampleType fallCoefficient = 0;
    SampleType appliedCoefficient = 0;
    float decay = 0;
    float timeSeconds = 0.1f;
};
