#include "presets/ProcessorPresetManager.h"
#include "processor/HalvaneAudioProcessor.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace
{
juce::File presetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Vexmoor/Presets/Quorvel");
}

/** Starts each test without a preset folder, as on a machine where the plug-in never ran. */
struct ScopedFreshPresetFolder
{
    ScopedFreshPresetFolder() { presetFolder().deleteRecursively(); }
    ~ScopedFreshPresetFolder() { presetFolder().deleteRecursively(); }
};

/** Answers the dialogs as a user would, and remembers what they were shown. */
struct AnsweringChooser : PresetFileChooser
{
    juce::File chooseFileToSave (const juce::File& proposedFile, const juce::String& filePattern) override
    {
        ++saveDialogs;
        proposed = proposedFile;
        pattern = filePattern;
        return answer;
    }

    juce::File chooseFileToOpen (const juce::File& startFolder, const juce::String& filePattern) override
    {
        ++openDialogs;
        proposed = startFolder;
        pattern = filePattern;
        return answer;
    }

    juce::File answer, proposed;
    juce::String pattern;
    int saveDialogs = 0, openDialogs = 0;
};

/** A processor whose preset manager asks this test instead of the user. */
struct PresetFixture
{
    PresetFixture()
    {
        auto owned = std::make_unique<AnsweringChooser>();
        chooser = owned.get();
        manager.setFileChooser (std::move (owned));
    }

    juce::MemoryBlock blob()
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    juce::String selected() { return state().getProperty ("Current_Selected_Preset").toString(); }
    bool modified() { return state().getProperty ("Preset_Has_Been_Modified"); }
    juce::ValueTree& state() { return processor.getValueTreeState().state; }

    void setThreshold (float depthDb)
    {
        auto* parameter = processor.getValueTreeState().getParameter ("knob6");
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (depthDb));
    }

    float threshold() { return processor.getValueTreeState().getRawParameterValue ("knob6")->load(); }

    void markAs (const juce::String& name, bool isModified)
    {
        state().setProperty ("Current_Selected_Preset", name, nullptr);
        state().setProperty ("Preset_Has_Been_Modified", isModified, nullptr);
    }

    ScopedFreshPresetFolder freshFolder;
    HalvaneAudioProcessor processor;
    ProcessorPresetManager& manager = processor.getPresetManager();
    AnsweringChooser* chooser = nullptr;
};

juce::MemoryBlock contentOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}

juce::StringArray fileNamesIn (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        names.add (entry.getFile().getFileName());
    names.sort (false);
    return names;
}

/** Lets writes beyond a few bytes fail, as on a full disk; root ignores folder permissions. */
struct ScopedFileSizeLimit
{
    explicit ScopedFileSizeLimit (rlim_t bytes)
    {
        getrlimit (RLIMIT_FSIZE, &previous);
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        auto limited = previous;
        limited.rlim_cur = bytes;
        setrlimit (RLIMIT_FSIZE, &limited);
    }

    ~ScopedFileSizeLimit()
    {
        setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

    rlimit previous {};
    void (*previousHandler) (int) = nullptr;
};
} // namespace

TEST (ProcessorPresetManager, firstConstructionCreatesTheFolderAndTheDefaultPreset)
{
    ScopedFreshPresetFolder freshFolder;
    ASSERT_FALSE (presetFolder().exists());

    HalvaneAudioProcessor processor;
    const auto defaultPreset = presetFolder().getChildFile ("Default.rcp");
    ASSERT_TRUE (defaultPreset.existsAsFile());

    const auto content = contentOf (defaultPreset);
    const auto tree = juce::ValueTree::readFromData (content.getData(), content.getSize());
    EXPECT_TRUE (tree.hasType ("Quorvel"));
    EXPECT_EQ (tree.getProperty ("Current_Selected_Preset").toString(), "Default");
    EXPECT_FALSE (static_cast<bool> (tree.getProperty ("Preset_Has_Been_Modified", true)));

    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    EXPECT_EQ (content, blob);
}

