/*
 * Pins down how the filter treats its state: silence before it is set up, separate histories for
 * left and right, histories that survive a new cutoff or Q but not a call that sets the rate, and
 * denormal handling switched on by processing. makeLowPass builds a configured filter for the
 * tests that need one, and historyIsClear looks straight at a channel's stored samples.
 */
#include "dsp/StereoBiquad.h"
#include "support/Signals.h"

#include <cmath>
#include <gtest/gtest.h>

#if defined(__SSE__) || defined(__x86_64__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

namespace
{
StereoBiquad<float> makeLowPass (float frequency, float sampleRate)
{
    StereoBiquad<float> filter;
    filter.setType (BiquadType::lowPass);
    filter.setFrequency (frequency);
    filter.setSampleRate (sampleRate);
    return filter;
}

bool historyIsClear (const StereoBiquad<float>::Channel& channel)
{
    return channel.x1 == 0.0f && channel.x2 == 0.0f && channel.y1 == 0.0f && channel.y2 == 0.0f;
}
} // namespace

TEST (StereoBiquad, isSilentUntilItsCoefficientsAreComputed)
{
    StereoBiquad<float> filter;
    for (int i = 0; i < 4; ++i)
    {
        float left = 1.0f, right = -0.5f;
        filter.process (left, right);
        EXPECT_EQ (left, 0.0f);
        EXPECT_EQ (right, 0.0f);
    }
}

TEST (StereoBiquad, settingChangesKeepTheHistoryANewRateClearsIt)
{
    auto filter = makeLowPass (1000.0f, 44100.0f);
    // A sine fills the history first; with zeros in it, keeping and clearing would look the same.
    for (auto sample : signals::sine (440.0f, 44100.0f, 64, 0.5f))
    {
        auto left = sample, right = -sample;
        filter.process (left, right);
    }

    const auto before = filter.channels;
    filter.setFrequency (2000.0f);
    filter.setQ (0.7f);
    for (std::size_t channel = 0; channel < 2; ++channel)
    {
        EXPECT_EQ (filter.channels[channel].x1, before[channel].x1);
        EXPECT_EQ (filter.channels[channel].y2, before[channel].y2);
        EXPECT_FALSE (historyIsClear (filter.channels[channel]));
    }

    // The rate is the one already set, so the clearing comes from the call itself and not from a
    // change of value.
    filter.setSampleRate (44100.0f);
    EXPECT_TRUE (historyIsClear (filter.channels[0]));
    EXPECT_TRUE (historyIsClear (filter.channels[1]));
}

TEST (StereoBiquad, channelsKeepSeparateHistories)
{
    auto filter = makeLowPass (1000.0f, 44100.0f);
    for (auto sample : signals::noise (256, 3u))
    {
        float left = sample, right = 0.0f;
        filter.process (left, right);
        EXPECT_EQ (right, 0.0f);
    }
    EXPECT_TRUE (historyIsClear (filter.channels[1]));
    EXPECT_FALSE (historyIsClear (filter.channels[0]));
}

TEST (StereoBiquad, processSwitchesOnFlushToZeroAndDenormalsAreZero)
{
#if defined(__SSE__) || defined(__x86_64__) || defined(_M_X64)
    constexpr unsigned int flushToZero = 0x8000u, denormalsAreZero = 0x0040u;
    const auto saved = _mm_getcsr();
    auto filter = makeLowPass (1000.0f, 44100.0f);

    for (auto cleared : { flushToZero, denormalsAreZero, flushToZero | denormalsAreZero, 0u })
    {
        SCOPED_TRACE (cleared);
        // The passes start with one mode, the other, both or neither switched off, so a mode that
        // was already on cannot hide a missing one.
        _mm_setcsr ((saved | flushToZero | denormalsAreZero) & ~cleared);
        float left = 0.5f, right = 0.5f;
        filter.process (left, right);
        const auto after = _mm_getcsr();
        // The saved mode comes back before the checks, so they and later tests run in it.
        _mm_setcsr (saved);

        EXPECT_EQ (after & 0x8040u, 0x8040u);
        EXPECT_EQ (after & ~0x8040u & ~0x3fu, saved & ~0x8040u & ~0x3fu); // exception flags aside
    }
#else
    GTEST_SKIP() << "checked on x86-64 only";
#endif
}

TEST (StereoBiquad, fifteenKilohertzLowPassStaysBoundedAtLowRates)
{
    // The cutoff of 15 kHz is exactly half of 30000 Hz and lies above half of the other rates, for
    // example 4000 Hz at 8000, where an unlimited cutoff could make the filter unstable.
    for (auto sampleRate : { 30000.0f, 24000.0f, 22050.0f, 16000.0f, 8000.0f })
    {
        SCOPED_TRACE (sampleRate);
        auto filter = makeLowPass (15000.0f, sampleRate);

        float peak = 0.0f, tail = 0.0f;
        const auto input = signals::impulse (4000);
        for (std::size_t i = 0; i < input.size(); ++i)
        {
            float left = input[i], right = input[i];
            filter.process (left, right);
            ASSERT_TRUE (std::isfinite (left));
            peak = std::max (peak, std::abs (left));
            if (i >= 3000)
                tail = std::max (tail, std::abs (left));
        }
        EXPECT_LT (peak, 2.0f);
        EXPECT_LT (tail, 1.0e-6f);
    }
}
