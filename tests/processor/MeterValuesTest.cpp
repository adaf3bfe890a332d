/*
 * Checks the numbers that the processor publishes for its meters. One test calls the
 * gain-to-needle curve directly; the others run signals through a ChainHost and then load the
 * atomic members, which hold the values left by the last block. Levels have to be read after
 * processing, since the members start at 0 and change as blocks run.
 */
#include "processor/ChainHost.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
struct NeedleCase
{
    float reductionDb, position;
    int frame;
};
// The frame is the position times 96, cut to a whole number: at -3 dB, 0.645292 * 96 = 61.95 gives
// 61.
constexpr NeedleCase needleCases[] {
    { 0.0f, 0.999423f, 95 },
    { -1.0f, 0.885138f, 84 },
    { -2.0f, 0.760050f, 72 },
    { -3.0f, 0.645292f, 61 },
    { -6.0f, 0.395859f, 38 },
    { -10.0f, 0.215877f, 20 },
    { -20.0f, 0.051986f, 4 },
    { -40.0f, 0.004351f, 0 },
};

// Maps 0 to 1 onto frames 0 to 95. A position of exactly 1 would give 96, so the result is capped
// at the last frame.
int needleFrame (float position)
{
    return std::min (static_cast<int> (position * 96.0f), 95);
}
} // namespace

TEST (HalvaneAudioProcessor, mapsGainReductionToTheNeedlePositions)
{
    ChainHost host (2);
    for (auto c : needleCases)
    {
        SCOPED_TRACE (c.reductionDb);
        // Decibels become a linear gain first: -20 dB is 10 to the power -1, or 0.1.
        const auto position = host.processor.gainToNeedlePosition (std::pow (10.0, c.reductionDb / 20.0));
        EXPECT_NEAR (position, c.position, 1.0e-6f);
        EXPECT_EQ (needleFrame (position), c.frame);
    }

    EXPECT_EQ (host.processor.gainToNeedlePosition (1.0), 0.999423326f);
    // Gains above 1 leave the rising part of the curve: the position stays within 0 and 1.
    EXPECT_EQ (host.processor.gainToNeedlePosition (1.1), 1.0f);
    EXPECT_EQ (host.processor.gainToNeedlePosition (1.5), 0.0f);
}

TEST (HalvaneAudioProcessor, metersStartAtZeroAndRestTheNeedleWithoutReduction)
{
    ChainHost host (2);
    const auto* values = &host.processor.gainReductionMeter;
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (values[i].load(), 0.0f);

    host.prepare (48000.0, 512);
    auto quiet = host.copies (signals::sine (1000.0f, 48000.0f, 512, 0.25f));
    host.processOne (quiet);
    // The same value as for a gain of 1. The needle gets there only once a block has run; before
    // that the member holds 0.
    EXPECT_EQ (host.processor.gainReductionMeter.load(), 0.999423326f);
}

TEST (HalvaneAudioProcessor, monoRightMeterValuesEqualTheLeftOnes)
{
    for (int index : { 0, 2 })
    {
        SCOPED_TRACE (index);
        ChainHost host (1);
        host.set ("os", static_cast<float> (index));
        host.set ("knob6", 20.0f);
        host.prepare (44100.0, 256);

        auto signal = host.copies (signals::noise (4096, 3u, 0.7f));
        host.process (signal, 256);

        auto& p = host.processor;
        // Without a signal on the left, the equalities below would hold trivially as 0 against 0.
        EXPECT_GT (p.inputPeakLeft.load(), 0.0f);
        EXPECT_GT (p.outputRmsLeft.load(), 0.0f);
        EXPECT_EQ (p.inputPeakRight.load(), p.inputPeakLeft.load());
        EXPECT_EQ (p.inputRmsRight.load(), p.inputRmsLeft.load());
        EXPECT_EQ (p.outputPeakRight.load(), p.outputPeakLeft.load());
        EXPECT_EQ (p.outputRmsRight.load(), p.outputRmsLeft.load());
    }
}

TEST (HalvaneAudioProcessor, silentSecondChannelLetsItsMetersFallToZero)
{
    ChainHost host (2);
    host.prepare (48000.0, 512);

    // Loud in both channels first, then only in the first one for long enough to empty the right
    // channel's 300 ms window and to let its peak fall below any display step.
    auto both = host.copies (signals::sine (440.0f, 48000.0f, 4096, 0.8f));
    host.process (both, 512);
    // The right meter must have risen first, or its fall would prove nothing.
    ASSERT_GT (host.processor.outputPeakRight.load(), 0.5f);

    // 96000 samples are 2 seconds at 48 kHz, while a 300 ms window holds 14400.
    ChainHost::Channels leftOnly { signals::sine (440.0f, 48000.0f, 96000, 0.8f), std::vector<float> (96000, 0.0f) };
    host.process (leftOnly, 512);

    auto& p = host.processor;
    EXPECT_LT (p.inputPeakRight.load(), 1.0e-6f);
    EXPECT_LT (p.outputPeakRight.load(), 1.0e-6f);
    // Exactly 0, because the window holds nothing but zero samples by now; a decaying peak only
    // comes close, so it gets a bound.
    EXPECT_EQ (p.inputRmsRight.load(), 0.0f);
    EXPECT_LT (p.outputRmsRight.load(), 1.0e-6f);
    EXPECT_GT (p.inputPeakLeft.load(), 0.5f);
    // A sine of amplitude 0.8 has an RMS of about 0.57, so the left side is still clearly metered.
    EXPECT_GT (p.outputRmsLeft.load(), 0.3f);
}
