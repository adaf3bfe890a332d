/*
 * Checks the sound of the processor from outside: latency, low cut, dry path, compression, auto
 * gain, key filter and preparing again. Most tests render a signal through a fresh ChainHost and
 * compare it with a second render, with stages of the JUCE DSP module, or with a level worked out
 * by hand. Settings are made before prepare, except where a change between blocks is the point.
 * Level comparisons use the tail of the signal, after filters and detector have settled, and take
 * ratios so that gains common to both renders cancel.
 */
#include "processor/ChainHost.h"
#include "support/Signals.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

#include <cmath>

namespace
{
using Channels = ChainHost::Channels;

// Level of the samples from the given index to the end, which leaves out the settling time before
// it. The index must be below the size, as the mean divides by the number of samples left.
float rms (const std::vector<float>& samples, std::size_t from)
{
    // Summed in double, because tens of thousands of small squares added in float would lose low
    // bits.
    double sum = 0;
    for (auto i = from; i < samples.size(); ++i)
        sum += static_cast<double> (samples[i]) * samples[i];
    return static_cast<float> (std::sqrt (sum / static_cast<double> (samples.size() - from)));
}

// Takes only the sign of a sine, with zero counted as positive. Every sample then has the same
// magnitude, so peak and RMS level are equal over any stretch, even a broken cycle.
std::vector<float> square (float frequencyHz, float sampleRate, std::size_t length, float amplitude)
{
    auto out = signals::sine (frequencyHz, sampleRate, length);
    for (auto& sample : out)
        sample = sample >= 0.0f ? amplitude : -amplitude;
    return out;
}

juce::dsp::Oversampling<float> frameworkOversampler (size_t numChannels, int index)
{
    // The index is an exponent: 0 to 3 give factors 1, 2, 4 and 8. The last two arguments choose
    // the maximum-quality filters and no padding to a whole-sample latency, so the latency can be
    // fractional. The braces build the result in place, as the class cannot be copied.
    return { numChannels, static_cast<size_t> (index), juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false };
}

// Renders a signal with the given settings, leaving the others at their defaults. Each call has
// its own host, so two renders differ only through their arguments and can be compared bit for
// bit.
Channels render (int numChannels, std::initializer_list<std::pair<const char*, float>> settings, const std::vector<float>& signal, double sampleRate = 48000.0, int blockSize = 512)
{
    ChainHost host (numChannels);
    for (const auto& [id, value] : settings)
        host.set (id, value);
    // Comes after the settings, so that the first block already starts from them.
    host.prepare (sampleRate, blockSize);
    auto channels = host.copies (signal);
    host.process (channels, blockSize);
    return channels;
}
} // namespace

TEST (HalvaneAudioProcessor, reportsTheFrameworkOversamplersWholeSampleLatency)
{
    for (int index = 0; index < 4; ++index)
    {
        SCOPED_TRACE (index);
        ChainHost host (2);
        host.set ("os", static_cast<float> (index));
        host.prepare (44100.0, 512);

        const auto reference = frameworkOversampler (2, index);
        // The framework gives a fractional latency and the cast drops the fraction, so the
        // processor must round down as well.
        EXPECT_EQ (host.processor.getLatencySamples(), static_cast<int> (reference.getLatencyInSamples()));
        if (index == 0)
            EXPECT_EQ (host.processor.getLatencySamples(), 0);
        else
            EXPECT_GT (host.processor.getLatencySamples(), 0);
    }
}

TEST (HalvaneAudioProcessor, defaultsSkipTheLowCutInStereoAndRunItInMono)
{
    const auto signal = signals::noise (4096, 11u, 0.5f);
    // Only the left channel is kept; both channels get the same input.
    const auto stereoAt = [&signal] (float locutHz) { return render (2, { { "knob5", locutHz } }, signal)[0]; };
    const auto monoAt = [&signal] (float locutHz) { return render (1, { { "knob5", locutHz } }, signal)[0]; };

    // Identical channels make the stereo left channel what mono gives without a low-cut.
    EXPECT_EQ (stereoAt (20.0f), stereoAt (21.0f));
    // 21 Hz is the last setting at which stereo skips the filter: 20 and 21 give identical
    // samples, 21.1 already differs.
    EXPECT_NE (stereoAt (21.1f), stereoAt (21.0f));
    // Mono filters at 20 Hz too, where stereo does not, yet at 21.1 Hz both run the same filter
    // and agree exactly.
    EXPECT_NE (monoAt (20.0f), stereoAt (20.0f));
    EXPECT_EQ (monoAt (21.1f), stereoAt (21.1f));
}

