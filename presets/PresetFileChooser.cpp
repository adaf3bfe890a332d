/*
 * Runs one modal file dialog per call and turns its outcome into a plain juce::File, keeping
 * nothing between calls.
 */
#include "presets/PresetFileChooser.h"

#include <juce_gui_basics/juce_gui_basics.h>

juce::File PresetFileChooser::chooseFileToSave (const juce::File& proposedFile, const juce::String& filePattern)
{
    juce::FileChooser chooser ("Choose output file location...", proposedFile, filePattern, true, false, nullptr);
    if (chooser.browseForFileToSave (true))
        return chooser.getResult();

    return {};
}

juce::File PresetFileChooser::chooseFileToOpen (const juce::File& startFolder, const juce::String& filePattern)
{
    juce::FileChooser chooser ("Choose preset...", startFolder, filePattern, true, false, nullptr);
    if (chooser.browseForFileToOpen (nullptr))
        return chooser.getResult();

    // The preset manager's input stream cannot open this empty file, which ends the load with the
    // state untouched.
    return {};
}
