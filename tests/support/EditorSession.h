#pragma once

#include "presets/ProcessorPresetManager.h"
#include "processor/HalvaneAudioProcessor.h"
#include "support/AnsweringFileChooser.h"
#include "support/ScopedSettingsFiles.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The preset folder the processor uses, emptied before a test so that it holds only "Default". */
inline juce::File emptiedPresetFolder()
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    auto folder = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Vexmoor/Presets/Quorvel");

    // Only ever below the temporary home the test mains set up.
    if (home.getFileName().startsWith ("quorvel-") && folder.isAChildOf (home))
        folder.deleteRecursively();

    return folder;
}

/** Deletes an editor the way a host's plug-in client does: the processor is told first. */
struct EditorCloser
{
    HalvaneAudioProcessor* processor = nullptr;

    void operator() (juce::AudioProcessorEditor* editor) const
    {
        processor->editorBeingDeleted (editor);
        delete editor;
    }
};

using OpenEditor = std::unique_ptr<juce::AudioProcessorEditor, EditorCloser>;

inline OpenEditor openEditor (HalvaneAudioProcessor& processor)
{
    return OpenEditor (processor.createEditorIfNeeded(), EditorCloser { &processor });
}

/** A processor with its editor open the way a host opens it, on fresh settings and presets. */
struct EditorSession
{
    EditorSession()
    {
        auto newChooser = std::make_unique<AnsweringFileChooser>();
        chooser = newChooser.get();
        processor.getPresetManager().setFileChooser (std::move (newChooser));
    }

    ScopedSettingsFiles settingsFiles;
    juce::File presetFolder = emptiedPresetFolder();
    HalvaneAudioProcessor processor;
    OpenEditor editor = openEditor (processor);
    AnsweringFileChooser* chooser = nullptr;

    void reopen()
    {
        editor.reset();
        editor.reset (processor.createEditorIfNeeded());
    }

    juce::RangedAudioParameter& parameter (const juce::String& id)
    {
        return *processor.getValueTreeState().getParameter (id);
    }

    float value (const juce::String& id)
    {
        return processor.getValueTreeState().getRawParameterValue (id)->load();
    }

    /** Sets a parameter in its own units, as host automation does. */
    void automate (const juce::String& id, float newValue)
    {
        auto& p = parameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (newValue));
    }
};

/** The first component below parent (depth first) of the given type whose name matches (any name when empty). */
template <typename ComponentType = juce::Component>
ComponentType* findComponent (juce::Component& parent, const juce::String& name = {})
{
    for (auto* child : parent.getChildren())
    {
        if (auto* typed = dynamic_cast<ComponentType*> (child))
            if (name.isEmpty() || child->getName() == name)
                return typed;

        if (auto* found = findComponent<ComponentType> (*child, name))
            return found;
    }

    return nullptr;
}