// One oversampling index with the error allowed around the expected ratio of 0.277.
struct LowCutCase
{
    int oversamplingIndex;
    float tolerance;
};
// At 384 kHz a 50 Hz biquad's single-precision coefficients round enough to lift its response a
// little; a filter at the host rate would pass only 0.004 there.
constexpr LowCutCase lowCutCases[] { { 0, 0.01f }, { 1, 0.01f }, { 2, 0.01f }, { 3, 0.04f } };

// With r = 25/50 = 0.5 and Q 1, the magnitude is r² / sqrt((1 - r²)² + r²) = 0.25 / sqrt(0.5625 +
// 0.25) = 0.277.
TEST (HalvaneAudioProcessor, lowCutIsASecondOrderHighPassAtTheOversampledRate)
{
    // Half the cut-off frequency of a second-order high-pass with Q 1 passes at 0.277.
    constexpr float sampleRate = 48000.0f;
    // A 25 Hz cycle takes 1920 samples, so the signal holds ten cycles and the settled half
    // exactly five. Whole cycles keep the phase out of the RMS.
    const auto signal = signals::sine (25.0f, sampleRate, 19200, 0.5f);
    const auto settled = signal.size() / 2;

    for (auto c : lowCutCases)
    {
        SCOPED_TRACE (c.oversamplingIndex);
        const auto os = static_cast<float> (c.oversamplingIndex);
        const auto filtered = render (2, { { "os", os }, { "knob5", 50.0f } }, signal);
        // 21 Hz leaves the filter out in stereo, so the ratio shows the low cut alone, without the
        // oversampling filters or other gains.
        const auto unfiltered = render (2, { { "os", os }, { "knob5", 21.0f } }, signal);
        for (size_t channel = 0; channel < 2; ++channel)
            EXPECT_NEAR (rms (filtered[channel], settled) / rms (unfiltered[channel], settled), 0.277f, c.tolerance);
    }
}

TEST (HalvaneAudioProcessor, fullDryShareGivesTheGainedInputThroughTheOversamplingFilters)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 256;
    const auto signal = signals::noise (3000, 5u, 0.4f);

    for (int index = 0; index < 4; ++index)
    {
        SCOPED_TRACE (index);
        const auto os = static_cast<float> (index);
        const auto dry = render (2, { { "os", os }, { "knob7", 100.0f }, { "knob9", -6.0f } }, signal, sampleRate, blockSize);
        // Output gain, drive and threshold are changed as well; with a full dry share none of them
        // may reach the output.
        const auto dryWithOutputSettings = render (2, { { "os", os }, { "knob7", 100.0f }, { "knob9", -6.0f }, { "knob10", 12.0f }, { "drive power", 1.0f }, { "knob6", 20.0f } }, signal, sampleRate, blockSize);

        // The framework's own stages, set up as a host's first blocks find them: both gains fade in.
        auto oversampler = frameworkOversampler (2, index);
        oversampler.initProcessing (blockSize);
        const auto factor = oversampler.getOversamplingFactor();
        juce::dsp::Gain<float> inputGain, dryGain;
        inputGain.prepare ({ sampleRate, blockSize, 2 });
        inputGain.setRampDurationSeconds (0.02);
        // The order matters: prepare and a new ramp time both make the gain jump to its target.
        // Setting the target afterwards starts a ramp from zero, 960 samples long at 48 kHz, as in
        // the processor's first blocks.
        inputGain.setGainDecibels (-6.0f);
        // This gain runs between the up and down stages, so it is prepared for the raised rate and
        // block length; at factor 8 its 20 ms are 7680 samples.
        dryGain.prepare ({ static_cast<float> (factor) * static_cast<float> (sampleRate), static_cast<juce::uint32> (factor * static_cast<size_t> (blockSize)), 2 });
        dryGain.setRampDurationSeconds (0.02);
        dryGain.setGainLinear (1.0f);

        auto expected = Channels (2, signal);
        for (size_t start = 0; start < signal.size(); start += blockSize)
        {
            // The blocks point into the expected channels, so each step overwrites its input and
            // no copy back is needed.
            float* pointers[] { expected[0].data() + start, expected[1].data() + start };
            // 3000 samples make eleven blocks of 256 and one of 184.
            juce::dsp::AudioBlock<float> block (pointers, 2, juce::jmin (static_cast<size_t> (blockSize), signal.size() - start));
            inputGain.process (juce::dsp::ProcessContextReplacing<float> (block));
            auto upsampled = oversampler.processSamplesUp (block);
            // The upsampled block refers to the oversampler's own buffer, which processSamplesDown
            // reads next, so the gain has to be applied in place.
            dryGain.process (juce::dsp::ProcessContextReplacing<float> (upsampled));
            oversampler.processSamplesDown (block);
        }

        EXPECT_EQ (dry, expected);
        EXPECT_EQ (dryWithOutputSettings, expected);
    }
}

