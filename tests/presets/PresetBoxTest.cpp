/*
 * Exercises the preset menu against a real processor, preset manager and folder of files.
 * PresetFolder holds these together: a test writes presets, selects a name, then opens the box,
 * which lists the folder at that moment. The box and the manager share the processor's state tree,
 * where the selected name and the modified mark live. Loads and parameter updates arrive through
 * the message loop, so tests wait with waitUntil or settle before they check. LoadCounter tells
 * how often a preset was really loaded, and the answering file chooser stands in for the dialogs.
 */
#include "presets/PresetBox.h"

#include "presets/ProcessorPresetManager.h"
#include "processor/HalvaneAudioProcessor.h"
#include "support/AnsweringFileChooser.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
/** Counts the loads: each replaces the whole state tree. Can also change the state in the middle of
    a load, as any other listener of the tree may. */
struct LoadCounter : juce::ValueTree::Listener
{
    void valueTreeRedirected (juce::ValueTree& tree) override
    {
        ++loads;

        // Written while the load is still under way, so the box has to tell this change from one
        // made by the user.
        if (touchDuringLoad)
            tree.setProperty ("Touched_During_Load", loads, nullptr);
    }

    int loads = 0;
    bool touchDuringLoad = false;
};

// Runs the message loop in slices of 5 ms until the condition holds or the time is up. Timers and
// posted messages are delivered meanwhile, which a plain sleep on this thread would prevent. The
// condition is tested once more at the end, so success in the last slice still counts.
bool waitUntil (const std::function<bool()>& condition, int timeoutMs = 2000)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);

    while (! condition() && juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    return condition();
}

/** Delivers every message posted so far (change notifications are posted, not sent). */
void deliverPostedMessages()
{
    // Messages are delivered in the order they were posted, so once this one has run the earlier
    // ones have too. The flag is shared with the callback because that may still be pending when a
    // timed-out wait returns.
    auto delivered = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([delivered] { *delivered = true; });
    waitUntil ([delivered] { return *delivered; });
}

/** A processor whose presets live in a temporary folder holding only the files a test writes. */
struct PresetFolder
{
    PresetFolder()
    {
        // Removes the default preset from the folder, so that menus and ids depend on the test's
        // own files alone.
        folder.getChildFile ("Default.rcp").deleteFile();
        auto newChooser = std::make_unique<AnsweringFileChooser>();
        // The manager takes ownership of the chooser; this pointer lets tests set its answers and
        // read its counts while the manager lives.
        chooser = newChooser.get();
        manager.setFileChooser (std::move (newChooser));
        state().addListener (&loadCounter);
    }

    ~PresetFolder()
    {
        // The box goes first, while the manager it refers to and the folder it lists still exist.
        // The listener must leave the state before loadCounter is destroyed.
        box.reset();
        state().removeListener (&loadCounter);
        folder.deleteRecursively();
    }

    // A reference and not a copy: listeners belong to the ValueTree object they were added to, so
    // one removed from a copy would stay registered here.
    juce::ValueTree& state() { return processor.getValueTreeState().state; }

    /** A preset saved by the manager with "knob6" (the threshold) turned to the given value first. */
    juce::File write (const juce::String& relativePath, float threshold = 0.0f)
    {
        turnThreshold (threshold);
        auto parameterTree = state().getChildWithProperty ("id", "knob6");
        // The state tree receives a parameter's value with a delay. Saving before it has arrived
        // would write the old threshold into the file.
        waitUntil ([&] { return static_cast<float> (parameterTree["value"]) == this->threshold(); });

        const auto file = folder.getChildFile (relativePath);
        // Needed for paths with a sub-folder, such as "x/c.rcp".
        file.getParentDirectory().createDirectory();
        manager.savePresetToFile (nullptr, file);
        return file;
    }

    // The box is made on request, after the test has written its files and chosen the current
    // name. The reference holds until the next open() or the end of the fixture.
    PresetBox& open()
    {
        box = std::make_unique<PresetBox> (manager);
        return *box;
    }

