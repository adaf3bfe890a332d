/*
 * Puts the editor in a real window and works it with the mouse, then checks parameters, files,
 * window size and screen pixels. EditorWindow joins an EditorSession with a RealWindow and
 * translates design coordinates into screen points. Mouse input, menus and repaints arrive through
 * the message loop, so tests act, then pump or wait for a condition before they check. AudioThread
 * feeds blocks to the processor while the message thread handles the window, which lets the last
 * tests check that display and processing run side by side. Reopening replaces the editor, so
 * references to its children end there.
 */
#include "ui/HalvaneAudioProcessorEditor.h"

#include "presets/PresetBox.h"
#include "presets/ProcessorPresetManager.h"
#include "support/EditorSession.h"
#include "support/RealWindow.h"
#include "support/ScopedSettingsFiles.h"
#include "support/Signals.h"
#include "ui/FilmStripComponent.h"
#include "ui/MeterComponent.h"
#include "ui/Retrotogglebutton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** The editor in a real top-level window at the screen's top-left corner, driven by the X server's mouse. */
struct EditorWindow : EditorSession
{
    EditorWindow()
    {
        show();
    }

    // Opens the native window, then waits for it to be showing and for its pixels to come to rest.
    // Without this a click or a grab could come before the window is there.
    void show()
    {
        editor->addToDesktop (0);
        editor->setTopLeftPosition (0, 0);
        editor->setVisible (true);
        RealWindow::waitUntil ([this] { return editor->isShowing() && editor->getPeer() != nullptr; });
        settle();
    }

    // Destroys the editor, which stores its size ratio, then lets the message loop handle what the
    // closing left behind.
    void close()
    {
        editor.reset();
        RealWindow::pump (50);
    }

    // Unlike a session without a window, the new editor must also be put on the desktop, so this
    // goes through close and show. The new window takes its size from the ratio that close stored.
    void reopen()
    {
        close();
        editor.reset (processor.createEditorIfNeeded());
        show();
    }

    /** Waits until the window's pixels stand still. */
    juce::Image settle()
    {
        return x.grabSettled (RealWindow::screenArea (*editor));
    }

    /** The screen pixel of a point of the 300 x 630 design, through the window's current scale. */
    juce::Point<int> at (float designX, float designY) const
    {
        // At a width of 450 the ratio is 1.5, so the design point (280, 15) becomes (420, 22.5) on
        // the editor.
        const auto ratio = static_cast<float> (editor->getWidth()) / 300.0f;
        return RealWindow::screenPoint (*editor, { designX * ratio, designY * ratio });
    }

    juce::Point<int> centreOf (const juce::Component& child) const
    {
        return RealWindow::screenPoint (child, child.getLocalBounds().toFloat().getCentre());
    }

    juce::Component& child (const juce::String& name)
    {
        auto* found = findComponent (*editor, name);
        EXPECT_NE (found, nullptr) << name;
        // The editor stands in for a missing child so that a valid reference can be returned; the
        // expectation above has already failed the test by then.
        return found != nullptr ? *found : *editor;
    }

    PresetBox& presetBox()
    {
        return *findComponent<PresetBox> (*editor);
    }

    juce::ComboBox& oversamplingBox()
    {
        for (auto* c : editor->getChildren())
            if (auto* box = dynamic_cast<juce::ComboBox*> (c); box != nullptr && dynamic_cast<PresetBox*> (box) == nullptr)
                return *box;

        return presetBox();
    }

    // Gives null while no bubble exists. The search starts at the editor, so each call must be
    // made anew as bubbles come and go.
    juce::BubbleComponent* valueBubble()
    {
        return findComponent<juce::BubbleComponent> (*editor);
    }

    juce::var selectedPreset()
    {
        return processor.getValueTreeState().state["Current_Selected_Preset"];
    }

    // As a member it is built after the session base and before the constructor's body, where show
    // already needs it.
    RealWindow x;
};

