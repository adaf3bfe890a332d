#pragma once

#include "host/HostedInstance.h"
#include "presets/ProcessorPresetManager.h"
#include "processor/HalvaneAudioProcessor.h"
#include "processor/StateReader.h"
#include "support/Signals.h"
#include "support/StateBlobs.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <string>

/** Feeds bytes from outside (a host's saved state, a preset file) to the plug-in and checks that it
    still works afterwards. Shared by the fuzzers and by the test that replays every input they keep.
    Message thread. */
namespace hostInputs
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 64;

/** Far above anything the gains allow for input within [-1, 1]; only a runaway value gets here. */
constexpr float outputLimit = 1.0e4f;

/** The first thing the processor got wrong after taking the bytes, or an empty string. */
inline std::string checkProcessor (juce::AudioProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);

    if (! StateReader::read (blob.getData(), blob.getSize()).isValid())
        return "the state it writes does not parse";

    for (auto* parameter : processor.getParameters())
    {
        const auto value = parameter->getValue();

        if (! (value >= 0.0f && value <= 1.0f))
            return "parameter \"" + parameter->getName (100).toStdString() + "\" is at " + std::to_string (value);
    }

    juce::AudioBuffer<float> buffer (2, blockSize);
    signals::Noise noise (7);
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (channel, i, noise.next());

    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < blockSize; ++i)
            if (const auto sample = buffer.getSample (channel, i); ! (std::abs (sample) <= outputLimit))
                return "output sample " + std::to_string (i) + " of channel " + std::to_string (channel) + " is " + std::to_string (sample);

    return {};
}

inline void prepare (juce::AudioProcessor& processor)
{
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

/** The state a fresh processor writes, to start every input from the same place. */
inline juce::MemoryBlock defaultState()
{
    HalvaneAudioProcessor fresh;
    return stateBlobs::of (fresh);
}

/** The bytes as a host restores a saved state. */
inline std::string restoreState (juce::AudioProcessor& processor, const juce::MemoryBlock& startState, const void* data, std::size_t numBytes)
{
    processor.setStateInformation (startState.getData(), static_cast<int> (startState.getSize()));
    processor.setStateInformation (data, static_cast<int> (numBytes));
    return checkProcessor (processor);
}

/** The bytes as the chunk our host layer restores, which also hands every parameter value to the host side. */
inline std::string restoreChunk (HostedInstance& instance, const juce::MemoryBlock& startState, const void* data, std::size_t numBytes)
{
    instance.setChunk (HostedInstance::chunkIdentifier, startState.getData(), static_cast<int> (startState.getSize()));
    instance.setChunk (HostedInstance::chunkIdentifier, data, static_cast<int> (numBytes));

    for (int i = 0; i < instance.getNumHostParameters(); ++i)
        if (const auto value = instance.getHostParameterValue (i); ! (value >= 0.0f && value <= 1.0f))
            return "the host sees parameter " + std::to_string (i) + " at " + std::to_string (value);

    const auto size = instance.getChunkSize (HostedInstance::chunkIdentifier);
    juce::MemoryBlock chunk (static_cast<std::size_t> (juce::jmax (0, size)));

    if (size <= 0 || ! instance.getChunk (HostedInstance::chunkIdentifier, chunk.getData(), size))
        return "the chunk cannot be saved";

    if (! StateReader::read (chunk.getData(), chunk.getSize()).isValid())
        return "the saved chunk does not parse";

    return checkProcessor (instance.getProcessor());
}

/** Answers every dialog as a user who cancels: a fuzzer or a test has no one to ask. */
struct CancellingChooser : PresetFileChooser
{
    juce::File chooseFileToSave (const juce::File&, const juce::String&) override { return {}; }
    juce::File chooseFileToOpen (const juce::File&, const juce::String&) override { return {}; }
};

/** The bytes as a preset file that the user loads; give the processor a CancellingChooser first. */
inline std::string loadPreset (HalvaneAudioProcessor& processor, const juce::MemoryBlock& startState, const void* data, std::size_t numBytes, const juce::File& presetFile)
{
    processor.setStateInformation (startState.getData(), static_cast<int> (startState.getSize()));

    // The framework deletes a file that it is asked to fill with nothing.
    const auto written = numBytes == 0 ? presetFile.deleteFile() && presetFile.create().wasOk()
                                       : presetFile.replaceWithData (data, numBytes);
    if (! written)
        return "the preset file cannot be written";

    processor.getPresetManager().loadPresetFromFile (presetFile, nullptr);
    return checkProcessor (processor);
}
} // namespace hostInputs