    // Changes the name in the state and loads no file, so the parameters keep their values.
    void select (const juce::String& presetName)
    {
        state().setProperty ("Current_Selected_Preset", presetName, nullptr);
    }

    void turnThreshold (float threshold)
    {
        auto* parameter = processor.getValueTreeState().getParameter ("knob6");
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (threshold));
    }

    // Reads the live value in the parameter's own units, which is up to date before the state tree
    // is.
    float threshold() { return processor.getValueTreeState().getRawParameterValue ("knob6")->load(); }

    /** Waits until the parameter tree has copied every parameter into its state tree (it does so from a
        timer, up to half a second later) and the messages posted on the way have arrived. */
    void settle()
    {
        auto& parameters = processor.getValueTreeState();
        waitUntil ([&] {
            for (auto* parameter : processor.getParameters())
            {
                const auto id = dynamic_cast<juce::RangedAudioParameter&> (*parameter).getParameterID();
                // Compares the copy in the tree with the live value; one parameter that still
                // differs keeps the wait going.
                if (static_cast<float> (state().getChildWithProperty ("id", id)["value"]) != parameters.getRawParameterValue (id)->load())
                    return false;
            }
            return true;
        });
        deliverPostedMessages();
    }
    // A property that was never set reads as false.
    bool modified() { return static_cast<bool> (state()["Preset_Has_Been_Modified"]); }
    juce::String selected() { return state()["Current_Selected_Preset"].toString(); }

    // The manager's list in its own order, which is also the order of the item ids: the first path
    // belongs to id 1.
    juce::StringArray pathsRelativeToFolder()
    {
        juce::StringArray paths;
        for (const auto& file : manager.presetPaths)
            paths.add (file.getRelativePathFrom (folder));
        return paths;
    }

    HalvaneAudioProcessor processor;
    // Below the test process's own temporary home: tests run in parallel processes.
    juce::File folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getNonexistentChildFile ("presets", "");
    // Members are built in the order they are declared, so processor and folder have to stand
    // above the manager, and the box below it.
    ProcessorPresetManager manager { processor, processor.getValueTreeState(), folder, ".rcp" };
    AnsweringFileChooser* chooser = nullptr;
    LoadCounter loadCounter;
    std::unique_ptr<PresetBox> box;
};

// The parts of a menu item that the tests compare; sub-menus have the id 0.
struct MenuEntry
{
    juce::String text;
    int itemId;
    bool isSubMenu, isEnabled;

    bool operator== (const MenuEntry& other) const
    {
        return text == other.text && itemId == other.itemId && isSubMenu == other.isSubMenu && isEnabled == other.isEnabled;
    }
};

std::ostream& operator<< (std::ostream& out, const MenuEntry& entry)
{
    return out << entry.text << " #" << entry.itemId << (entry.isSubMenu ? " (sub-menu)" : "") << (entry.isEnabled ? "" : " (disabled)");
}

std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;
    // The flag false keeps the iterator on this level, so the items of a sub-menu are not mixed
    // in. next() has to succeed before getItem() may be used.
    for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back ({ item.text, item.itemID, item.subMenu != nullptr, item.isEnabled });
    }
    return entries;
}

const juce::PopupMenu& subMenuOf (const juce::PopupMenu& menu, const juce::String& name)
{
    for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
        if (it.getItem().subMenu != nullptr && it.getItem().text == name)
            return *it.getItem().subMenu;

    // A missing sub-menu gives a lasting empty menu, so callers can hold the reference and simply
    // find no entries.
    static const juce::PopupMenu none;
    return none;
}

/** The folders directly in folder, in the order the file system lists them. */
juce::StringArray walkOrderOfFolders (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findDirectories))
        names.add (entry.getFile().getFileName());
    return names;
}
} // namespace