/** A host announces the rate and block size, then prepares. */
void prepareAsAHostDoes (HalvaneAudioProcessor& processor)
{
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

/** Saves presets through the processor's preset manager, each with its own threshold ("knob6"), then
    goes back to "Default" and reopens the window so that its preset box lists them. */
void writePresets (EditorWindow& window, std::initializer_list<std::pair<const char*, float>> presets)
{
    auto& manager = window.processor.getPresetManager();
    auto thresholdInState = window.processor.getValueTreeState().state.getChildWithProperty ("id", "knob6");

    for (const auto& [path, threshold] : presets)
    {
        window.automate ("knob6", threshold);
        // A parameter change reaches the state tree later, on a timer. The loop waits until both
        // agree, so that parameter and tree hold this preset's threshold when it is saved.
        RealWindow::waitUntil ([&] { return static_cast<float> (thresholdInState["value"]) == window.value ("knob6"); });

        const auto file = window.presetFolder.getChildFile (path);
        // A path such as "Bass/Sub.rcp" names a sub-folder, which has to exist before the file is
        // written.
        file.getParentDirectory().createDirectory();
        manager.savePresetToFile (nullptr, file);
    }

    manager.loadPresetFromFile (window.presetFolder.getChildFile ("Default.rcp"), nullptr);
    window.reopen();
}

/** The item of the open pop-up menu whose accessible title is the given text. */
juce::Component* popupMenuItem (const juce::String& title)
{
    auto& desktop = juce::Desktop::getInstance();

    // With no window open, the index of the last component below would be -1.
    if (desktop.getNumComponents() == 0)
        return nullptr;

    // Searches depth first. The lambda calls itself, so it needs a named std::function that it can
    // capture by reference.
    std::function<juce::Component*(juce::Component&)> find = [&] (juce::Component& parent) -> juce::Component* {
        for (auto* c : parent.getChildren())
        {
            if (auto* handler = c->getAccessibilityHandler(); handler != nullptr && handler->getTitle() == title)
                return c;

            if (auto* found = find (*c))
                return found;
        }

        return nullptr;
    };

    // The menu is a desktop component of its own, opened after the editor's window, so the last
    // one is searched.
    return find (*desktop.getComponent (desktop.getNumComponents() - 1));
}

/** Calls processBlock from a thread of its own, one block per block period, as a host's audio thread does. */
class AudioThread
{
public:
    // The thread starts while the members are being built. It is declared last, so running and
    // blocks are ready before its loop first touches them.
    explicit AudioThread (std::function<void()> processOneBlock)
        : thread ([this, process = std::move (processOneBlock)] {
              // 512 samples at 48000 Hz last 10666.67 microseconds, cut to 10666.
              const auto period = std::chrono::microseconds (static_cast<long long> (1.0e6 * blockSize / sampleRate));
              auto next = std::chrono::steady_clock::now();

              while (running)
              {
                  process();
                  ++blocks;
                  // Deadlines are counted from the previous deadline, not from the current time,
                  // so processing time does not add up as drift. After a late block sleep_until
                  // returns at once and the loop catches up.
                  next += period;
                  std::this_thread::sleep_until (next);
              }
          })
    {
    }

    ~AudioThread()
    {
        // The flag must be cleared before the join, or the loop would never end. The join lets the
        // current block finish, so what the callback refers to must live until then.
        running = false;
        thread.join();
    }

    std::atomic<int> blocks { 0 };

private:
    std::atomic<bool> running { true };
    std::thread thread;
};

/** A stereo block of a 1 kHz sine, continuing from block to block. */
class SineSource
{
public:
    void fill (juce::AudioBuffer<float>& buffer)
    {
        // Computes the wave from its start up to the end of this block and copies just the last
        // 512 samples, which keeps the phase continuous. position stays below 48000: after 47616
        // it goes on at 48128 - 48000 = 128, the same place in the 48-sample period.
        const auto sine = signals::sine (1000.0f, static_cast<float> (sampleRate), static_cast<std::size_t> (position + blockSize), 0.5f);

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (channel, i, sine[static_cast<std::size_t> (position + i)]);

        position = (position + blockSize) % 48000; // 1 kHz at 48 kHz: whole periods every 48 samples
    }

private:
    int position = 0;
};

void saveScreenshot (const juce::Image& image, const juce::String& name)
{
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile ("screenshots");
    folder.createDirectory();
    const auto file = folder.getChildFile (name + ".png");
    // A FileOutputStream adds to the end of an existing file, so a picture from an earlier run has
    // to be deleted first.
    file.deleteFile();

    juce::FileOutputStream stream (file);
    juce::PNGImageFormat().writeImageToStream (image, stream);
}

// Takes the smallest rectangle around both components, since a menu can reach beyond the editor's
// window.
juce::Image grabOfUnion (RealWindow& x, const juce::Component& a, const juce::Component& b)
{
    return x.grabSettled (RealWindow::screenArea (a).getUnion (RealWindow::screenArea (b)));
}
} // namespace

