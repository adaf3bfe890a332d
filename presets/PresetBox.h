#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

class ProcessorPresetManager;

/** The preset selector: lists the preset folder (sub-folders as sub-menus), loads what the user picks,
    marks the state as modified, and offers the save, delete, previous and next actions. Message thread only. */
class PresetBox : public juce::ComboBox,
                  public juce::ValueTree::Listener
{
public:
    explicit PresetBox (ProcessorPresetManager& presetManager);
    ~PresetBox() override;

    /** Saves through the save dialog, then rebuilds the list. */
    void savePreset();
    /** Deletes the selected preset's file; does nothing while no item is selected. */
    void deletePreset();
    /** Selects and loads the previous item, wrapping to the last. */
    void previousPreset();
    /** Selects and loads the next item, wrapping to the first. */
    void nextPreset();

    /** Rebuilds the items from the preset folder and shows the current preset's name. */
    void refreshPresetList();
    /** Binds the two marks to the current state tree; the manager calls it after a load the box started. */
    void bindStateValues();
    /** Fills one menu level: sub-folders first in walk order, then the level's presets sorted. */
    void scanPresetDirectory (juce::PopupMenu* menu, const juce::File& folder);
    /** Loads the selected item; the box's change handler. */
    void loadSelectedPreset();

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

private:
    juce::ValueTree& getStateTree();

    ProcessorPresetManager& manager;
    bool loadingPreset = false;
    int nextItemId = 1;
    juce::File presetDirectory;
    juce::String presetExtension;
    juce::Value modifiedValue;
    juce::Value selectedPresetValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBox)
};