// One threshold depth and input gain with the reduction and auto gain they must lead to.
struct DriveCase
{
    float thresholdDepthDb, inputGainDb, reductionDb, autoGainDb;
};
// A square wave of 0.1 has a steady level of -20 dB; ratio 4 takes away 3/4 of its excess over the
// threshold, and the auto gain adds a third of the threshold depth and the input gain.
constexpr DriveCase driveCases[] { { 30.0f, 0.0f, -7.5f, 10.0f }, { 30.0f, 12.0f, -25.5f, 14.0f } };

// Second case, traced: the level is -20 + 12 = -8 dB and the threshold -30 - 12 = -42 dB. The
// excess of 34 dB times 3/4 gives -25.5 dB, and the auto gain is (30 + 12) / 3 = 14 dB. In the
// first case the excess is 10 dB, which gives -7.5 dB and 10 dB.
TEST (HalvaneAudioProcessor, autoGainLowersTheThresholdByTheInputGainAndAddsAThirdOfBoth)
{
    constexpr float sampleRate = 48000.0f;
    constexpr float outputGainDb = -3.0f;
    const auto signal = square (1000.0f, sampleRate, 48000, 0.1f);
    const auto lastBlock = signal.size() - 512;

    for (auto c : driveCases)
    {
        SCOPED_TRACE (c.inputGainDb);
        // The drive switch may add the auto gain but must not alter the reduction, so both passes
        // expect the same reductionDb.
        for (const auto withDrive : { false, true })
        {
            SCOPED_TRACE (withDrive);
            ChainHost host (2);
            host.set ("knob6", c.thresholdDepthDb);
            host.set ("knob9", c.inputGainDb);
            host.set ("knob10", outputGainDb);
            host.set ("drive power", withDrive ? 1.0f : 0.0f);
            host.prepare (sampleRate, 512);
            auto output = host.copies (signal);
            host.process (output, 512);
            EXPECT_NEAR (host.processor.engine.getGainReductionDb(), c.reductionDb, 0.01f);

            // The same gained signal below the threshold, with the output gain expected: their ratio
            // is the reduction alone.
            auto gained = signal;
            // The gain is applied to the samples rather than through knob9, because knob9 would
            // lower the reference's threshold too.
            for (auto& sample : gained)
                sample *= juce::Decibels::decibelsToGain (c.inputGainDb);
            const auto expectedOutputDb = outputGainDb + (withDrive ? c.autoGainDb : 0.0f);
            const auto reference = render (2, { { "knob10", expectedOutputDb } }, gained);

            const auto ratioDb = juce::Decibels::gainToDecibels (rms (output[0], lastBlock) / rms (reference[0], lastBlock));
            EXPECT_NEAR (ratioDb, c.reductionDb, 0.02f);
        }
    }
}