TEST (PresetBox, listsSubFoldersFirstThenSortedPresetsWithDepthFirstIds)
{
    PresetFolder presets;
    presets.write ("b.rcp");
    presets.write ("A.rcp");
    // The extension is matched without regard to case, so this file is listed too.
    presets.write ("PAD.RCP");
    presets.write ("x/c.rcp");
    presets.folder.getChildFile ("y.2").createDirectory();
    presets.folder.getChildFile ("Drums.rcp").createDirectory();
    presets.folder.getChildFile ("notes.txt").replaceWithText ("not a preset");

    auto& box = presets.open();

    // The sub-menus stand in the order the folder walk meets them; "Drums.rcp" is a folder but counts as a preset.
    const auto folders = walkOrderOfFolders (presets.folder);
    std::vector<MenuEntry> expected;
    // Passes over "Drums.rcp", which the walk also meets but which is expected among the presets.
    // "y.2" appears as "y", because the part after the dot is cut off as if it were an extension.
    for (const auto& name : folders)
        if (name == "x" || name == "y.2")
            expected.push_back ({ name == "x" ? "x" : "y", 0, true, name == "x" }); // an empty sub-menu is greyed out
    expected.push_back ({ "A", 2, false, true });
    expected.push_back ({ "b", 3, false, true });
    expected.push_back ({ "Drums", 4, false, true });
    expected.push_back ({ "PAD", 5, false, true });

    EXPECT_EQ (entriesOf (*box.getRootMenu()), expected);
    // The item in the sub-folder gets id 1 and the root's own presets follow from 2, since
    // sub-folders are numbered first.
    EXPECT_EQ (entriesOf (subMenuOf (*box.getRootMenu(), "x")), (std::vector<MenuEntry> { { "c", 1, false, true } }));
    EXPECT_TRUE (entriesOf (subMenuOf (*box.getRootMenu(), "y")).empty());
    EXPECT_EQ (presets.pathsRelativeToFolder(), juce::StringArray ({ "x/c.rcp", "A.rcp", "b.rcp", "Drums.rcp", "PAD.RCP" }));
    EXPECT_EQ (box.getNumItems(), 5);
    // Ids are the index plus one, because a combo box keeps 0 for "nothing selected".
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ (box.getItemId (index), index + 1);
}

TEST (PresetBox, showsTheCurrentPresetAndLoadsNothingWhenOpened)
{
    PresetFolder presets;
    presets.write ("Init.rcp");
    presets.write ("Lead.rcp");
    presets.select ("Lead");

    auto& box = presets.open();
    presets.settle();

    EXPECT_EQ (box.getText(), "Lead");
    EXPECT_EQ (box.getSelectedItemIndex(), 1);
    // Showing the current name selects its item, but this must not count as a choice by the user,
    // or opening the editor would replace the current sound.
    EXPECT_EQ (presets.loadCounter.loads, 0);
    EXPECT_EQ (box.getTextWhenNothingSelected(), "No Preset Selected");
    EXPECT_EQ (box.getTextWhenNoChoicesAvailable(), "No Presets In Directory");
    EXPECT_EQ (box.getName(), "");
}

TEST (PresetBox, selectsTheFirstOfTwoPresetsOfTheSameName)
{
    PresetFolder presets;
    presets.write ("one/Init.rcp");
    presets.write ("two/Init.rcp");
    presets.select ("Init");

    auto& box = presets.open();

    EXPECT_EQ (box.getNumItems(), 2);
    // The state stores a name without its folder, so both files match and the first in the list
    // wins. Which folder that is depends on the order of the walk.
    EXPECT_EQ (box.getSelectedItemIndex(), 0);
}

TEST (PresetBox, choosingAnItemLoadsItWithoutMarkingTheStateModified)
{
    PresetFolder presets;
    presets.write ("Hard.rcp", 24.0f);
    presets.write ("Soft.rcp", 6.0f);
    presets.select ("Soft");
    auto& box = presets.open();
    // A change made by a listener during the load must not leave the fresh preset marked as
    // modified.
    presets.loadCounter.touchDuringLoad = true;

    box.setSelectedId (1); // as a click in the pop-up does: "Hard" sorts first
    ASSERT_TRUE (waitUntil ([&] { return presets.loadCounter.loads == 1; }));
    presets.settle();

    // The threshold passes through a 0 to 1 scale and back, hence the small tolerance.
    EXPECT_NEAR (presets.threshold(), 24.0f, 1.0e-3f);
    EXPECT_EQ (presets.selected(), "Hard");
    EXPECT_FALSE (presets.modified());
    EXPECT_EQ (box.getText(), "Hard");

    // Choosing the item that is already selected loads nothing.
    box.setSelectedId (1);
    presets.settle();
    // Waiting first gives an unwanted second load the time to arrive and be counted.
    EXPECT_EQ (presets.loadCounter.loads, 1);
}

