/*
 * Runs audio, saving and restoring on three threads of their own while the test's thread acts as
 * the message thread with an open editor. Every saved blob is read back and checked for
 * completeness, so a save that mixes with a restore or a preset load shows up as a fault. The
 * processor is prepared, the editor shown and the preset files written before any thread starts.
 * At the end the message loop has to keep running until the other threads have left their loops;
 * only then are they joined and the results read.
 */
#include "presets/PresetBox.h"
#include "processor/StateReader.h"
#include "support/EditorSession.h"
#include "support/RealWindow.h"
#include "support/Signals.h"
#include "support/StateBlobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr juce::uint32 runMs = 3000;

/** What is wrong with a blob that should hold a complete state, or an empty string. */
std::string faultOf (const juce::MemoryBlock& blob)
{
    static const std::set<juce::String> ids { "knob2", "knob3", "knob4", "knob5", "knob6", "knob7", "knob8",
                                              "knob9", "knob10", "filter power", "drive power", "comp power", "os" };
    const auto state = StateReader::read (blob.getData(), blob.getSize());

    if (! state.hasType ("Quorvel"))
        return "no Quorvel tree";

    if (! state.hasProperty ("Current_Selected_Preset") || ! state.hasProperty ("Preset_Has_Been_Modified"))
        return "a preset mark is missing";

    std::set<juce::String> found;
    int numParameters = 0;

    for (const auto& child : state)
        if (child.hasType ("PARAM"))
        {
            ++numParameters;
            found.insert (child["id"].toString());
        }

    // Both checks are needed: 13 children with one id twice leave only 12 distinct ids, and a
    // surplus child with a known id would not change the set.
    if (numParameters != 13 || found != ids)
        return std::to_string (numParameters) + " parameters";

    return {};
}
} // namespace

// A host saves and restores from threads of its own while the audio thread processes, and the message
// thread automates parameters, loads presets and paints the open editor: all at once, for a few
// seconds. Run under the thread sanitizer, any race in our code ends the test.
TEST (HalvaneAudioProcessor, keepsItsStateWholeWhenEveryThreadRunsConcurrently)
{
    EditorSession session;
    auto& processor = session.processor;
    auto& presetManager = processor.getPresetManager();
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    RealWindow window;
    ASSERT_TRUE (window.isOpen());
    auto& editor = *session.editor;
    editor.addToDesktop (0);
    editor.setVisible (true);
    // Painting is part of the load, so the test waits until the editor really shows and has a
    // native window.
    ASSERT_TRUE (RealWindow::waitUntil ([&editor] { return editor.isShowing() && editor.getPeer() != nullptr; }));
    auto* box = findComponent<PresetBox> (editor);
    ASSERT_NE (box, nullptr);

    std::vector<juce::MemoryBlock> blobs;
    for (const auto& named : stateBlobs::realStates())
    {
        blobs.push_back (named.bytes);
        processor.setStateInformation (named.bytes.getData(), static_cast<int> (named.bytes.getSize()));
        // Each restored state is written out as a preset, which gives nextPreset several files to
        // step through.
        presetManager.savePresetToFile (nullptr, presetManager.presetDirectory.getChildFile (juce::String (named.name) + ".rcp"));
    }
    // The box has to list the files again, since they were written after the editor was built.
    box->refreshPresetList();

    std::atomic<bool> running { true };
    // Matches the three threads below; each takes one off as its last act, which tells the final
    // loop when joining cannot block.
    std::atomic<int> numThreadsRunning { 3 };
    std::atomic<int> numSaved { 0 }, numRestored { 0 }, numBlocks { 0 };
    // Needs no lock: only the saving thread touches it while running, and this thread reads it
    // after the join.
    std::vector<std::string> faults;

    std::thread audioThread ([&] {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        signals::Noise noise (1);

        while (running)
        {
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (channel, i, noise.next());

            processor.processBlock (buffer, midi);
            ++numBlocks;
        }

        --numThreadsRunning;
    });

    std::thread savingThread ([&] {
        while (running)
        {
            // The destination already holds 10000 zero bytes, so the save has to deal with a block
            // that is not empty.
            juce::MemoryBlock blob (10000, true);
            processor.getStateInformation (blob);

            // Keeps at most ten faults, so a broken build does not fill memory for three seconds.
            if (auto fault = faultOf (blob); ! fault.empty() && faults.size() < 10)
                faults.push_back (fault);

            ++numSaved;
        }

        --numThreadsRunning;
    });

    std::thread restoringThread ([&] {
        // Goes round the blobs in order, so successive restores carry different states. The vector
        // is not changed once the threads run, so reading it here needs no lock.
        for (std::size_t i = 0; running; ++i)
        {
            const auto& blob = blobs[i % blobs.size()];
            processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
            ++numRestored;
            std::this_thread::yield();
        }

        --numThreadsRunning;
    });

    signals::Noise noise (2);
    const auto& parameters = processor.getParameters();
    const auto end = juce::Time::getMillisecondCounter() + runMs;

    while (juce::Time::getMillisecondCounter() < end)
    {
        // Two of four outcomes automate a parameter, one loads the next preset and one asks for a
        // repaint.
        switch (noise.nextInt() % 4)
        {
            case 0:
            case 1:
            {
                auto* parameter = parameters[static_cast<int> (noise.nextInt() % static_cast<juce::uint32> (parameters.size()))];
                // Maps noise between -1 and 1 onto the normalised range 0 to 1.
                parameter->setValueNotifyingHost (0.5f + 0.5f * noise.next());
                break;
            }
            case 2:
                box->nextPreset();
                break;
            default:
                editor.repaint();
                break;
        }

        // Dispatches messages for a moment; without it repaints and calls posted to this thread
        // would pile up unhandled.
        RealWindow::pump (5);
    }

    // The host threads may be waiting for the message thread: keep it running until they end.
    running = false;
    // Joining straight away could deadlock: a host thread waiting for the message thread would
    // wait for a thread blocked in join.
    while (numThreadsRunning > 0)
        RealWindow::pump (5);

    audioThread.join();
    savingThread.join();
    restoringThread.join();

    // The streamed message is evaluated only when the expectation fails, so front is not called on
    // an empty vector.
    EXPECT_TRUE (faults.empty()) << faults.front();
    // A count of zero would mean that a thread did not finish a single round, and the test had
    // shown nothing about it.
    EXPECT_GT (numSaved.load(), 0);
    EXPECT_GT (numRestored.load(), 0);
    EXPECT_GT (numBlocks.load(), 0);
}
