#pragma once

#include "dsp/BiquadCoefficients.h"
#include "dsp/BiquadType.h"

#include <array>
#include <bit>
#include <cstdint>
#include <limits>

#if defined(__SSE__) || defined(__x86_64__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

/** One second-order section in direct form I, with its own history for the left and right channel. */
template <typename SampleType>
class StereoBiquad
{
public:
    void setType (BiquadType newType) noexcept
    {
        type = newType;
        recompute();
    }

    void setGainDb (SampleType newGainDb) noexcept
    {
        gainDb = newGainDb;
        recompute();
    }

    void setQ (SampleType newQ) noexcept
    {
        q = newQ;
        recompute();
    }

    void setFrequency (SampleType newFrequency) noexcept
    {
        frequency = newFrequency;
        recompute();
    }

    /** Clears both histories, then recomputes the coefficients for the new rate. */
    void setSampleRate (float newSampleRate) noexcept
    {
        sampleRate = newSampleRate;
        for (auto& channel : channels)
            channel.x1 = channel.x2 = channel.y1 = channel.y2 = 0;
        recompute();
    }

    /** Recomputes the coefficients from the settings; the histories stay. */
    void recompute() noexcept
    {
        const auto coefficients = makeBiquadCoefficients<SampleType> (type, frequency, q, gainDb, sampleRate);
        for (auto& channel : channels)
            channel.coefficients = coefficients;
    }

    /** Filters one pair in place. Leaves flush-to-zero and denormals-are-zero switched on for the
        calling thread: restoring them is the caller's job. Audio thread. */
    void process (SampleType& left, SampleType& right) noexcept
    {
        enableFlushToZero();
        left = step (channels[0], left);
        enableFlushToZero();
        right = step (channels[1], right);
    }

    struct Channel
    {
        BiquadCoefficients<SampleType> coefficients;
        SampleType x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };

    std::array<Channel, 2> channels {}; // left, right
    float sampleRate = 44100.0f;
    SampleType frequency = 1000;
    SampleType q = SampleType (0.5);
    SampleType gainDb = 0;
    BiquadType type = BiquadType::lowPass;

private:
    static SampleType step (Channel& channel, SampleType x) noexcept
    {
        const auto& k = channel.coefficients;
        const auto y = k.b0 * x + k.b1 * channel.x1 + k.b2 * channel.x2 - k.a1 * channel.y1 - k.a2 * channel.y2;
        channel.x2 = channel.x1;
        channel.y2 = channel.y1;
        channel.y1 = y;
        channel.x1 = x;
        return y;
    }

    // A decaying tail would otherwise fall into denormals and cost far more than the filter itself.
    static void enableFlushToZero() noexcept
    {
#if defined(__SSE__) || defined(__x86_64__) || defined(_M_X64)
        // Reading MXCSR waits for every float operation still in flight, which costs more than the
        // whole filter step. Two arithmetic probes tell whether both modes are already on, and the
        // register is only touched when one is off. The volatile reads keep the compiler from
        // folding the probes under its own default modes. The flushed product is tested by its bits:
        // a float comparison would read a denormal as zero whenever denormals-are-zero is on.
        static const volatile float smallestNormal = std::numeric_limits<float>::min();
        static const volatile float denormal = std::numeric_limits<float>::min() * 0.5f;
        const bool flushesToZero = std::bit_cast<std::uint32_t> (smallestNormal * 0.5f) == 0;
        const bool denormalsAreZero = ! (denormal > 0.0f);

        if (! (flushesToZero && denormalsAreZero))
            _mm_setcsr (_mm_getcsr() | 0x8040u);
#elif defined(__aarch64__)
        constexpr std::uint64_t flushToZero = std::uint64_t (1) << 24;
        std::uint64_t fpcr;
        asm volatile("mrs %0, fpcr"
                     : "=r"(fpcr));
        if ((fpcr & flushToZero) == 0)
            asm volatile("msr fpcr, %0"
                         :
                         : "r"(fpcr | flushToZero));
#elif defined(__arm__) && defined(__ARM_FP)
        constexpr std::uint32_t flushToZero = std::uint32_t (1) << 24;
        std::uint32_t fpscr;
        asm volatile("vmrs %0, fpscr"
                     : "=r"(fpscr));
        if ((fpscr & flushToZero) == 0)
            asm volatile("vmsr fpscr, %0"
                         :
                         : "r"(fpscr | flushToZero));
#endif
    }
};
