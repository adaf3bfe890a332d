#pragma once

#include <juce_core/juce_core.h>

/** Asks the user for a preset file through the framework's synchronous native dialogs.

    The preset manager's only contact with dialogs, so that a test can answer them instead. */
class PresetFileChooser
{
public:
    PresetFileChooser() = default;
    virtual ~PresetFileChooser() = default;

    /** Message thread; blocks until the user closes the dialog. Warns before an existing file is
        overwritten. Returns the chosen file, or the empty file when the user cancels. */
    virtual juce::File chooseFileToSave (const juce::File& proposedFile, const juce::String& filePattern);

    /** Message thread; blocks until the user closes the dialog. Returns the chosen file, or the
        empty file when the user cancels. */
    virtual juce::File chooseFileToOpen (const juce::File& startFolder, const juce::String& filePattern);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetFileChooser)
};
