#pragma once

#include "processor/HalvaneAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/** Drives a processor as a plug-in client does: layout, rate and block size, prepare, then blocks
    with parameter changes between them. */
class ChainHost
{
public:
    using Channels = std::vector<std::vector<float>>;

    explicit ChainHost (int numChannels)
    {
        const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        processor.setBusesLayout (layout);
    }

    /** A value in the parameter's own units, as a host's automation would send it. */
    void set (const char* id, float value)
    {
        auto* parameter = processor.getValueTreeState().getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    void prepare (double sampleRate, int maximumBlockSize)
    {
        processor.setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);
        processor.prepareToPlay (sampleRate, maximumBlockSize);
    }

    /** Processes the channels in place in blocks of blockSize samples, the last one shorter. Makes
        no heap allocation of its own. */
    void process (Channels& channels, int blockSize)
    {
        float* pointers[2] {};
        const auto numChannels = static_cast<int> (channels.size());
        for (int channel = 0; channel < numChannels; ++channel)
            pointers[channel] = channels[static_cast<size_t> (channel)].data();

        const auto length = static_cast<int> (channels[0].size());
        for (int start = 0; start < length; start += blockSize)
        {
            juce::AudioBuffer<float> block (pointers, numChannels, start, juce::jmin (blockSize, length - start));
            processor.processBlock (block, midi);
        }
    }

    /** One block of the given samples per channel. */
    void processOne (Channels& channels)
    {
        process (channels, static_cast<int> (channels[0].size()));
    }

    int numChannels() const { return processor.getTotalNumOutputChannels(); }

    /** The same signal in every channel of this host's layout. */
    Channels copies (const std::vector<float>& signal) const
    {
        return Channels (static_cast<size_t> (numChannels()), signal);
    }

    HalvaneAudioProcessor processor;

private:
    juce::MidiBuffer midi;
};
