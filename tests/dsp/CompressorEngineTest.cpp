/*
 * Tests the complete compressor through its public calls: setters and prepare first, then one call
 * per sample that overwrites its arguments, then the gain reduction of that sample in dB, which is
 * zero or negative. Many tests run two engines side by side on the same input and demand exact
 * equality, so a change that alters rounding in only one path fails them. Expected reductions
 * follow (level - threshold) * (1 - 1 / ratio) at the ratio of 4 that the engine starts with.
 */
#include "dsp/CompressorEngine.h"
#include "support/Signals.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{

// Sets the side-chain, both gains and the threshold explicitly, so the tests do not depend on the
// engine's defaults for them. The ratio is left at its default, which the expected values below
// rely on.
CompressorEngine<float> makeEngine (float sampleRate = 44100.0f, float thresholdDb = -20.0f)
{
    CompressorEngine<float> engine;
    engine.prepare (sampleRate);
    engine.setSidechainEnabled (false);
    engine.setOutputGainDb (0.0f);
    engine.setInputGainDb (0.0f);
    engine.setThresholdDb (thresholdDb);
    return engine;
}

// Feeds a constant level and returns the reduction after the last sample. The pair is set anew in
// each round because processing overwrites it; otherwise the output would feed back into the
// input.
float holdStereo (CompressorEngine<float>& engine, float level, int samples, float key = 0.0f)
{
    for (int i = 0; i < samples; ++i)
    {
        float left = level, right = level;
        engine.processStereo (left, right, key);
    }
    return engine.getGainReductionDb();
}

// 10^(-10 / 20), the linear magnitude of -10 dB.
constexpr float minusTenDb = 0.31622776f;
constexpr float infinity = std::numeric_limits<float>::infinity();
const float notANumber = std::numeric_limits<float>::quiet_NaN();
} // namespace

TEST (CompressorEngine, monoIsTheLeftOfStereo)
{
    for (bool sidechain : { false, true })
    {
        SCOPED_TRACE (sidechain);
        auto mono = makeEngine(), stereo = makeEngine();
        mono.setSidechainEnabled (sidechain);
        stereo.setSidechainEnabled (sidechain);

        // Different seeds for signal and key, so an engine that listened to the wrong one would
        // give itself away.
        const auto input = signals::bursts (22050, 44100.0f, 1u, 0.01f);
        const auto key = signals::bursts (22050, 44100.0f, 2u, 0.01f);
        for (std::size_t i = 0; i < input.size(); ++i)
        {
            // Both stereo channels carry the mono sample. The detector uses the mean magnitude of
            // the pair, so a different right channel would change the reduction and break the
            // equality.
            auto value = input[i], left = input[i], right = input[i];
            mono.processMono (value, key[i]);
            stereo.processStereo (left, right, key[i]);
            ASSERT_EQ (value, left);
            ASSERT_EQ (mono.getGainReductionDb(), stereo.getGainReductionDb());
        }
    }
}

TEST (CompressorEngine, gainReductionIsZeroUntilTheLevelCrossesTheThreshold)
{
    auto engine = makeEngine();
    EXPECT_EQ (engine.getGainReductionDb(), 0.0f);

    // 0.09 stays below 0.1, the linear value of the -20 dB threshold.
    for (auto sample : signals::noise (4410, 4u, 0.09f))
    {
        float left = sample, right = sample;
        engine.processStereo (left, right, 0.0f);
        ASSERT_EQ (engine.getGainReductionDb(), 0.0f);
    }

    // The deepest reduction is tracked over the whole run, because the signal may end in a quiet
    // stretch where the reduction has partly recovered.
    float deepest = 0.0f;
    for (auto sample : signals::bursts (88200, 44100.0f, 3u, 0.01f))
    {
        float left = sample, right = -sample;
        engine.processStereo (left, right, 0.0f);
        ASSERT_LE (engine.getGainReductionDb(), 0.0f);
        deepest = std::min (deepest, engine.getGainReductionDb());
    }
    EXPECT_LT (deepest, -3.0f);
    // Reading the value must neither reset nor advance it.
    EXPECT_EQ (engine.getGainReductionDb(), engine.getGainReductionDb());
}

