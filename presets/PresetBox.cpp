#include "presets/PresetBox.h"

#include "presets/ProcessorPresetManager.h"

namespace
{
const juce::Identifier selectedPresetProperty { "Current_Selected_Preset" };
const juce::Identifier modifiedProperty { "Preset_Has_Been_Modified" };
} // namespace

PresetBox::PresetBox (ProcessorPresetManager& presetManager)
    : manager (presetManager),
      presetDirectory (presetManager.presetDirectory),
      presetExtension (presetManager.presetExtension)
{
    setTextWhenNothingSelected ("No Preset Selected");
    setTextWhenNoChoicesAvailable ("No Presets In Directory");
    onChange = [this] { loadSelectedPreset(); };
    bindStateValues();
    getStateTree().addListener (this);
    refreshPresetList();
}

PresetBox::~PresetBox()
{
    getStateTree().removeListener (this);
}

juce::ValueTree& PresetBox::getStateTree()
{
    return manager.valueTreeState.state;
}

void PresetBox::bindStateValues()
{
    auto& state = getStateTree();
    selectedPresetValue.referTo (state.getPropertyAsValue (selectedPresetProperty, nullptr, true));
    modifiedValue.referTo (state.getPropertyAsValue (modifiedProperty, nullptr, true));
}

void PresetBox::refreshPresetList()
{
    manager.presetPaths.clearQuick();
    clear (juce::sendNotificationAsync);
    scanPresetDirectory (getRootMenu(), presetDirectory);
    nextItemId = 1;

    setText (selectedPresetValue.toString(), juce::dontSendNotification);

    if (static_cast<bool> (modifiedValue.getValue()))
        setText (getItemText (getSelectedItemIndex()) + "*", juce::dontSendNotification);
}

void PresetBox::scanPresetDirectory (juce::PopupMenu* menu, const juce::File& folder)
{
    juce::Array<juce::File> presets;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
    {
        const auto file = entry.getFile();

        if (file.hasFileExtension (presetExtension))
        {
            // A stable insertion keeps the walk order among paths that differ only in case.
            auto insertAt = presets.size();
            while (insertAt > 0 && file.getFullPathName().compareIgnoreCase (presets.getReference (insertAt - 1).getFullPathName()) < 0)
                --insertAt;
            presets.insert (insertAt, file);
        }
        else if (entry.isDirectory())
        {
            juce::PopupMenu subMenu;
            scanPresetDirectory (&subMenu, file);
            menu->addSubMenu (file.getFileNameWithoutExtension(), subMenu, true);
        }
    }

    for (const auto& preset : presets)
    {
        menu->addItem (nextItemId++, preset.getFileNameWithoutExtension(), true, false);
        manager.presetPaths.add (preset);
    }
}

void PresetBox::loadSelectedPreset()
{
    const juce::ScopedValueSetter<bool> loading (loadingPreset, true);
    manager.loadPresetAtIndex (getSelectedItemIndex(), this);
}

void PresetBox::savePreset()
{
    manager.savePresetToFile (this, juce::File());
    refreshPresetList();
}

void PresetBox::deletePreset()
{
    const auto file = manager.presetPaths[getSelectedItemIndex()];

    if (! manager.deletePresetFile (file))
        return;

    modifiedValue = false;
    selectedPresetValue = juce::String();
    refreshPresetList();
    setSelectedItemIndex (-1, juce::sendNotificationSync);
}

void PresetBox::nextPreset()
{
    auto index = getSelectedItemIndex() + 1;

    if (index >= getNumItems())
        index = 0;

    setSelectedItemIndex (index, juce::sendNotificationAsync);
}

void PresetBox::previousPreset()
{
    auto index = getSelectedItemIndex();

    if (index <= 0)
        index = getNumItems();

    setSelectedItemIndex (index - 1, juce::sendNotificationAsync);
}

void PresetBox::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (loadingPreset)
        return;

    auto& state = getStateTree();
    auto modified = state.getPropertyAsValue (modifiedProperty, nullptr, true);

    if (property == modifiedProperty)
    {
        if (static_cast<bool> (modified.getValue()))
            setText (getItemText (getSelectedItemIndex()) + "*", juce::dontSendNotification);
        else
            setText (state[selectedPresetProperty].toString(), juce::sendNotificationAsync);
    }
    else if (property == selectedPresetProperty)
    {
        modified = false;
        refreshPresetList();
    }
    else if (! static_cast<bool> (modified.getValue()))
    {
        modified = true;
    }
}