TEST (ProcessorPresetManager, leavesAnExistingDefaultPresetUntouched)
{
    ScopedFreshPresetFolder freshFolder;
    const auto defaultPreset = presetFolder().getChildFile ("Default.rcp");
    ASSERT_TRUE (presetFolder().createDirectory());
    ASSERT_TRUE (defaultPreset.replaceWithText ("the user's own default"));

    HalvaneAudioProcessor processor;
    EXPECT_EQ (defaultPreset.loadFileAsString(), "the user's own default");

    const auto& state = processor.getValueTreeState().state;
    EXPECT_EQ (state.getProperty ("Current_Selected_Preset").toString(), "Default");
    EXPECT_FALSE (static_cast<bool> (state.getProperty ("Preset_Has_Been_Modified", true)));
}

TEST (ProcessorPresetManager, savesOverAnExistingPresetExactlyTheNewBlob)
{
    PresetFixture f;
    const auto existing = presetFolder().getChildFile ("Existing.rcp");
    juce::MemoryBlock longerOldContent (20000);
    longerOldContent.fillWith (0x77);
    ASSERT_TRUE (existing.replaceWithData (longerOldContent.getData(), longerOldContent.getSize()));

    f.setThreshold (9.0f);
    f.markAs ("Something", true);
    f.chooser->answer = existing;
    f.manager.savePresetToFile (nullptr, {});

    EXPECT_EQ (f.chooser->saveDialogs, 1);
    EXPECT_EQ (f.chooser->proposed, presetFolder().getChildFile ("New Preset.rcp"));
    EXPECT_EQ (f.chooser->pattern, "*.rcp");
    EXPECT_EQ (f.selected(), "Existing");
    EXPECT_FALSE (f.modified());
    EXPECT_EQ (contentOf (existing), f.blob());
    EXPECT_EQ (fileNamesIn (presetFolder()), juce::StringArray ({ "Default.rcp", "Existing.rcp" }));
}

TEST (ProcessorPresetManager, namesThePresetByTheTextBeforeTheLastDot)
{
    PresetFixture f;
    f.manager.savePresetToFile (nullptr, presetFolder().getChildFile ("My.Preset.rcp"));

    EXPECT_EQ (f.chooser->saveDialogs, 0);
    EXPECT_EQ (f.selected(), "My.Preset");
    EXPECT_TRUE (presetFolder().getChildFile ("My.Preset.rcp").existsAsFile());
}

TEST (ProcessorPresetManager, keepsTheExcludedListenerUninformedOfTheMarks)
{
    struct CountingListener : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
        int changes = 0;
    };

    PresetFixture f;
    f.markAs ("Something", true);
    CountingListener excluded, informed;
    auto state = f.state();
    state.addListener (&excluded);
    state.addListener (&informed);

    f.manager.savePresetToFile (&excluded, presetFolder().getChildFile ("Quiet.rcp"));

    EXPECT_EQ (excluded.changes, 0);
    EXPECT_EQ (informed.changes, 2);
    state.removeListener (&excluded);
    state.removeListener (&informed);
}

TEST (ProcessorPresetManager, loadRestoresTheNameStoredInTheFile)
{
    PresetFixture f;
    f.setThreshold (21.0f);
    const auto original = presetFolder().getChildFile ("Original.rcp");
    f.manager.savePresetToFile (nullptr, original);
    const auto renamed = presetFolder().getChildFile ("Renamed.rcp");
    ASSERT_TRUE (original.moveFileTo (renamed));

    f.setThreshold (3.0f);
    f.markAs ("Other", true);
    f.manager.presetPaths.add (renamed);
    f.manager.loadPresetAtIndex (0, nullptr);

    EXPECT_EQ (f.chooser->openDialogs, 0);
    EXPECT_EQ (f.selected(), "Original");
    EXPECT_FALSE (f.modified());
    EXPECT_FLOAT_EQ (f.threshold(), 21.0f);
}