TEST (HalvaneAudioProcessorEditor, dragOfKnob6TurnsTheThresholdWithoutABubble)
{
    EditorWindow window;
    ASSERT_TRUE (window.x.isOpen());
    ASSERT_EQ (window.value ("knob6"), 0.0f);

    const auto from = window.centreOf (window.child ("Knob6"));
    window.x.moveTo (from);
    RealWindow::pump (30);
    window.x.press();

    // Moves up in small steps and pumps after each, so the slider sees a drag and not one jump.
    for (int dy = 4; dy <= 80; dy += 4)
    {
        window.x.moveTo (from.translated (0, -dy));
        RealWindow::pump (10);
    }

    // Checked while the button is still down, because a value bubble belongs to the drag and goes
    // away on release.
    EXPECT_EQ (window.valueBubble(), nullptr);
    window.x.release();

    EXPECT_TRUE (RealWindow::waitUntil ([&] { return window.value ("knob6") > 1.0f; }));
}

TEST (HalvaneAudioProcessorEditor, dragOfASmallKnobShowsItsValueInABubble)
{
    EditorWindow window;
    auto& knob = dynamic_cast<juce::Slider&> (window.child ("Knob3"));
    const auto from = window.centreOf (knob);

    window.x.moveTo (from);
    RealWindow::pump (30);
    window.x.press();

    for (int dy = 3; dy <= 45; dy += 3)
    {
        window.x.moveTo (from.translated (0, -dy));
        RealWindow::pump (10);
    }

    // The bubble is looked up anew on each try, and the null check comes first because it may not
    // exist yet.
    ASSERT_TRUE (RealWindow::waitUntil ([&] { return window.valueBubble() != nullptr && window.valueBubble()->isVisible(); }));
    EXPECT_GT (window.value ("knob3"), 60.0f);
    EXPECT_TRUE (knob.getTextFromValue (knob.getValue()).endsWith (" Hz"));
    saveScreenshot (window.settle(), "editor-value-popup");

    window.x.release();
    EXPECT_TRUE (RealWindow::waitUntil ([&] { return window.valueBubble() == nullptr; }));
}

TEST (HalvaneAudioProcessorEditor, doubleClickReturnsAKnobToItsDefault)
{
    EditorWindow window;
    // Both knobs are moved away from 0 first; otherwise the double click could do nothing and
    // still pass.
    window.automate ("knob7", 40.0f);
    window.automate ("knob9", -12.0f);

    window.x.doubleClick (window.centreOf (window.child ("Knob7")));
    EXPECT_TRUE (RealWindow::waitUntil ([&] { return window.value ("knob7") == 0.0f; }));

    window.x.doubleClick (window.centreOf (window.child ("Knob9")));
    EXPECT_TRUE (RealWindow::waitUntil ([&] { return window.value ("knob9") == 0.0f; }));
}

