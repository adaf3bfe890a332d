/*
 * Opens the plug-in editor without a desktop window and checks its children, their link to the
 * parameters, its painting and its stored size. EditorSession supplies a processor with an open
 * editor; tests change a parameter through it and look at the component, or the other way round.
 * The size tests rely on a round trip: destroying the editor stores its width as a ratio of 300,
 * and the next opening reads that ratio. Tests that plant a ratio themselves open their own
 * processor inside a ScopedSettingsFiles scope instead of using a session.
 */
#include "ui/HalvaneAudioProcessorEditor.h"

#include "presets/PresetBox.h"
#include "resources/EmbeddedResources.h"
#include "support/EditorSession.h"
#include "support/ScopedSettingsFiles.h"
#include "ui/Retrotogglebutton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Looks at direct children only and keeps their order in the editor, so a caller that compares the
// list also checks the order in which the knobs are stacked.
juce::Array<juce::Slider*> shownKnobs (juce::Component& editor)
{
    juce::Array<juce::Slider*> knobs;

    for (auto* child : editor.getChildren())
        if (auto* slider = dynamic_cast<juce::Slider*> (child))
            if (slider->isVisible())
                knobs.add (slider);

    return knobs;
}

// PresetBox is a ComboBox too, so the first cast accepts both boxes and the second one rules the
// preset box out.
juce::ComboBox* oversamplingBox (juce::Component& editor)
{
    for (auto* child : editor.getChildren())
        if (auto* box = dynamic_cast<juce::ComboBox*> (child))
            if (dynamic_cast<PresetBox*> (box) == nullptr)
                return box;

    return nullptr;
}

// getBounds leaves a component's transform out, so it is applied here to get the area the child
// really covers on the editor.
juce::Rectangle<float> boundsOnEditor (const juce::Component& child)
{
    return child.getBounds().toFloat().transformedBy (child.getTransform());
}
} // namespace

TEST (HalvaneAudioProcessorEditor, showsEightKnobsButNeverKnob1OrKnob8)
{
    EditorSession session;
    auto& editor = *session.editor;

    juce::StringArray names;
    for (auto* knob : shownKnobs (editor))
        names.add (knob->getName());

    EXPECT_EQ (names, juce::StringArray ({ "Knob2", "Knob6", "Knob5", "Knob3", "Knob4", "Knob7", "Knob9", "Knob10" }));
    EXPECT_EQ (findComponent (editor, "Knob1"), nullptr);
    EXPECT_EQ (findComponent (editor, "Knob8"), nullptr);
}

TEST (HalvaneAudioProcessorEditor, knobsShowTheirParametersTextWithTheirSuffix)
{
    struct TextCase
    {
        const char* knob;
        float value;
        const char* text;
    };

    // Parameter defaults and one other value each: the text is the parameter's own, plus the suffix.
    constexpr TextCase cases[] {
        { "Knob2", 1.5f, "1.50" },
        { "Knob3", 60.0f, "60 Hz" },
        { "Knob4", 0.25f, "0.250" },
        { "Knob5", 20.0f, "20.0 Hz" },
        { "Knob6", 12.5f, "12.500" },
        { "Knob7", 0.0f, "0.0000 %" },
        { "Knob9", -6.0f, "-6.0 dB" },
        { "Knob10", 0.0f, "0.0 dB" },
    };

    EditorSession session;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.knob);
        auto* knob = findComponent<juce::Slider> (*session.editor, c.knob);
        ASSERT_NE (knob, nullptr);
        // The text is computed from the value passed in, so the knob need not be moved and its
        // current value does not matter.
        EXPECT_EQ (knob->getTextFromValue (c.value), c.text);
        EXPECT_EQ (knob->getSliderStyle(), juce::Slider::RotaryVerticalDrag);
        EXPECT_EQ (knob->getTextBoxPosition(), juce::Slider::NoTextBox);
    }
}

TEST (HalvaneAudioProcessorEditor, knobsFollowTheirParametersBothWays)
{
    EditorSession session;
    auto* threshold = findComponent<juce::Slider> (*session.editor, "Knob6");
    ASSERT_NE (threshold, nullptr);

    EXPECT_DOUBLE_EQ (threshold->getMinimum(), 0.0);
    EXPECT_DOUBLE_EQ (threshold->getMaximum(), 30.0);

    session.automate ("knob6", 18.0f);
    EXPECT_NEAR (threshold->getValue(), 18.0, 1.0e-3);

    // Synchronous notification calls the slider's listeners before setValue returns, so the
    // parameter can be read on the next line without waiting.
    threshold->setValue (7.0, juce::sendNotificationSync);
    EXPECT_NEAR (session.value ("knob6"), 7.0f, 1.0e-3f);
}