TEST (CompressorEngine, limitModeOnlyCountsAsSetBeforeTheSample)
{
    auto compressing = makeEngine(), limiting = makeEngine(), toggled = makeEngine();
    limiting.setLimitMode (true);
    toggled.setLimitMode (true);
    // No sample was processed between the two calls, so the first must leave no trace.
    toggled.setLimitMode (false);

    EXPECT_NEAR (holdStereo (compressing, minusTenDb, 44100), -7.5f, 5.0e-4f);
    // The level is 10 dB over the threshold: ratio 4 gives -10 * 0.75 = -7.5, and limiting acts
    // like ratio 100, -10 * 0.99 = -9.9.
    EXPECT_NEAR (holdStereo (limiting, minusTenDb, 44100), -9.9f, 5.0e-4f);
    EXPECT_EQ (holdStereo (toggled, minusTenDb, 44100), compressing.getGainReductionDb());
}

TEST (CompressorEngine, inputGainScalesSignalAndKeyBeforeDetection)
{
    for (bool sidechain : { false, true })
    {
        SCOPED_TRACE (sidechain);
        auto engine = makeEngine();
        engine.setSidechainEnabled (sidechain);
        engine.setInputGainDb (-6.0f);
        // -10 dB - 6 dB against -20 dB at ratio 4.
        EXPECT_NEAR (holdStereo (engine, minusTenDb, 44100, minusTenDb), -3.0f, 0.01f);
    }
}

TEST (CompressorEngine, outputGainActsAfterTheReduction)
{
    auto plain = makeEngine(), quieter = makeEngine();
    quieter.setOutputGainDb (-12.0f);

    const auto input = signals::sine (1000.0f, 44100.0f, 44100);
    float plainPeak = 0.0f, quieterPeak = 0.0f;
    for (std::size_t i = 0; i < input.size(); ++i)
    {
        float l1 = input[i], r1 = input[i], l2 = input[i], r2 = input[i];
        plain.processStereo (l1, r1, 0.0f);
        quieter.processStereo (l2, r2, 0.0f);
        // Equal reductions at every sample show that the output gain does not reach the detector.
        ASSERT_EQ (plain.getGainReductionDb(), quieter.getGainReductionDb());
        // Peaks are taken only from the second half, after the reduction has settled.
        if (i > 22050)
        {
            plainPeak = std::max (plainPeak, std::abs (l1));
            quieterPeak = std::max (quieterPeak, std::abs (l2));
        }
    }
    EXPECT_LT (plain.getGainReductionDb(), -5.0f);
    EXPECT_NEAR (quieterPeak / plainPeak, std::pow (10.0f, -12.0f / 20.0f), 1.0e-3f);
}

TEST (CompressorEngine, newPreparationContinuesTheReduction)
{
    auto engine = makeEngine();
    const auto before = holdStereo (engine, 1.0f, 44100);
    engine.prepare (44100.0f);
    EXPECT_EQ (engine.getGainReductionDb(), before);
    // A single sample, so a reduction rebuilt from zero could not pass for a continued one.
    EXPECT_NEAR (holdStereo (engine, 1.0f, 1), before, 1.0e-3f);
}

TEST (CompressorEngine, copiesOwnTheirOwnState)
{
    auto original = makeEngine();
    holdStereo (original, 1.0f, 4410);

    auto copy = original;
    // Built with another rate and threshold on purpose: the assignment has to replace both, or the
    // outputs below would differ from the copy's.
    auto assigned = makeEngine (96000.0f, 0.0f);
    assigned = original;

    // Changed only after copying, so a shared state would show up in both copies.
    original.setThresholdDb (0.0f);
    const auto input = signals::bursts (8820, 44100.0f, 9u, 0.01f);
    for (auto sample : input)
    {
        float l1 = sample, r1 = sample, l2 = sample, r2 = sample;
        copy.processStereo (l1, r1, 0.0f);
        assigned.processStereo (l2, r2, 0.0f);
        ASSERT_EQ (l1, l2);
    }
    // The original now recovers, since 0.5 is about -6 dB and lies below its new 0 dB threshold,
    // while the copy keeps reducing at -20 dB.
    EXPECT_NE (copy.getGainReductionDb(), holdStereo (original, 0.5f, 8820));
}

