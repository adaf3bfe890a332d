#pragma once

#include "presets/PresetFileChooser.h"

/** Stands in for the preset dialogs: answers the save dialog with a prepared file (a cancel while
    there is none) and the open dialog with a cancel, counting both. Tests never see a real dialog. */
struct AnsweringFileChooser : PresetFileChooser
{
    juce::File chooseFileToSave (const juce::File&, const juce::String&) override
    {
        ++saveDialogs;
        return fileToSave;
    }

    juce::File chooseFileToOpen (const juce::File&, const juce::String&) override
    {
        ++openDialogs;
        return {};
    }

    juce::File fileToSave;
    int saveDialogs = 0, openDialogs = 0;
};