TEST (HalvaneAudioProcessorEditor, clickOnASwitchFlipsItsParameterInOneGesture)
{
    struct GestureCounter : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override {}
        // The condition picks one of the two counters, and that counter is raised.
        void parameterGestureChanged (int, bool starting) override { ++(starting ? starts : ends); }
        int starts = 0, ends = 0;
    };

    const std::pair<const char*, const char*> switches[] {
        { "Moog Button", "filter power" },
        { "Drive Button", "drive power" },
        { "Comp Button", "comp power" },
    };

    EditorWindow window;

    for (auto width : { 300, 450 })
    {
        window.editor->setSize (width, width * 630 / 300);

        for (const auto& [name, id] : switches)
        {
            SCOPED_TRACE (juce::String (name) + " at " + juce::String (width));
            GestureCounter gestures;
            window.parameter (id).addListener (&gestures);
            // Taken before the click, so the picture after it can be shown to differ.
            const auto before = window.settle();

            // The switch's centre in design coordinates, mapped through the window's scale.
            const auto centre = window.child (name).getBounds().toFloat().getCentre();
            window.x.click (window.at (centre.x, centre.y));
            EXPECT_TRUE (RealWindow::waitUntil ([&] { return window.value (id) == 1.0f; }));
            EXPECT_TRUE (dynamic_cast<juce::Button&> (window.child (name)).getToggleState());
            EXPECT_FALSE (RealWindow::sameImages (before, window.settle())); // the switch shows its other half

            window.x.click (window.at (centre.x, centre.y));
            EXPECT_TRUE (RealWindow::waitUntil ([&] { return window.value (id) == 0.0f; }));

            // Two clicks, on and off, must make two complete gestures. A gesture left open would
            // show as fewer ends than starts.
            EXPECT_EQ (gestures.starts, 2);
            EXPECT_EQ (gestures.ends, 2);
            // The counter lives for one round only, so it must be taken off the parameter before
            // it goes out of scope. The checks above are expectations that do not return early, so
            // this line is reached.
            window.parameter (id).removeListener (&gestures);
        }
    }
}

TEST (HalvaneAudioProcessorEditor, choosing8xSetsOversamplingAndTheLatencyFollows)
{
    EditorWindow window;
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    prepareAsAHostDoes (window.processor);
    buffer.clear();
    // A block is processed before each reading of the latency, here and after the change, so both
    // readings are taken at the same stage.
    window.processor.processBlock (buffer, midi);
    const auto latencyAt1x = window.processor.getLatencySamples();

    auto& box = window.oversamplingBox();
    window.x.click (window.centreOf (box));
    ASSERT_TRUE (RealWindow::waitUntil ([&] { return popupMenuItem ("8x") != nullptr; }));
    RealWindow::pump (300); // the menu ignores a release that follows its opening too closely
    saveScreenshot (grabOfUnion (window.x, *window.editor, *juce::Desktop::getInstance().getComponent (juce::Desktop::getInstance().getNumComponents() - 1)),
                    "editor-oversampling-menu");

    // The item is looked up again right before the click, as the menu owns it and removes it when
    // it closes.
    window.x.click (window.centreOf (*popupMenuItem ("8x")));
    EXPECT_TRUE (RealWindow::waitUntil ([&] { return window.value ("os") == 3.0f; }));
    EXPECT_EQ (box.getText(), "8x");

    window.processor.processBlock (buffer, midi);
    EXPECT_GT (window.processor.getLatencySamples(), latencyAt1x);
}

TEST (HalvaneAudioProcessorEditor, clicksOnTheOverlapsReachTheButtonsInFront)
{
    EditorWindow window;
    const auto folder = window.presetFolder;

    for (auto width : { 450, 300 })
    {
        SCOPED_TRACE (width);
        window.editor->setSize (width, width * 630 / 300);
        // Closing stores 450 / 300 = 1.5 or 300 / 300 = 1, both exact in single precision, so the
        // width survives. In the second round this also writes the deleted A again and goes back
        // from the empty selection to "Default".
        writePresets (window, { { "A.rcp", 10.0f }, { "B.rcp", 20.0f } }); // reopens at the stored size
        ASSERT_EQ (window.editor->getWidth(), width);
        ASSERT_EQ (window.presetBox().getText(), "Default");

        // (280, 15) lies on both arrows; the next button is in front: Default is last, so next wraps to A.
        window.x.click (window.at (280, 15));
        EXPECT_TRUE (RealWindow::waitUntil ([&] { return window.selectedPreset() == "A"; }));
        EXPECT_NEAR (window.value ("knob6"), 10.0f, 1.0e-3f);

        // (70, 15) lies on the preset box's left end; the delete button is in front and deletes A.
        window.x.click (window.at (70, 15));
        EXPECT_TRUE (RealWindow::waitUntil ([&] { return ! folder.getChildFile ("A.rcp").exists(); }));
        // Gives a menu time to open in case the click had reached the preset box, so the check for
        // no menu means something.
        RealWindow::pump (100);
        EXPECT_FALSE (window.presetBox().isPopupActive());
        EXPECT_EQ (window.presetBox().getText(), "");
        EXPECT_EQ (window.selectedPreset(), "");
        EXPECT_TRUE (folder.getChildFile ("B.rcp").existsAsFile());
    }
}