// The values that replace the regular input during the bad run, and whether the key drives the
// detector. The last row has an infinite key with the side-chain off, where it must not matter at
// all.
struct NonFiniteCase
{
    float left, right, key;
    bool sidechain;
};
const NonFiniteCase nonFiniteCases[] {
    { notANumber, 0.5f, 0.0f, false },
    { 0.5f, infinity, 0.0f, false },
    { -infinity, -infinity, 0.0f, false },
    { 0.5f, 0.5f, infinity, true },
    { 0.5f, 0.5f, notANumber, true },
    { notANumber, notANumber, notANumber, true },
    { 0.5f, 0.5f, infinity, false },
};

TEST (CompressorEngine, nonFiniteSamplesCountAsSilence)
{
    // The bad run starts after half a second, when filters and envelopes already hold a history
    // that a single NaN could spoil for good.
    constexpr std::size_t bad = 22050, badRun = 64;
    const auto input = signals::bursts (88200, 44100.0f, 5u, 0.01f);

    for (auto c : nonFiniteCases)
    {
        SCOPED_TRACE (c.sidechain);
        SCOPED_TRACE (c.key);
        SCOPED_TRACE (c.right);
        SCOPED_TRACE (c.left);

        // The twin receives zeros where the engine receives non-finite values and is otherwise
        // treated the same.
        auto engine = makeEngine(), twin = makeEngine();
        engine.setSidechainEnabled (c.sidechain);
        twin.setSidechainEnabled (c.sidechain);

        for (std::size_t i = 0; i < input.size(); ++i)
        {
            float left = input[i], right = -input[i], key = input[i];
            auto twinLeft = left, twinRight = right, twinKey = key;
            if (i >= bad && i < bad + badRun)
            {
                left = c.left;
                right = c.right;
                key = c.key;
                // Each value is replaced on its own: the pair NaN and 0.5 becomes 0 and 0.5, so
                // the finite channel still counts.
                twinLeft = std::isfinite (left) ? left : 0.0f;
                twinRight = std::isfinite (right) ? right : 0.0f;
                twinKey = std::isfinite (key) ? key : 0.0f;
            }

            engine.processStereo (left, right, key);
            twin.processStereo (twinLeft, twinRight, twinKey);
            ASSERT_TRUE (std::isfinite (left) && std::isfinite (right)) << i;
            // Compared up to the end of the signal and not just during the bad run, so nothing may
            // linger in the state afterwards.
            ASSERT_EQ (left, twinLeft) << i;
            ASSERT_EQ (right, twinRight) << i;
            ASSERT_EQ (engine.getGainReductionDb(), twin.getGainReductionDb()) << i;
        }
        // Makes sure the comparison ran on a working compressor and not on two idle ones.
        EXPECT_LT (engine.getGainReductionDb(), -1.0f);
    }
}

TEST (CompressorEngine, staysBoundedAtRatesOf30KilohertzAndBelow)
{
    // At these rates the 15 kHz low-pass corner lies at or above half the rate.
    for (auto sampleRate : { 30000.0f, 24000.0f, 22050.0f, 16000.0f, 8000.0f })
    {
        SCOPED_TRACE (sampleRate);
        auto engine = makeEngine (sampleRate);
        const auto length = static_cast<std::size_t> (sampleRate);
        const auto input = signals::bursts (length, sampleRate, 6u, 0.01f);
        // Just below half the rate, for example 3600 Hz at 8000 Hz, where a badly placed corner is
        // most likely to ring.
        const auto nearNyquist = signals::sine (sampleRate * 0.45f, sampleRate, length, 0.5f);

        float peak = 0.0f;
        for (std::size_t i = 0; i < length; ++i)
        {
            float left = input[i], right = nearNyquist[i];
            engine.processStereo (left, right, 0.0f);
            ASSERT_TRUE (std::isfinite (left) && std::isfinite (right)) << i;
            peak = std::max ({ peak, std::abs (left), std::abs (right) });
        }
        EXPECT_LT (peak, 2.0f);
        // The lower bound rules out an engine that stays bounded only because it has gone silent.
        EXPECT_GT (peak, 0.05f);
    }
}
