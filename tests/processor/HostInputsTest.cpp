/*
 * Puts stored byte files and one edited state through the ways a processor can be restored: plain
 * state, the hosted instance's chunk and a preset file. The three replay tests share keptInputs
 * and contentOf. Each prepares one processor and keeps it for all files, so trouble left behind by
 * one input can also surface at a later one; the traced file name tells where it showed.
 */
#include "support/HostInputs.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace
{
// The fuzzers' seeds and every input any of them once failed on, in a fixed order: a state blob and
// a preset file are the same bytes, so each goes through every way in.
juce::Array<juce::File> keptInputs()
{
    const juce::File fuzzFolder (QUORVEL_FUZZ_FOLDER);
    auto files = fuzzFolder.getChildFile ("corpus").findChildFiles (juce::File::findFiles, true);
    files.addArray (fuzzFolder.getChildFile ("regressions").findChildFiles (juce::File::findFiles, true));
    // The order of a directory listing depends on the file system, so sorting the full list makes
    // runs comparable between machines.
    files.sort();
    return files;
}

juce::MemoryBlock contentOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}
} // namespace

TEST (HalvaneAudioProcessor, restoresTheDefaultOfAParameterValueThatIsNotANumber)
{
    HalvaneAudioProcessor source;
    stateBlobs::changeEveryParameter (source);
    const auto changed = stateBlobs::of (source);
    auto state = juce::ValueTree::readFromData (changed.getData(), changed.getSize());
    // Edits one value in an otherwise intact state. The binary form written below stores doubles
    // as they are, so the NaN reaches the processor; a null undo manager means that the edit is
    // not recorded.
    state.getChildWithProperty ("id", "knob5").setProperty ("value", std::numeric_limits<double>::quiet_NaN(), nullptr);
    juce::MemoryOutputStream blob;
    state.writeToStream (blob);

    HalvaneAudioProcessor processor;
    processor.setStateInformation (blob.getData(), static_cast<int> (blob.getDataSize()));

    for (auto* parameter : processor.getParameters())
    {
        const auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        ASSERT_NE (ranged, nullptr);
        SCOPED_TRACE (ranged->paramID);
        const auto* sourceParameter = source.getValueTreeState().getParameter (ranged->paramID);
        // One bad value must cost only its own parameter: knob5 falls back to its default while
        // the others take the source's values exactly.
        EXPECT_EQ (ranged->getValue(), ranged->paramID == "knob5" ? ranged->getDefaultValue() : sourceParameter->getValue());
    }
}

TEST (HalvaneAudioProcessor, keepsWorkingAfterEveryKeptStateInput)
{
    HalvaneAudioProcessor processor;
    hostInputs::prepare (processor);
    // Taken once, before any input is tried, so each file is given the same start state.
    const auto startState = hostInputs::defaultState();

    for (const auto& file : keptInputs())
    {
        SCOPED_TRACE (file.getFileName());
        const auto bytes = contentOf (file);
        EXPECT_EQ (hostInputs::restoreState (processor, startState, bytes.getData(), bytes.getSize()), "");
    }
}

TEST (HostedInstance, keepsWorkingAfterEveryKeptChunkInput)
{
    HostedInstance instance;
    hostInputs::prepare (instance.getProcessor());
    const auto startState = hostInputs::defaultState();

    for (const auto& file : keptInputs())
    {
        SCOPED_TRACE (file.getFileName());
        const auto bytes = contentOf (file);
        EXPECT_EQ (hostInputs::restoreChunk (instance, startState, bytes.getData(), bytes.getSize()), "");
    }
}

TEST (ProcessorPresetManager, keepsWorkingAfterEveryKeptPresetFile)
{
    HalvaneAudioProcessor processor;
    // Set before the first load, so anything that loading asks of a chooser reaches this one.
    processor.getPresetManager().setFileChooser (std::make_unique<hostInputs::CancellingChooser>());
    hostInputs::prepare (processor);
    const auto startState = hostInputs::defaultState();
    // One path serves all inputs: each file's bytes go to loadPreset under this name, whatever the
    // file itself is called.
    const auto presetFile = processor.getPresetManager().presetDirectory.getChildFile ("Kept.rcp");

    for (const auto& file : keptInputs())
    {
        SCOPED_TRACE (file.getFileName());
        const auto bytes = contentOf (file);
        EXPECT_EQ (hostInputs::loadPreset (processor, startState, bytes.getData(), bytes.getSize(), presetFile), "");
    }

    // The path lies in the manager's own preset folder, where a leftover would outlast the test.
    presetFile.deleteFile();
}