TEST (HalvaneAudioProcessorEditor, clickOnSaveAsksOnceAndSelectsTheNewPreset)
{
    EditorWindow window;
    // The chooser answers the save dialog with this file, so it has to be set before the click.
    window.chooser->fileToSave = window.presetFolder.getChildFile ("Mine.rcp");

    // The save button shows its left half only; its right half lies under the delete button.
    window.x.click (window.at (18, 17));
    ASSERT_TRUE (RealWindow::waitUntil ([&] { return window.presetBox().getText() == "Mine"; }));
    EXPECT_EQ (window.chooser->saveDialogs, 1);
    EXPECT_TRUE (window.presetFolder.getChildFile ("Mine.rcp").existsAsFile());
    EXPECT_TRUE (window.presetFolder.getChildFile ("Default.rcp").existsAsFile());
}

TEST (HalvaneAudioProcessorEditor, nextAndPreviousLoadThePresetsInMenuOrder)
{
    EditorWindow window;
    writePresets (window, { { "Bass/Sub.rcp", 5.0f }, { "Drums.rcp", 15.0f }, { "Vocal.rcp", 25.0f } });
    ASSERT_EQ (window.presetBox().getText(), "Default");

    // Menu order: the sub-menu Bass (Sub), then Default, Drums, Vocal.
    struct Step
    {
        float x;
        const char* preset;
        float threshold;
    };

    // Clicks at x = 280 step forward and at x = 255 backward. Starting from Default, the third
    // step wraps from the last preset, Vocal, to the first, Sub, and the fourth wraps back. The
    // threshold shows that the preset was loaded and not merely selected.
    constexpr Step steps[] {
        { 280.0f, "Drums", 15.0f },
        { 280.0f, "Vocal", 25.0f },
        { 280.0f, "Sub", 5.0f },
        { 255.0f, "Vocal", 25.0f },
        { 255.0f, "Drums", 15.0f },
        { 255.0f, "Default", 0.0f },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.preset);
        window.x.click (window.at (step.x, 15));
        EXPECT_TRUE (RealWindow::waitUntil ([&] { return window.selectedPreset() == step.preset; }));
        EXPECT_NEAR (window.value ("knob6"), step.threshold, 1.0e-3f);
        EXPECT_EQ (window.presetBox().getText(), step.preset);
    }

    // The box loaded them: none of the loads counts as a change of the preset.
    RealWindow::pump (200);
    EXPECT_EQ (window.processor.getValueTreeState().state["Preset_Has_Been_Modified"], juce::var (false));

    window.x.click (window.centreOf (window.presetBox()));
    ASSERT_TRUE (RealWindow::waitUntil ([&] { return popupMenuItem ("Drums") != nullptr; }));
    RealWindow::pump (300);
    saveScreenshot (grabOfUnion (window.x, *window.editor, *juce::Desktop::getInstance().getComponent (juce::Desktop::getInstance().getNumComponents() - 1)),
                    "editor-preset-menu");
    window.x.click (window.at (150, 200)); // a click beside the menu closes it
    EXPECT_TRUE (RealWindow::waitUntil ([&] { return ! window.presetBox().isPopupActive(); }));
}

TEST (HalvaneAudioProcessorEditor, cornerDragStopsAtTheSizeLimitsAndKeepsTheAspect)
{
    EditorWindow window;
    // Worked out anew for each drag, because the corner moves with the size. It aims 4 pixels
    // inside the edge, where the resizer can be grabbed.
    auto corner = [&] {
        const auto size = window.editor->getLocalBounds().toFloat().getBottomRight();
        return RealWindow::screenPoint (*window.editor, size - juce::Point<float> (4.0f, 4.0f));
    };

    // The target is far beyond the largest size, so the window must stop at 1.5 times the design;
    // the next drag does the same for the lower limit of half the design.
    window.x.drag (corner(), { 1500, 1150 });
    EXPECT_TRUE (RealWindow::waitUntil ([&] { return window.editor->getWidth() == 450; }));
    EXPECT_EQ (window.editor->getHeight(), 945);

    window.x.drag (corner(), { 5, 5 });
    EXPECT_TRUE (RealWindow::waitUntil ([&] { return window.editor->getWidth() == 150; }));
    EXPECT_EQ (window.editor->getHeight(), 315);

    // Starting from 150 x 315, the width grows by 123 to 273. The height does not follow the
    // mouse's 40 pixels but the aspect: 273 * 2.1 = 573.3, rounded to 573.
    window.x.drag (corner(), corner() + juce::Point<int> (123, 40));
    RealWindow::pump (100);
    EXPECT_EQ (window.editor->getWidth(), 273);
    EXPECT_EQ (window.editor->getHeight(), juce::roundToInt (273 * 630.0 / 300.0));
}