TEST (HalvaneAudioProcessorEditor, switchesShowTheirParameterWhenOpenedAndFollowAutomation)
{
    const std::pair<const char*, const char*> switches[] {
        { "Moog Button", "filter power" },
        { "Drive Button", "drive power" },
        { "Comp Button", "comp power" },
    };

    for (const auto& [name, id] : switches)
    {
        SCOPED_TRACE (name);
        // A new session for each switch starts with all three off, so the check of the other two
        // below is not disturbed by an earlier round.
        EditorSession session;
        auto* button = findComponent<Retrotogglebutton> (*session.editor, name);
        ASSERT_NE (button, nullptr);
        EXPECT_FALSE (button->getToggleState());

        session.automate (id, 1.0f);
        EXPECT_TRUE (button->getToggleState());

        session.reopen();
        // Reopening destroyed the former editor and its children, so the old pointer must be
        // replaced before use.
        button = findComponent<Retrotogglebutton> (*session.editor, name);
        EXPECT_TRUE (button->getToggleState());

        for (const auto& [otherName, otherId] : switches)
        {
            // This compares addresses, not text. Both pointers come from the same array, so equal
            // addresses mean the same entry.
            if (otherName != name)
            {
                EXPECT_FALSE (findComponent<Retrotogglebutton> (*session.editor, otherName)->getToggleState()) << otherName;
            }
        }
    }
}

TEST (HalvaneAudioProcessorEditor, oversamplingBoxListsTheChoicesAndShowsTheCurrentOne)
{
    EditorSession session;
    auto* box = oversamplingBox (*session.editor);
    ASSERT_NE (box, nullptr);

    ASSERT_EQ (box->getNumItems(), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (box->getItemText (i), session.processor.oversamplingChoices[i]);
        // A combo box uses id 0 for "nothing selected", so ids run one ahead of the parameter's
        // index: index 2 has id 3 and shows "4x".
        EXPECT_EQ (box->getItemId (i), i + 1);
    }
    EXPECT_EQ (box->getText(), "1x");

    session.automate ("os", 2.0f);
    EXPECT_EQ (box->getText(), "4x");

    session.reopen();
    EXPECT_EQ (oversamplingBox (*session.editor)->getText(), "4x");
}

TEST (HalvaneAudioProcessorEditor, pushButtonsLieInFrontWhereTheyOverlap)
{
    struct HitCase
    {
        int x, y;
        const char* name;
    };

    // Points are in the 300 x 630 design and are scaled below. The preset box covers x from 63 to
    // 238, so (70, 15) lies within its bounds and must still hit the delete button. A null name
    // stands for the preset box.
    constexpr HitCase cases[] {
        { 20, 15, "Save Button" },
        { 50, 15, "Delete Button" },
        { 70, 15, "Delete Button" },
        { 100, 15, nullptr }, // the preset box
        { 255, 15, "Previous Preset Button" },
        { 280, 15, "Next Preset Button" },
    };

    EditorSession session;
    auto& editor = *session.editor;
    editor.setVisible (true); // hit tests find only what is visible
    auto* presetBox = findComponent<PresetBox> (editor);
    ASSERT_NE (presetBox, nullptr);

    for (auto scale : { 1.0f, 1.5f })
    {
        editor.setSize (juce::roundToInt (300 * scale), juce::roundToInt (630 * scale));

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.x) + ", " + juce::String (c.y) + " at " + juce::String (scale));
            auto* hit = editor.getComponentAt (juce::Point<float> (static_cast<float> (c.x), static_cast<float> (c.y)) * scale);
            ASSERT_NE (hit, nullptr);

            if (c.name != nullptr)
                EXPECT_EQ (hit->getName(), c.name);
            else
                EXPECT_TRUE (hit == presetBox || presetBox->isParentOf (hit));
        }
    }
}

TEST (HalvaneAudioProcessorEditor, scalesEveryChildAsOne)
{
    EditorSession session;
    auto& editor = *session.editor;
    auto* presetBox = findComponent<PresetBox> (editor);
    auto* threshold = findComponent<juce::Slider> (editor, "Knob6");
    ASSERT_NE (presetBox, nullptr);

    EXPECT_EQ (editor.getWidth(), 300);
    EXPECT_EQ (editor.getHeight(), 630);
    EXPECT_EQ (boundsOnEditor (*presetBox), juce::Rectangle<float> (63.0f, 4.0f, 175.0f, 25.0f));

    editor.setSize (450, 945);
    // The base rectangle times 1.5: 63 becomes 94.5 and 175 becomes 262.5. These numbers are exact
    // in a float, so plain equality works.
    EXPECT_EQ (boundsOnEditor (*presetBox), juce::Rectangle<float> (94.5f, 6.0f, 262.5f, 37.5f));
    EXPECT_EQ (boundsOnEditor (*threshold), juce::Rectangle<float> (105.0f, 499.5f, 165.0f, 174.0f));

    // The base rectangles stay as they are; only the transform changes.
    EXPECT_EQ (presetBox->getBounds(), juce::Rectangle<int> (63, 4, 175, 25));
}

