/*
 * Feeds the processor awkward blocks and judges the sound that comes out. The first test spoils
 * one sample through ChainHost, then keeps the same host running to see whether the damage lasts.
 * The second renders one input twice through HostedInstance, with different block lengths, and
 * wants identical samples. Both use allFinite, and both process in place, so the buffers passed in
 * hold the output afterwards.
 */
#include "host/HostedInstance.h"
#include "processor/ChainHost.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// What a host may hand processBlock beyond well-behaved blocks: samples that are not numbers, and
// blocks longer than it announced.
namespace
{
struct NonFiniteCase
{
    const char* name;
    float sample;
};

const NonFiniteCase nonFiniteCases[] {
    { "NaN", std::numeric_limits<float>::quiet_NaN() },
    { "plus infinity", std::numeric_limits<float>::infinity() },
    { "minus infinity", -std::numeric_limits<float>::infinity() },
};

// NaN and both infinities fail. Empty channels pass, so callers must hand in real samples.
bool allFinite (const ChainHost::Channels& channels)
{
    for (const auto& channel : channels)
        for (const auto sample : channel)
            if (! std::isfinite (sample))
                return false;
    return true;
}
} // namespace

TEST (HalvaneAudioProcessor, nonFiniteHostSampleLeavesEveryLaterOutputFinite)
{
    for (const auto& c : nonFiniteCases)
    {
        for (const auto numChannels : { 1, 2 })
        {
            // The two ends of the choice list: 0 is "1x" and 3 is "8x".
            for (const auto oversampling : { 0.0f, 3.0f })
            {
                SCOPED_TRACE (juce::String (c.name) + ", " + juce::String (numChannels) + " channel(s), os " + juce::String (oversampling));
                // Every filter on the way in runs: oversampling, the low-cut and the side-chain key.
                ChainHost host (numChannels);
                host.set ("os", oversampling);
                host.set ("knob5", 60.0f);
                host.set ("filter power", 1.0f);
                host.set ("knob6", 12.0f);
                host.prepare (48000.0, 256);

                auto block = host.copies (signals::noise (256, 5u, 0.5f));
                // One sample is enough: a recursive filter that took it into its state would go on
                // giving non-finite output long after this block.
                block[0][100] = c.sample;
                host.processOne (block);
                EXPECT_TRUE (allFinite (block));

                // The host is not prepared again, so whatever state the bad block left behind
                // carries into these 16 blocks of 256.
                auto later = host.copies (signals::noise (4096, 6u, 0.5f));
                host.process (later, 256);
                EXPECT_TRUE (allFinite (later));
                // Silence would pass the finite check too, so this makes sure that sound still
                // comes through.
                EXPECT_GT (std::abs (later[0].back()) + std::abs (later[0][4000]), 0.0f);
            }
        }
    }
}

TEST (HalvaneAudioProcessor, blocksLongerThanPreparedThroughOurHostLayerMatchShorterOnes)
{
    constexpr int preparedBlockSize = 64;
    const auto input = signals::noise (8000, 17u, 0.5f);

    // Each call builds a fresh instance, so the two renders share no state and differ only in
    // block length.
    const auto render = [&input] (int hostBlockSize) {
        HostedInstance instance;
        auto& processor = instance.getProcessor();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::stereo());
        layout.outputBuses.add (juce::AudioChannelSet::stereo());
        processor.setBusesLayout (layout);
        // Normalised 0.7 is a Threshold of 21 on its range of 0 to 30, and for OverSampling 0.7 *
        // 3 = 2.1, which rounds to choice 2, "4x".
        for (auto* parameter : processor.getParameters())
            if (parameter->getName (64) == "Threshold" || parameter->getName (64) == "OverSampling")
                parameter->setValueNotifyingHost (0.7f);
        processor.setRateAndBufferSizeDetails (48000.0, preparedBlockSize);
        processor.prepareToPlay (48000.0, preparedBlockSize);

        ChainHost::Channels channels (2, input);
        float* pointers[] { channels[0].data(), channels[1].data() };
        juce::MidiBuffer midi;
        const auto length = static_cast<int> (input.size());
        for (int start = 0; start < length; start += hostBlockSize)
        {
            // Refers to the memory of channels from start on, without copying, so the output
            // replaces the input there.
            juce::AudioBuffer<float> block (pointers, 2, start, juce::jmin (hostBlockSize, length - start));
            processor.processBlock (block, midi);
        }
        return channels;
    };

    const auto fromShortBlocks = render (preparedBlockSize);
    // More than 15 times the prepared 64 samples; 8000 samples make 8 such blocks against 125
    // short ones.
    const auto fromLongBlocks = render (1000);
    // Comes before the comparison because NaN is unequal even to itself, which would make a
    // mismatch hard to read.
    ASSERT_TRUE (allFinite (fromLongBlocks));
    EXPECT_EQ (fromLongBlocks, fromShortBlocks);
}