TEST (HalvaneAudioProcessorEditor, closedAt250WideReopensAt249By524)
{
    EditorWindow window;
    const auto corner = RealWindow::screenPoint (*window.editor, { 296.0f, 626.0f });
    // 50 and 105 pixels keep the 300 : 630 aspect, so the result is exactly 250 x 525. Its ratio
    // is stored a little too small in single precision, and cutting on reopening loses one pixel
    // on each side.
    window.x.drag (corner, corner - juce::Point<int> (50, 105));
    ASSERT_TRUE (RealWindow::waitUntil ([&] { return window.editor->getWidth() == 250; }));
    EXPECT_EQ (window.editor->getHeight(), 525);

    window.reopen();
    EXPECT_EQ (window.editor->getWidth(), 249);
    EXPECT_EQ (window.editor->getHeight(), 524);
}

TEST (HalvaneAudioProcessorEditor, windowShowsExactlyWhatTheEditorPaintsAtEveryScale)
{
    for (auto ratio : { 1.0, 1.5 })
    {
        SCOPED_TRACE (ratio);
        ScopedSettingsFiles outerSettings;
        // Must come before the editor is opened, which reads the ratio once to set its size.
        ScopedSettingsFiles::storeRatio (ratio);

        // Without a scope of its own the session would take the stored ratio away again.
        HalvaneAudioProcessor processor;
        auto editor = openEditor (processor);
        RealWindow x;
        editor->addToDesktop (0);
        editor->setTopLeftPosition (0, 0);
        editor->setVisible (true);
        ASSERT_TRUE (RealWindow::waitUntil ([&] { return editor->isShowing(); }));
        ASSERT_EQ (editor->getWidth(), juce::roundToInt (300 * ratio));

        RealWindow::pump (100);
        const auto grab = x.grabSettled (RealWindow::screenArea (*editor));
        // Painted into a picture directly, without the window system, as the reference for what
        // the screen shows.
        const auto snapshot = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);

        // At a fractional scale the window repaints the needle and meters in regions of their own,
        // whose edges blend one level apart from a paint of the whole.
        EXPECT_LE (RealWindow::largestDifference (grab, snapshot), ratio == 1.0 ? 0 : 1);
        saveScreenshot (grab, ratio == 1.0 ? "editor-1.0" : "editor-1.5");
    }
}

TEST (HalvaneAudioProcessorEditor, needleAndMetersFollowTheAudioWithinASecond)
{
    EditorWindow window;
    window.automate ("knob6", 20.0f); // a threshold of -20 dB: the sine is reduced and the needle swings
    prepareAsAHostDoes (window.processor);

    auto& needle = *findComponent<FilmStripComponent> (*window.editor);
    juce::Array<MeterComponent*> meters;
    for (auto* c : window.editor->getChildren())
        if (auto* meter = dynamic_cast<MeterComponent*> (c))
            meters.add (meter);
    // The meters are found in child order, which the messages below take as input first, then
    // output.
    ASSERT_EQ (meters.size(), 2);

    auto grabAll = [&] {
        return std::array<juce::Image, 3> { window.x.grab (RealWindow::screenArea (needle)),
                                            window.x.grab (RealWindow::screenArea (*meters[0])),
                                            window.x.grab (RealWindow::screenArea (*meters[1])) };
    };

    // The window must be at rest before the silent pictures are taken, so that later differences
    // come from the audio.
    window.settle();
    const auto silent = grabAll();

    SineSource source;
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    // Declared after the buffers and the source, so it is destroyed and joined before they go.
    // While it runs, the test leaves them to the audio thread.
    AudioThread audio ([&] {
        source.fill (buffer);
        window.processor.processBlock (buffer, midi);
    });

    const auto start = juce::Time::getMillisecondCounter();
    std::array<bool, 3> moved {};
    // Each flag stays set once its area has changed, so the three need not differ from silence in
    // the same grab. The wait ends early when all three have moved.
    RealWindow::waitUntil ([&] {
        const auto now = grabAll();
        for (size_t i = 0; i < now.size(); ++i)
            moved[i] = moved[i] || ! RealWindow::sameImages (silent[i], now[i]);
        return moved[0] && moved[1] && moved[2];
    },
                           1000);

    EXPECT_TRUE (moved[0]) << "needle";
    EXPECT_TRUE (moved[1]) << "input meter";
    EXPECT_TRUE (moved[2]) << "output meter";
    // The extra 100 ms leave room for the last round of grabs, which may finish after the limit of
    // 1000.
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 1100u);
    EXPECT_GT (audio.blocks.load(), 0);

    RealWindow::pump (500); // the needle and the RMS columns come to rest on the steady sine
    saveScreenshot (window.settle(), "editor-1.0-with-signal");
}

