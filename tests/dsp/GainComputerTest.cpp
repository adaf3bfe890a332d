/*
 * Tests level detection, the static curve and the two-stage recovery without the core's filters in
 * the way. The computer is copied out of a prepared core, so its time constants are the ones used
 * in practice. It processes a pair in place and leaves the gain of that sample in appliedGainDb;
 * threshold and ratio are targets that it glides towards, so tests of settled values hold a level
 * for a second first.
 */
#include "dsp/GainComputer.h"
#include "dsp/CompressorCore.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
// The gain computer as the compressor core configures it, prepared at 44100 Hz.
GainComputer<float> makeComputer (float thresholdDb = -20.0f, float ratio = 4.0f)
{
    CompressorCore<float> core;
    core.prepare (44100.0f);
    auto computer = core.gainComputer;
    computer.targetThresholdDb = thresholdDb;
    computer.targetRatio = ratio;
    return computer;
}

// Runs a steady pair through the computer; returns the gain of the last sample in dB.
float hold (GainComputer<float>& computer, float left, float right, int samples, float key = 0.0f)
{
    for (int i = 0; i < samples; ++i)
    {
        // Fresh copies each time, because process writes the reduced samples back.
        auto l = left, r = right;
        computer.process (l, r, key);
    }
    return computer.appliedGainDb;
}

constexpr float minusTenDb = 0.31622776f;
} // namespace

TEST (GainComputer, coefficientsAfterPreparationAt44100Hz)
{
    const auto computer = makeComputer();
    EXPECT_FLOAT_EQ (computer.fastEnvelope.attackCoefficient, 0.002270401f);
    EXPECT_FLOAT_EQ (computer.fastEnvelope.releaseCoefficient, 0.0003787875f);
    EXPECT_FLOAT_EQ (computer.slowEnvelope.attackCoefficient, 0.002270401f);
    // About 1 / 1.5e-6 = 667000 samples, or 15 seconds, which makes this the slow part of the
    // recovery.
    EXPECT_NEAR (computer.slowEnvelope.releaseCoefficient, 1.5e-6f, 0.05e-6f);
    EXPECT_FLOAT_EQ (computer.thresholdSmoother.coefficient, 0.005207479f);
    EXPECT_FLOAT_EQ (computer.ratioSmoother.coefficient, 0.005207479f);
    EXPECT_NEAR (computer.rmsSmoother.coefficient, 0.000757f, 0.0000005f);
}

// Settled gain for a threshold of -20 dB: -(level - threshold) * (1 - 1 / ratio), or 0 at and
// below the threshold. Full level at ratio 4 gives -20 * 0.75 = -15.
struct CurveCase
{
    float ratio, level, gainDb;
};
constexpr CurveCase curveCases[] {
    { 4.0f, minusTenDb, -7.5f },
    { 100.0f, minusTenDb, -9.9f },
    { 4.0f, 1.0f, -15.0f },
    { 4.0f, 0.1f, 0.0f }, // exactly at the threshold
    { 4.0f, 0.05f, 0.0f },
};

TEST (GainComputer, settlesOnTheStaticCurveAndAppliesItToBothChannels)
{
    for (auto c : curveCases)
    {
        SCOPED_TRACE (c.ratio);
        SCOPED_TRACE (c.level);
        auto computer = makeComputer (-20.0f, c.ratio);
        EXPECT_NEAR (hold (computer, c.level, -c.level, 44100), c.gainDb, 5.0e-4f);

        auto left = c.level, right = -c.level;
        // hold keeps its samples to itself, so one more pair is needed to see the gain applied.
        // The gain is read afterwards, since it belongs to this very sample.
        computer.process (left, right, 0.0f);
        const auto gain = std::pow (10.0f, computer.appliedGainDb / 20.0f);
        EXPECT_FLOAT_EQ (left, gain * c.level);
        EXPECT_FLOAT_EQ (right, -gain * c.level);
    }
}

