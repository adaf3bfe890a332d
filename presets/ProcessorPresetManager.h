#pragma once

#include "presets/PresetFileChooser.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class PresetBox;

/** Keeps the presets as files of host state blobs in one folder, and the selected and modified marks
    in the root of the processor's state tree. Message thread only. */
class ProcessorPresetManager
{
public:
    /** Creates the folder when it is missing, marks "Default" as the selected, unmodified preset and
        writes the preset "Default" when that file is missing. */
    ProcessorPresetManager (juce::AudioProcessor& processorToUse,
                            juce::AudioProcessorValueTreeState& valueTreeStateToUse,
                            const juce::File& presetFolder,
                            const juce::String& extension);

    /** Writes the current state as "Default" unless a file of that name exists. */
    void createDefaultPreset();

    /** Marks the state as the unmodified preset named after the file, then writes the host state blob
        there. The empty file asks the user through the save dialog first; a cancelled dialog changes
        nothing. listenerToExclude (may be null) is not told of the two marks. An existing preset is
        replaced only once the new content is completely written, so a failed save keeps it. */
    void savePresetToFile (juce::ValueTree::Listener* listenerToExclude, juce::File file);

    /** Hands the whole file to the processor's setStateInformation. A missing file asks the user through
        the open dialog first. box (may be null) then binds its values to the state tree now in place. */
    void loadPresetFromFile (juce::File file, PresetBox* box);

    /** Loads element index of presetPaths; -1 does nothing, any other index outside it opens the dialog. */
    void loadPresetAtIndex (int index, PresetBox* box);

    /** Deletes a file (never a folder). Returns whether it existed as a file, not whether it was deleted. */
    bool deletePresetFile (const juce::File& file);

    /** Replaces the dialogs (tests answer them with their own chooser); null restores the native ones. */
    void setFileChooser (std::unique_ptr<PresetFileChooser> newFileChooser);

    juce::AudioProcessor& processor;
    juce::AudioProcessorValueTreeState& valueTreeState;
    const juce::Identifier modifiedId { "Preset_Has_Been_Modified" };
    const juce::Identifier selectedPresetId { "Current_Selected_Preset" };
    /** The files of the preset box's items: element i belongs to item index i. Filled by the box. */
    juce::Array<juce::File> presetPaths;
    juce::File presetDirectory;
    juce::String presetExtension;

private:
    void setMarks (juce::ValueTree::Listener* listenerToExclude, const juce::String& presetName);

    std::unique_ptr<PresetFileChooser> fileChooser = std::make_unique<PresetFileChooser>();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProcessorPresetManager)
};
