#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

/** Takes the editor's settings files (the common one, below /var on Linux, and the per-user one) out of
    the way, so a test sees a first opening, and puts back exactly what was there when it ends. */
class ScopedSettingsFiles
{
public:
    ScopedSettingsFiles()
    {
        for (auto common : { true, false })
        {
            Saved saved;
            saved.file = optionsFor (common).getDefaultFile();
            saved.folderExisted = saved.file.getParentDirectory().isDirectory();
            saved.fileExisted = saved.file.existsAsFile() && saved.file.loadFileAsData (saved.content);
            saved.file.deleteFile();
            savedFiles.push_back (saved);
        }
    }

    ~ScopedSettingsFiles()
    {
        for (const auto& saved : savedFiles)
        {
            if (saved.fileExisted)
                saved.file.replaceWithData (saved.content.getData(), saved.content.getSize());
            else
                saved.file.deleteFile();

            if (! saved.folderExisted)
                saved.file.getParentDirectory().deleteRecursively();
        }
    }

    /** The options the editor stores its scale with. */
    static juce::PropertiesFile::Options options()
    {
        return optionsFor (true);
    }

    /** Writes "sizeRatio" where the next editor will read it. */
    static void storeRatio (const juce::var& ratio)
    {
        juce::ApplicationProperties properties;
        properties.setStorageParameters (options());

        if (auto* settings = properties.getCommonSettings (true))
        {
            settings->setValue ("sizeRatio", ratio);
            settings->saveIfNeeded();
        }
    }

    /** "sizeRatio" as the next editor will read it; an empty var when the key is missing. */
    static juce::var storedRatio()
    {
        juce::ApplicationProperties properties;
        properties.setStorageParameters (options());

        if (auto* settings = properties.getCommonSettings (true))
            if (settings->containsKey ("sizeRatio"))
                return settings->getValue ("sizeRatio");

        return {};
    }

private:
    struct Saved
    {
        juce::File file;
        bool folderExisted = false, fileExisted = false;
        juce::MemoryBlock content;
    };

    static juce::PropertiesFile::Options optionsFor (bool commonToAllUsers)
    {
        juce::PropertiesFile::Options options;
        options.applicationName = "Quorvel";
        options.filenameSuffix = "settings";
        options.osxLibrarySubFolder = "Application Support";
        options.commonToAllUsers = commonToAllUsers;
        return options;
    }

    std::vector<Saved> savedFiles;

    JUCE_DECLARE_NON_COPYABLE (ScopedSettingsFiles)
};
