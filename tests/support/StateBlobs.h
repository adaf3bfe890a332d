#pragma once

#include "processor/HalvaneAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/** Host state blobs as the plug-in itself writes them, for the tests, the fuzzers' seeds and the
    benchmarks. Message thread. */
namespace stateBlobs
{
inline juce::MemoryBlock of (juce::AudioProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    return blob;
}

/** Moves every parameter away from its default, the bool ones to on and "os" to "8x". */
inline void changeEveryParameter (juce::AudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue() < 0.5f ? 1.0f : 0.2f);
}

/** The state with more than the plug-in writes: sub-trees below the root and below a parameter, and
    a value of every kind the stream format has. */
inline juce::MemoryBlock withSubTrees (const juce::MemoryBlock& blob)
{
    auto state = juce::ValueTree::readFromData (blob.getData(), blob.getSize());
    juce::ValueTree extra ("Extra");
    extra.setProperty ("int", 42, nullptr);
    extra.setProperty ("int64", static_cast<juce::int64> (1) << 40, nullptr);
    extra.setProperty ("double", 0.125, nullptr);
    extra.setProperty ("bool", true, nullptr);
    extra.setProperty ("text", juce::String (juce::CharPointer_UTF8 ("Vocal \xe2\x80\x94 soft")), nullptr);
    extra.setProperty ("binary", juce::var (juce::MemoryBlock ("\x01\x02\x00\x03", 4)), nullptr);
    extra.setProperty ("array", juce::Array<juce::var> { 1, "two", juce::Array<juce::var> { 3.0, false } }, nullptr);
    juce::ValueTree nested ("Nested");
    nested.appendChild (juce::ValueTree ("Leaf").setProperty ("id", "knob6", nullptr), nullptr);
    extra.appendChild (nested, nullptr);
    state.appendChild (extra, nullptr);
    state.getChild (0).appendChild (juce::ValueTree ("Note").setProperty ("text", "first parameter", nullptr), nullptr);

    juce::MemoryBlock result;
    juce::MemoryOutputStream stream (result, false);
    state.writeToStream (stream);
    stream.flush();
    return result;
}

struct NamedBlob
{
    const char* name;
    juce::MemoryBlock bytes;
};

/** Defaults, every parameter changed, a modified preset and one with sub-trees. */
inline std::vector<NamedBlob> realStates()
{
    HalvaneAudioProcessor processor;
    std::vector<NamedBlob> blobs;
    blobs.push_back ({ "default", of (processor) });

    changeEveryParameter (processor);
    blobs.push_back ({ "changed", of (processor) });

    processor.getValueTreeState().state.setProperty ("Current_Selected_Preset", "Live Vocal", nullptr);
    processor.getValueTreeState().state.setProperty ("Preset_Has_Been_Modified", true, nullptr);
    blobs.push_back ({ "modified", of (processor) });

    blobs.push_back ({ "subtrees", withSubTrees (blobs.back().bytes) });
    return blobs;
}
} // namespace stateBlobs