TEST (HalvaneAudioProcessorEditor, paintsTheBackgroundPicture)
{
    EditorSession session;
    auto& editor = *session.editor;
    const auto background = juce::ImageCache::getFromMemory (EmbeddedResources::BG3_png, EmbeddedResources::BG3_pngSize);
    ASSERT_TRUE (background.isValid());

    const auto snapshot = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);

    // Points where no child lies: the picture shows through unchanged.
    for (auto point : { juce::Point<int> (150, 200), juce::Point<int> (5, 100), juce::Point<int> (150, 460) })
    {
        SCOPED_TRACE (point.toString());
        EXPECT_EQ (snapshot.getPixelAt (point.x, point.y).getARGB(), background.getPixelAt (point.x, point.y).withAlpha (1.0f).getARGB());
    }
}

TEST (HalvaneAudioProcessorEditor, firstOpeningIsDesignSizeAndStoresOne)
{
    EditorSession session;
    EXPECT_EQ (session.editor->getBounds(), juce::Rectangle<int> (0, 0, 300, 630));

    // Opening finds out whether the common file can be written by writing it at once.
    if (ScopedSettingsFiles::options().getDefaultFile().getParentDirectory().hasWriteAccess())
    {
        EXPECT_TRUE (ScopedSettingsFiles::options().getDefaultFile().existsAsFile());
    }

    // Closing is what stores the ratio, so the editor has to go before the file is read.
    session.editor.reset();
    EXPECT_EQ (ScopedSettingsFiles::storedRatio(), juce::var (1.0));
}

TEST (HalvaneAudioProcessorEditor, opensAtTheStoredRatioTruncated)
{
    struct RatioCase
    {
        juce::var stored;
        int width, height;
    };

    // Both sides are cut, not rounded: 300 * 0.8333333134651184 is just under 250 and gives 249,
    // and 630 times it gives 524. Among the damaged values, 0.001 would cut both sides to 0, and
    // 1e300 is a finite number whose size fits no int.
    const RatioCase cases[] {
        { 1.5, 450, 945 },
        { 0.5, 150, 315 },
        { 0.8333333134651184, 249, 524 },
        { 1.2000000476837158, 360, 756 },
        { 2.0, 600, 1260 }, // applied unchecked: the limits act only on a drag
        // A damaged or hand-edited file opens at the design size.
        { 0.0, 300, 630 },
        { -1.0, 300, 630 },
        { 0.001, 300, 630 },
        { "abc", 300, 630 },
        { "nan", 300, 630 },
        { "inf", 300, 630 },
        { "1e300", 300, 630 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored.toString());
        // The scope must exist before the ratio is stored, and the ratio must be stored before the
        // editor opens, as it is read at opening.
        ScopedSettingsFiles settingsFiles;
        ScopedSettingsFiles::storeRatio (c.stored);

        HalvaneAudioProcessor processor;
        auto editor = openEditor (processor);
        EXPECT_EQ (editor->getWidth(), c.width);
        EXPECT_EQ (editor->getHeight(), c.height);
    }
}

TEST (HalvaneAudioProcessorEditor, closingStoresTheWidthOverThreeHundredInSinglePrecision)
{
    struct CloseCase
    {
        int width;
        double stored;
        int reopenedWidth, reopenedHeight;
    };

    // 250 / 300 in single precision is 0.8333333134651184, a little too small, so the window comes
    // back one pixel narrower and lower. 360 / 300 becomes 1.2000000476837158, a little too large,
    // and cutting gives 360 again.
    constexpr CloseCase cases[] {
        { 450, 1.5, 450, 945 },
        { 150, 0.5, 150, 315 },
        { 250, 0.8333333134651184, 249, 524 },
        { 360, 1.2000000476837158, 360, 756 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        EditorSession session;
        session.editor->setSize (c.width, c.width * 630 / 300);
        session.editor.reset();
        // The file holds the number as text, to 15 decimals.
        EXPECT_DOUBLE_EQ (static_cast<double> (ScopedSettingsFiles::storedRatio()), c.stored);

        // The same processor and session are kept, so the new editor finds the ratio that was just
        // stored.
        session.editor.reset (session.processor.createEditorIfNeeded());
        EXPECT_EQ (session.editor->getWidth(), c.reopenedWidth);
        EXPECT_EQ (session.editor->getHeight(), c.reopenedHeight);
    }
}