// The threshold is -100 dB, below the floor, so even silence counts as 4 dB over and is reduced by
// 4 * 0.75 = 3 dB. The 1.0e-6 row is -120 dB and is raised to the floor too.
struct FloorCase
{
    float detector, gainDb;
};
constexpr FloorCase floorCases[] {
    { 0.0f, -3.0f }, // -96 dB against a -100 dB threshold
    { 1.0e-6f, -3.0f },
    { 1.0e-3f, -30.0f }, // -60 dB
};

TEST (GainComputer, levelsBelowTheFloorCountAsMinus96Db)
{
    for (auto c : floorCases)
    {
        SCOPED_TRACE (c.detector);
        auto computer = makeComputer (-100.0f);
        EXPECT_NEAR (hold (computer, c.detector, c.detector, 44100), c.gainDb, 5.0e-3f);
    }
}

TEST (GainComputer, detectsTheMeanMagnitudeOfThePair)
{
    auto same = makeComputer(), opposite = makeComputer(), oneSided = makeComputer();
    for (int i = 0; i < 4410; ++i)
    {
        // The magnitudes are averaged, not the samples: 0.5 and -0.5 give 0.5 instead of
        // cancelling out, and so do 1 and 0. One sample per round compares the whole course and
        // not only the end.
        EXPECT_EQ (hold (same, 0.5f, 0.5f, 1), hold (opposite, 0.5f, -0.5f, 1));
        EXPECT_EQ (hold (oneSided, 1.0f, 0.0f, 1), same.appliedGainDb);
    }
    EXPECT_LT (same.appliedGainDb, -5.0f);
}

TEST (GainComputer, sideChainKeyAloneDrivesTheDetector)
{
    auto computer = makeComputer();
    computer.sidechainEnabled = true;

    // A full-level signal with a silent key is not reduced.
    EXPECT_EQ (hold (computer, 1.0f, 1.0f, 4410, 0.0f), 0.0f);
    float left = 1.0f, right = -1.0f;
    computer.process (left, right, 0.0f);
    EXPECT_EQ (left, 1.0f);
    EXPECT_EQ (right, -1.0f);

    // The signal at -40 dB is far below the threshold; the key's magnitude of 1 alone causes the
    // 15 dB, and its sign does not matter.
    EXPECT_NEAR (hold (computer, 0.01f, 0.01f, 44100, -1.0f), -15.0f, 5.0e-4f);
    left = 0.01f;
    right = 0.01f;
    computer.process (left, right, -1.0f);
    EXPECT_NEAR (left, 0.01f * std::pow (10.0f, -15.0f / 20.0f), 1.0e-6f);
    EXPECT_EQ (left, right);
}

TEST (GainComputer, recoversInTwoStagesWhateverTheReductionLasted)
{
    constexpr float reductionDb = 15.0f; // 0 dB against -20 dB at ratio 4
    // Half a second and four seconds, held to the same limits: the longer hold must not slow down
    // the recovery.
    for (int holdSamples : { 22050, 176400 })
    {
        SCOPED_TRACE (holdSamples);
        auto computer = makeComputer();
        EXPECT_NEAR (hold (computer, 1.0f, 1.0f, holdSamples), -reductionDb, 1.0e-3f);

        // The fast envelope's 60 ms release takes back its 60 % share within a few hundred ms...
        const auto after300Ms = hold (computer, 0.0f, 0.0f, 13230);
        // Of the 15 dB, about 6 dB remain.
        EXPECT_NEAR (after300Ms, -0.4f * reductionDb, 0.03f * reductionDb);

        // ...the slow envelope's 40 % creeps back over seconds.
        const auto after5s = hold (computer, 0.0f, 0.0f, 207270);
        // 13230 and 207270 samples add up to 5 seconds. By then at least 0.75 dB more has come
        // back, yet over 3 dB still remain.
        EXPECT_GT (after5s, after300Ms + 0.05f * reductionDb);
        EXPECT_LT (after5s, -0.2f * reductionDb);
    }
}
