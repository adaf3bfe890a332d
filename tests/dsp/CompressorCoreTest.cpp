/*
 * Tests the core that joins the gain computer, the key gain and the two filters. Samples are
 * processed in place, the gain stage first and then high-pass and low-pass, so a steady level
 * still reaches the detector although the high-pass removes it from the output. Several tests copy
 * a core or its gain computer to compare two runs from the same state.
 */
#include "dsp/CompressorCore.h"
#include "support/Signals.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
CompressorCore<float> makeCore (float sampleRate = 44100.0f)
{
    CompressorCore<float> core;
    core.prepare (sampleRate);
    return core;
}

// Root mean square from index `from` to the end, which lets callers skip a filter's settling time.
// `from` must lie below the size: at the size itself the division is 0 / 0. The sum is kept in
// double so that long signals lose no precision.
float rms (const std::vector<float>& signal, std::size_t from)
{
    double sum = 0;
    for (auto i = from; i < signal.size(); ++i)
        sum += static_cast<double> (signal[i]) * static_cast<double> (signal[i]);
    return static_cast<float> (std::sqrt (sum / static_cast<double> (signal.size() - from)));
}
} // namespace

TEST (CompressorCore, belowTheThresholdOnlyTheFiltersAct)
{
    auto core = makeCore();
    // Reference chain with the core's corner frequencies. It has to run in the core's order,
    // high-pass first, because the comparison is exact and float rounding depends on the order.
    StereoBiquad<float> highPass, lowPass;
    highPass.setType (BiquadType::highPass);
    highPass.setFrequency (30.0f);
    highPass.setSampleRate (44100.0f);
    lowPass.setType (BiquadType::lowPass);
    lowPass.setFrequency (15000.0f);
    lowPass.setSampleRate (44100.0f);

    const auto input = signals::noise (4410, 5u, 0.1f);
    for (auto sample : input)
    {
        float left = sample, right = -sample;
        // The full-scale key must have no effect while the side-chain is off.
        core.process (left, right, 1.0f);

        float expectedLeft = sample, expectedRight = -sample;
        highPass.process (expectedLeft, expectedRight);
        lowPass.process (expectedLeft, expectedRight);
        ASSERT_EQ (left, expectedLeft);
        ASSERT_EQ (right, expectedRight);
    }
    EXPECT_EQ (core.gainComputer.appliedGainDb, 0.0f);
}

struct BandCase
{
    // The gains are linear ratios of output to input RMS, not decibels.
    float frequencyHz, minGain, maxGain;
};
constexpr BandCase bandCases[] {
    { 0.0f, 0.0f, 1.0e-3f },
    { 1000.0f, 0.95f, 1.01f },
    { 20000.0f, 0.0f, 0.5f },
};

TEST (CompressorCore, removesDirectCurrentAndDampsTheTopOctaveOnBothChannels)
{
    // The first half second is left out of the measurement, so the filters' start-up transients do
    // not count.
    constexpr std::size_t length = 44100, settled = 22050;
    for (auto c : bandCases)
    {
        SCOPED_TRACE (c.frequencyHz);
        auto core = makeCore();
        // A 0 Hz row stands for direct current and takes a step signal, since a sine of that
        // frequency does not move.
        const auto input = c.frequencyHz > 0.0f ? signals::sine (c.frequencyHz, 44100.0f, length, 0.05f)
                                                : signals::step (length, 0, 0.05f, 0.05f);
        std::vector<float> left (length), right (length);
        for (std::size_t i = 0; i < length; ++i)
        {
            left[i] = input[i];
            right[i] = input[i];
            core.process (left[i], right[i], 0.0f);
            ASSERT_EQ (left[i], right[i]);
        }
        const auto gain = rms (left, settled) / rms (input, settled);
        EXPECT_GE (gain, c.minGain);
        EXPECT_LE (gain, c.maxGain);
    }
}

TEST (CompressorCore, keyGainWaitsWhileTheSideChainIsOff)
{
    auto core = makeCore();
    // Set before the copies are made, so both start with the same pending glide from 1 to 0.5.
    core.keyGain.setTarget (0.5f);
    auto quietKey = core, loudKey = core;

    for (int i = 0; i < 2000; ++i)
    {
        float l1 = 0.05f, r1 = 0.05f, l2 = 0.05f, r2 = 0.05f;
        quietKey.process (l1, r1, 0.0f);
        loudKey.process (l2, r2, 1.0f);
        ASSERT_EQ (l1, l2);
    }
    // 2000 samples would have moved the gain visibly; it still stands at its start value.
    EXPECT_EQ (loudKey.keyGain.smoother.current, 1.0f);

    // A separate gain that takes exactly one step. Equality below shows that the glide begins with
    // the first sample after the side-chain is switched on.
    SmoothedGain<float> fresh;
    fresh.setSampleRate (44100.0f);
    fresh.setTarget (0.5f);
    loudKey.gainComputer.sidechainEnabled = true;
    float left = 0.05f, right = 0.05f;
    loudKey.process (left, right, 1.0f);
    EXPECT_EQ (loudKey.keyGain.smoother.current, fresh.process());
}

TEST (CompressorCore, newPreparationClearsOnlyTheFilterHistories)
{
    auto core = makeCore();
    core.gainComputer.targetThresholdDb = -20.0f;
    // One second at full level builds up a reduction and lets the threshold glide arrive at -20.
    for (int i = 0; i < 44100; ++i)
    {
        float left = 1.0f, right = 1.0f;
        core.process (left, right, 0.0f);
    }
    const auto computer = core.gainComputer;

    core.prepare (44100.0f);
    EXPECT_EQ (core.gainComputer.fastEnvelope.state, computer.fastEnvelope.state);
    EXPECT_EQ (core.gainComputer.slowEnvelope.state, computer.slowEnvelope.state);
    EXPECT_EQ (core.gainComputer.thresholdSmoother.current, -20.0f);
    EXPECT_EQ (core.gainComputer.appliedGainDb, computer.appliedGainDb);
    for (const auto* filter : { &core.highPassFilter, &core.lowPassFilter })
        for (const auto& channel : filter->channels)
        {
            EXPECT_EQ (channel.x1, 0.0f);
            EXPECT_EQ (channel.y1, 0.0f);
        }

    float left = 1.0f, right = 1.0f;
    core.process (left, right, 0.0f);
    // The next sample may move the envelopes by one small step, but must not restart them from
    // zero.
    EXPECT_NEAR (core.gainComputer.appliedGainDb, computer.appliedGainDb, 1.0e-3f);
}