TEST (PresetBox, anyOtherChangeMarksTheStateModifiedAndShowsAStar)
{
    PresetFolder presets;
    presets.write ("Soft.rcp", 6.0f);
    presets.select ("Soft");
    auto& box = presets.open();

    // A root property counts like a parameter's value in its own sub-tree.
    presets.state().setProperty ("Something_Else", 1, nullptr);
    // Tree listeners are called at once, so this needs no waiting, unlike the threshold change
    // below.
    EXPECT_TRUE (presets.modified());
    EXPECT_EQ (box.getText(), "Soft*");
    // The text with the star matches no item, so the selection is gone. That is what lets the same
    // preset be chosen again further down.
    EXPECT_EQ (box.getSelectedItemIndex(), -1);

    presets.turnThreshold (12.0f);
    presets.settle();
    EXPECT_TRUE (presets.modified());
    EXPECT_EQ (box.getText(), "Soft*");

    // Choosing the item while "*" is shown loads it again, replacing the marked changes.
    box.setSelectedId (1);
    ASSERT_TRUE (waitUntil ([&] { return presets.loadCounter.loads == 1; }));
    presets.settle();
    EXPECT_NEAR (presets.threshold(), 6.0f, 1.0e-3f);
    EXPECT_FALSE (presets.modified());
    EXPECT_EQ (box.getText(), "Soft");

    // The load has put another tree in place of the old one; a second change shows that the box
    // still hears about it.
    presets.turnThreshold (12.0f);
    ASSERT_TRUE (waitUntil ([&] { return presets.modified(); }));
    EXPECT_EQ (box.getText(), "Soft*");
}

TEST (PresetBox, nextAndPreviousWrapAndLoad)
{
    struct StepCase
    {
        const char* from;
        bool next;
        const char* to;
    };

    // A sorts before B before C; "*" stands for a modified state, where no item is selected.
    constexpr StepCase cases[] {
        { "A", true, "B" },
        { "C", true, "A" },
        { "B", false, "A" },
        { "A", false, "C" },
        { "*", true, "A" },
        { "*", false, "C" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.from) + (c.next ? " next" : " previous"));
        // A fresh fixture for each case, so its load count starts at zero and one step must give
        // exactly one load.
        PresetFolder presets;
        presets.write ("A.rcp", 1.0f);
        presets.write ("B.rcp", 2.0f);
        presets.write ("C.rcp", 3.0f);
        presets.select (juce::String (c.from) == "*" ? "B" : c.from);
        auto& box = presets.open();

        if (juce::String (c.from) == "*")
        {
            // Differs from the three saved thresholds, so the later check can tell a loaded preset
            // from this change.
            presets.turnThreshold (29.0f);
            ASSERT_TRUE (waitUntil ([&] { return box.getText() == "B*"; }));
        }

        // From A the next step gives B, and from C it wraps to A. With no selection, next takes
        // the first item and previous the last.
        c.next ? box.nextPreset() : box.previousPreset();
        ASSERT_TRUE (waitUntil ([&] { return presets.loadCounter.loads == 1; }));
        presets.settle();

        EXPECT_EQ (presets.selected(), c.to);
        EXPECT_EQ (box.getText(), c.to);
        // The letter gives the saved threshold: "C" is 'C' - 'A' + 1 = 3.
        EXPECT_NEAR (presets.threshold(), static_cast<float> (c.to[0] - 'A' + 1), 1.0e-3f);
        EXPECT_FALSE (presets.modified());
    }
}