TEST (HalvaneAudioProcessor, oversamplingChangeBetweenBlocksPreparesAgainForTheHostsMaximumBlock)
{
    ChainHost host (2);
    host.prepare (48000.0, 512);
    auto loud = host.copies (signals::sine (440.0f, 48000.0f, 2048, 0.9f));
    host.process (loud, 512);
    // Makes sure the meters hold something first; otherwise the zeros expected below would prove
    // nothing.
    ASSERT_GT (host.processor.inputPeakLeft.load(), 0.5f);
    ASSERT_GT (host.processor.inputRmsLeft.load(), 0.0f);

    // Changed without a call to prepare, so the next block has to bring about the new setup
    // itself.
    host.set ("os", 3.0f);
    auto silence = host.copies (std::vector<float> (64, 0.0f));
    host.processOne (silence);

    EXPECT_EQ (host.processor.getLatencySamples(), static_cast<int> (frameworkOversampler (2, 3).getLatencyInSamples()));
    // The block was silent, but an RMS window kept from the loud blocks would still read above
    // zero. Exact zeros show that preparing again cleared the meters.
    for (auto* value : { &host.processor.inputPeakLeft, &host.processor.inputRmsLeft, &host.processor.outputPeakRight, &host.processor.outputRmsRight })
        EXPECT_EQ (value->load(), 0.0f);

    // Sized for the host's 512, not for the short block: full blocks fit, and 28 of them fill the
    // 300 ms window at 48 kHz.
    auto steady = host.copies (std::vector<float> (28 * 512, 0.5f));
    // 300 ms are 14400 samples, or 28.125 blocks of 512, of which 28 whole ones count. After that
    // many, the silent block has left the window and the RMS is exactly the constant input.
    host.process (steady, 512);
    EXPECT_FLOAT_EQ (host.processor.inputRmsLeft.load(), 0.5f);
    EXPECT_FLOAT_EQ (host.processor.inputRmsRight.load(), 0.5f);
}

TEST (HalvaneAudioProcessor, steadySineAboveThresholdSettlesAtTheEnginesReduction)
{
    constexpr float sampleRate = 48000.0f;
    const auto signal = signals::sine (1000.0f, sampleRate, 48000, 0.5f);
    const auto lastBlocks = signal.size() - 2048;

    // The same relation must hold with the switch off and on.
    for (const auto limit : { 0.0f, 1.0f })
    {
        SCOPED_TRACE (limit);
        ChainHost host (2);
        host.set ("knob6", 18.0f);
        host.set ("comp power", limit);
        host.prepare (sampleRate, 512);
        auto compressed = host.copies (signal);
        host.process (compressed, 512);
        const auto reductionDb = host.processor.engine.getGainReductionDb();

        auto reference = render (2, {}, signal);
        const auto ratioDb = juce::Decibels::gainToDecibels (rms (compressed[0], lastBlocks) / rms (reference[0], lastBlocks));

        // Guards against a trivial pass: with no compression at all, both sides of the next
        // comparison would be near 0 dB.
        EXPECT_LT (reductionDb, -3.0f);
        // The engine's figure is that of one moment, after the last sample, while the RMS ratio
        // averages over 2048 samples, hence the wider tolerance.
        EXPECT_NEAR (ratioDb, reductionDb, 0.25f);
        // The needle position is worked out from a linear gain, so the decibels are converted
        // first; -20 dB becomes 0.1.
        EXPECT_EQ (host.processor.gainReductionMeter.load(), host.processor.gainToNeedlePosition (std::pow (10.0, reductionDb / 20.0)));
    }
}

TEST (HalvaneAudioProcessor, keyFilterSteepensAfterTheFirstRelease)
{
    // A key two octaves above the ladder's 60 Hz cut-off: at 12 dB/oct it still drives the
    // detector far above the -30 dB threshold, at 24 dB/oct it stays below it.
    constexpr float sampleRate = 48000.0f;
    const auto signal = signals::sine (240.0f, sampleRate, 24000, 0.9f);
    // Each list entry stands for one prepare call, and true puts a releaseResources call before
    // it. The signal is processed once, after the last prepare.
    const auto reductionAfter = [&signal] (std::initializer_list<bool> releaseBeforePreparing) {
        ChainHost host (2);
        host.set ("filter power", 1.0f);
        host.set ("knob2", 4.0f);
        host.set ("knob6", 30.0f);
        for (const auto release : releaseBeforePreparing)
        {
            if (release)
                host.processor.releaseResources();
            host.prepare (sampleRate, 512);
        }
        auto channels = host.copies (signal);
        host.process (channels, 512);
        return host.processor.engine.getGainReductionDb();
    };

    const auto firstRun = reductionAfter ({ false });
    EXPECT_LT (firstRun, -6.0f);
    // Preparing twice without a release in between must leave the filter slope as it was.
    EXPECT_EQ (reductionAfter ({ false, false }), firstRun);
    // Reductions are negative, so greater means less of it: the steeper filter takes at least 6 dB
    // of reduction away.
    EXPECT_GT (reductionAfter ({ false, true }), firstRun + 6.0f);
}