TEST (HalvaneAudioProcessorEditor, closingAndReopeningLeavesProcessingAndParametersAlone)
{
    // Two processors get the same blocks; only one of them has its window opened and closed.
    EditorWindow window;
    HalvaneAudioProcessor twin;

    // Both processors need the same settings and the same preparation, or their output would
    // differ for reasons that have nothing to do with the window.
    for (auto* p : { &window.processor, &twin })
    {
        auto& tree = p->getValueTreeState();
        // The host call takes a value from 0 to 1, so the threshold of 18 is converted through the
        // parameter's own range.
        tree.getParameter ("knob6")->setValueNotifyingHost (tree.getParameter ("knob6")->convertTo0to1 (18.0f));
        tree.getParameter ("os")->setValueNotifyingHost (tree.getParameter ("os")->convertTo0to1 (1.0f));
        prepareAsAHostDoes (*p);
    }

    auto parameterValues = [] (HalvaneAudioProcessor& p) {
        juce::Array<float> values;
        for (auto* parameter : p.getParameters())
            values.add (parameter->getValue());
        return values;
    };
    const auto valuesBefore = parameterValues (window.processor);

    SineSource source;
    juce::AudioBuffer<float> buffer (2, blockSize), twinBuffer (2, blockSize);
    juce::MidiBuffer midi;
    std::atomic<int> differingBlocks { 0 };
    {
        // The enclosing block ends the thread before the results are compared, so no block is
        // still running by then.
        AudioThread audio ([&] {
            source.fill (buffer);
            // processBlock works in place, so the copy must be made before the first processor
            // changes the buffer.
            twinBuffer.makeCopyOf (buffer, true);
            window.processor.processBlock (buffer, midi);
            twin.processBlock (twinBuffer, midi);

            // Compares the bits, with no tolerance. The break counts a block once even if both
            // channels differ.
            for (int channel = 0; channel < 2; ++channel)
                if (std::memcmp (buffer.getReadPointer (channel), twinBuffer.getReadPointer (channel), sizeof (float) * blockSize) != 0)
                {
                    ++differingBlocks;
                    break;
                }
        });

        for (int i = 0; i < 3; ++i)
        {
            // Blocks keep running during these pauses, so some fall while the window is open, some
            // while it is closed and some during the changes. close and show are called apart to
            // keep the window away for longer than reopen would.
            RealWindow::pump (150);
            window.close();
            RealWindow::pump (150);
            window.editor.reset (window.processor.createEditorIfNeeded());
            window.show();
        }

        RealWindow::pump (150);
        // A low bound that still rules out a pass in which hardly any audio was compared.
        EXPECT_GT (audio.blocks.load(), 20);
    }

    EXPECT_EQ (differingBlocks.load(), 0);
    // These are the parameters' normalised values, taken before the audio started, so a change
    // made by closing or opening the window would show here.
    EXPECT_EQ (parameterValues (window.processor), valuesBefore);
    EXPECT_EQ (window.processor.getLatencySamples(), twin.getLatencySamples());
}