TEST (PresetBox, withNoItemsNextAndPreviousLoadNothing)
{
    PresetFolder presets;
    auto& box = presets.open();

    // The current name ("Default") matches no item: it is shown without a selection.
    EXPECT_EQ (box.getNumItems(), 0);
    EXPECT_EQ (box.getText(), "Default");

    presets.turnThreshold (9.0f);
    // With no item to go with it the star stands alone, unlike "Soft*" where a listed preset was
    // selected before.
    ASSERT_TRUE (waitUntil ([&] { return box.getText() == "*"; }));

    box.nextPreset();
    presets.settle();
    // The step clears the text, but the state keeps its modified mark because nothing was loaded.
    EXPECT_EQ (box.getText(), "");
    EXPECT_TRUE (presets.modified());

    box.previousPreset();
    presets.settle();
    EXPECT_EQ (box.getSelectedItemIndex(), -1);
    EXPECT_EQ (presets.loadCounter.loads, 0);
    // A step without a preset must not fall back on asking the user for a file.
    EXPECT_EQ (presets.chooser->openDialogs, 0);
}

TEST (PresetBox, deleteRemovesTheSelectedPresetAndClearsTheMarks)
{
    PresetFolder presets;
    const auto a = presets.write ("A.rcp");
    const auto b = presets.write ("B.rcp");
    presets.select ("A");
    auto& box = presets.open();

    box.deletePreset();
    presets.settle();

    EXPECT_FALSE (a.exists());
    EXPECT_TRUE (b.existsAsFile());
    EXPECT_EQ (presets.pathsRelativeToFolder(), juce::StringArray ({ "B.rcp" }));
    // Deleting clears the name and does not move on to B, so the current sound stays as it is and
    // no load follows.
    EXPECT_EQ (presets.selected(), "");
    EXPECT_FALSE (presets.modified());
    EXPECT_EQ (box.getText(), "");
    EXPECT_EQ (box.getSelectedItemIndex(), -1);
    EXPECT_EQ (presets.loadCounter.loads, 0);
}

TEST (PresetBox, deleteDoesNothingWithoutASelectedPresetFile)
{
    PresetFolder presets;
    const auto a = presets.write ("A.rcp");
    presets.folder.getChildFile ("Drums.rcp").createDirectory();

    // "*" shown: no item is selected.
    presets.select ("A");
    auto& box = presets.open();
    presets.turnThreshold (3.0f);
    // The star has to be showing before the delete, as it is what takes the selection away.
    ASSERT_TRUE (waitUntil ([&] { return box.getText() == "A*"; }));
    box.deletePreset();
    EXPECT_TRUE (a.existsAsFile());
    EXPECT_TRUE (presets.modified());

    // The folder named like a preset: choosing it loads nothing, and deleting it deletes nothing.
    presets.select ("Drums");
    // The box follows the name in the state at once, without a pass of the message loop.
    ASSERT_EQ (box.getText(), "Drums");
    box.deletePreset();
    // The entry is selected this time, so the folder survives because it is not a file.
    EXPECT_TRUE (presets.folder.getChildFile ("Drums.rcp").isDirectory());
    EXPECT_EQ (presets.selected(), "Drums");

    presets.settle();
    EXPECT_EQ (presets.loadCounter.loads, 0);

    box.setSelectedId (1); // A
    // A real load comes first, so that moving on to "Drums" is a true change of selection and the
    // count has to stay at 1.
    ASSERT_TRUE (waitUntil ([&] { return presets.loadCounter.loads == 1; }));
    box.setSelectedId (2); // Drums
    presets.settle();
    EXPECT_EQ (box.getText(), "Drums");
    EXPECT_EQ (presets.loadCounter.loads, 1);
    EXPECT_EQ (presets.chooser->openDialogs, 0);
}

TEST (PresetBox, deletingTheLastPresetShowsNoPresetSelected)
{
    PresetFolder presets;
    const auto only = presets.write ("Only.rcp");
    presets.select ("Only");
    auto& box = presets.open();

    box.deletePreset();
    presets.settle();

    EXPECT_FALSE (only.exists());
    EXPECT_EQ (box.getNumItems(), 0);
    // The text itself is empty; a combo box paints its placeholder without returning it from
    // getText().
    EXPECT_EQ (box.getText(), "");
    EXPECT_EQ (presets.selected(), "");
}