TEST (ProcessorPresetManager, loadOfAnEmptyFileChangesNothing)
{
    PresetFixture f;
    f.setThreshold (5.0f);
    f.markAs ("Kept", true);
    const auto before = f.blob();

    const auto empty = presetFolder().getChildFile ("Empty.rcp");
    ASSERT_TRUE (empty.create());
    f.manager.loadPresetFromFile (empty, nullptr);

    EXPECT_EQ (f.blob(), before);
}

TEST (ProcessorPresetManager, asksForAFileOnlyWhenTheIndexHasNone)
{
    PresetFixture f;
    f.markAs ("Kept", true);
    const auto before = f.blob();

    f.manager.loadPresetAtIndex (-1, nullptr);
    EXPECT_EQ (f.chooser->openDialogs, 0);

    // An index past the list opens the dialog; cancelling it loads nothing.
    f.manager.loadPresetAtIndex (4, nullptr);
    EXPECT_EQ (f.chooser->openDialogs, 1);
    EXPECT_EQ (f.chooser->proposed, presetFolder());
    EXPECT_EQ (f.chooser->pattern, "*.rcp");
    EXPECT_EQ (f.blob(), before);

    // A chosen file is loaded.
    f.chooser->answer = presetFolder().getChildFile ("Default.rcp");
    f.manager.loadPresetFromFile (presetFolder().getChildFile ("Gone.rcp"), nullptr);
    EXPECT_EQ (f.chooser->openDialogs, 2);
    EXPECT_EQ (f.selected(), "Default");
    EXPECT_FALSE (f.modified());
}

TEST (ProcessorPresetManager, deletesOnlyFilesThatExist)
{
    PresetFixture f;
    const auto folder = presetFolder().getChildFile ("Drums.rcp");
    ASSERT_TRUE (folder.createDirectory());
    const auto preset = presetFolder().getChildFile ("Pad.rcp");
    ASSERT_TRUE (preset.create());

    EXPECT_FALSE (f.manager.deletePresetFile (folder));
    EXPECT_TRUE (folder.isDirectory());
    EXPECT_FALSE (f.manager.deletePresetFile (presetFolder().getChildFile ("Missing.rcp")));
    EXPECT_FALSE (f.manager.deletePresetFile ({}));

    EXPECT_TRUE (f.manager.deletePresetFile (preset));
    EXPECT_FALSE (preset.exists());
}

TEST (ProcessorPresetManager, cancelledSaveChangesNothing)
{
    PresetFixture f;
    f.markAs ("Something", true);
    const auto before = f.blob();

    f.manager.savePresetToFile (nullptr, {});

    EXPECT_EQ (f.chooser->saveDialogs, 1);
    EXPECT_EQ (f.selected(), "Something");
    EXPECT_TRUE (f.modified());
    EXPECT_EQ (f.blob(), before);
    EXPECT_EQ (fileNamesIn (presetFolder()), juce::StringArray ({ "Default.rcp" }));
}

TEST (ProcessorPresetManager, failedWriteKeepsTheOldPreset)
{
    PresetFixture f;
    const auto kept = presetFolder().getChildFile ("Kept.rcp");
    ASSERT_TRUE (kept.replaceWithText ("old preset"));
    f.setThreshold (17.0f);

    {
        ScopedFileSizeLimit limit (16);
        f.manager.savePresetToFile (nullptr, kept);
    }

    EXPECT_EQ (kept.loadFileAsString(), "old preset");
    EXPECT_EQ (fileNamesIn (presetFolder()), juce::StringArray ({ "Default.rcp", "Kept.rcp" }));

    // With room again the same save goes through.
    f.manager.savePresetToFile (nullptr, kept);
    EXPECT_EQ (contentOf (kept), f.blob());
}
