#include "presets/ProcessorPresetManager.h"

#include "presets/PresetBox.h"

#include <limits>

ProcessorPresetManager::ProcessorPresetManager (juce::AudioProcessor& processorToUse,
                                                juce::AudioProcessorValueTreeState& valueTreeStateToUse,
                                                const juce::File& presetFolder,
                                                const juce::String& extension)
    : processor (processorToUse),
      valueTreeState (valueTreeStateToUse),
      presetDirectory (presetFolder),
      presetExtension (extension)
{
    if (! presetDirectory.exists())
        presetDirectory.createDirectory();

    valueTreeState.state.setProperty (selectedPresetId, "Default", nullptr);
    valueTreeState.state.setProperty (modifiedId, false, nullptr);

    createDefaultPreset();
}

void ProcessorPresetManager::createDefaultPreset()
{
    const auto file = presetDirectory.getChildFile ("Default" + presetExtension);
    if (! file.existsAsFile())
        savePresetToFile (nullptr, file);
}

void ProcessorPresetManager::savePresetToFile (juce::ValueTree::Listener* listenerToExclude, juce::File file)
{
    if (file == juce::File())
    {
        const auto proposed = presetDirectory.getNonexistentChildFile ("New Preset", presetExtension, true);
        file = fileChooser->chooseFileToSave (proposed, "*" + presetExtension);

        // Cancelled: the state keeps its marks, as if the user had never asked.
        if (file == juce::File())
            return;
    }

    setMarks (listenerToExclude, file.getFileNameWithoutExtension());

    juce::MemoryBlock blob;
    processor.getStateInformation (blob);

    // No stream opens on a folder, and a folder is never replaced by a preset.
    if (file.isDirectory())
        return;

    // Written beside the old preset and moved over it only when complete, so that a failing write
    // (full disk, lost permission) keeps the old preset instead of leaving a truncated one.
    juce::TemporaryFile temporary (file);
    auto written = false;
    {
        juce::FileOutputStream stream (temporary.getFile(), 16384);
        if (stream.openedOk())
        {
            written = stream.write (blob.getData(), blob.getSize());
            stream.flush();
            written = written && stream.getStatus().wasOk();
        }
    }

    // A short write sets no error status: the size on disk is the proof.
    if (written && temporary.getFile().getSize() == static_cast<juce::int64> (blob.getSize()))
        temporary.overwriteTargetFileWithTemporary();
}

void ProcessorPresetManager::loadPresetFromFile (juce::File file, PresetBox* box)
{
    if (! file.exists())
        file = fileChooser->chooseFileToOpen (presetDirectory, "*" + presetExtension);

    juce::FileInputStream stream (file);
    if (! stream.openedOk())
        return;

    juce::MemoryBlock content;
    stream.readIntoMemoryBlock (content);

    const auto size = juce::jmin (content.getSize(), static_cast<size_t> (std::numeric_limits<int>::max()));
    processor.setStateInformation (content.getData(), static_cast<int> (size));

    if (box != nullptr)
        box->bindStateValues();
}

void ProcessorPresetManager::loadPresetAtIndex (int index, PresetBox* box)
{
    if (index == -1)
        return;

    loadPresetFromFile (presetPaths[index], box);
}

bool ProcessorPresetManager::deletePresetFile (const juce::File& file)
{
    if (! file.existsAsFile())
        return false;

    file.deleteFile();
    return true;
}

void ProcessorPresetManager::setFileChooser (std::unique_ptr<PresetFileChooser> newFileChooser)
{
    fileChooser = newFileChooser != nullptr ? std::move (newFileChooser) : std::make_unique<PresetFileChooser>();
}

void ProcessorPresetManager::setMarks (juce::ValueTree::Listener* listenerToExclude, const juce::String& presetName)
{
    auto& state = valueTreeState.state;
    state.setPropertyExcludingListener (listenerToExclude, selectedPresetId, presetName, nullptr);
    state.setPropertyExcludingListener (listenerToExclude, modifiedId, false, nullptr);
}