TEST (PresetBox, saveListsSelectsAndReloadsTheNewPreset)
{
    PresetFolder presets;
    presets.write ("A.rcp", 1.0f);
    presets.write ("B.rcp", 2.0f);
    presets.select ("A");
    auto& box = presets.open();

    // A load through the box first: the box must follow the state tree that the load put in place.
    box.setSelectedId (2);
    ASSERT_TRUE (waitUntil ([&] { return presets.loadCounter.loads == 1; }));
    presets.turnThreshold (17.0f);
    // The mark appears when the new threshold reaches the state tree, so the save below writes 17
    // and not the 2 loaded from B.
    ASSERT_TRUE (waitUntil ([&] { return presets.modified(); }));

    // The answer the chooser will give to the save dialog; it has to be set before savePreset()
    // asks.
    presets.chooser->fileToSave = presets.folder.getChildFile ("Mine.rcp");
    box.savePreset();

    EXPECT_EQ (presets.chooser->saveDialogs, 1);
    EXPECT_EQ (presets.pathsRelativeToFolder(), juce::StringArray ({ "A.rcp", "B.rcp", "Mine.rcp" }));
    EXPECT_EQ (box.getText(), "Mine");
    // The list was rebuilt and sorted with the new file in it: A, B, Mine, so index 2.
    EXPECT_EQ (box.getSelectedItemIndex(), 2);
    EXPECT_EQ (presets.selected(), "Mine");
    EXPECT_FALSE (presets.modified());

    // The change posted by the rebuild loads the new preset once more from its file.
    ASSERT_TRUE (waitUntil ([&] { return presets.loadCounter.loads == 2; }));
    presets.settle();
    // The reload must bring back 17, which shows that the file held the changed threshold.
    EXPECT_NEAR (presets.threshold(), 17.0f, 1.0e-3f);
    EXPECT_FALSE (presets.modified());
    EXPECT_EQ (box.getText(), "Mine");
}

TEST (PresetBox, saveWhileNothingIsSelectedSelectsTheNewPresetAndLoadsNothing)
{
    PresetFolder presets;
    presets.write ("A.rcp");
    // An empty name matches no item, so the box opens without a selection.
    presets.select ("");
    auto& box = presets.open();
    ASSERT_EQ (box.getText(), "");

    presets.chooser->fileToSave = presets.folder.getChildFile ("Fresh.rcp");
    box.savePreset();
    presets.settle();

    EXPECT_EQ (box.getText(), "Fresh");
    EXPECT_EQ (box.getSelectedItemIndex(), 1);
    // Unlike in the test above, going from no selection to the new preset causes no load from its
    // file.
    EXPECT_EQ (presets.loadCounter.loads, 0);
}

TEST (PresetBox, cancelledSaveKeepsTheChanges)
{
    PresetFolder presets;
    presets.write ("A.rcp", 1.0f);
    presets.select ("A");
    auto& box = presets.open();
    presets.turnThreshold (8.0f);
    // Waits until the change has reached the box, so the cancelled save has a mark it could
    // wrongly clear.
    ASSERT_TRUE (waitUntil ([&] { return box.getText() == "A*"; }));

    box.savePreset(); // the chooser answers the save dialog with a cancel
    presets.settle();

    // Shows that the dialog did come up, so the unchanged folder is due to the cancel.
    EXPECT_EQ (presets.chooser->saveDialogs, 1);
    EXPECT_EQ (presets.pathsRelativeToFolder(), juce::StringArray ({ "A.rcp" }));
    EXPECT_EQ (box.getText(), "A*");
    EXPECT_TRUE (presets.modified());
    EXPECT_NEAR (presets.threshold(), 8.0f, 1.0e-3f);
    EXPECT_EQ (presets.loadCounter.loads, 0);
}
