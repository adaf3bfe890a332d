/*
 * Writes the demo signal to a WAV file, reads it back and compares it with a freshly generated
 * one, then checks two calls that must fail.
 */
#include "host/DemoSignalCommand.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <cstring>
#include <memory>
#include <sstream>

TEST (DemoSignalCommand, writesTheSameStereoSignalBelowFullScaleEveryTime)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("quorvel-demo", "", false);
    ASSERT_TRUE (folder.createDirectory());
    const auto target = folder.getChildFile ("demo.wav");

    std::ostringstream out, err;
    ASSERT_EQ (DemoSignalCommand::run ({ target.getFullPathName() }, out, err), 0) << err.str();

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::FileInputStream (target), true));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->numChannels, 2u);
    EXPECT_EQ (reader->sampleRate, 48000.0);
    juce::AudioBuffer<float> written (2, static_cast<int> (reader->lengthInSamples));
    reader->read (&written, 0, written.getNumSamples(), 0, true, true);
    // Closes the file before the folder is deleted at the end; some systems refuse to delete an
    // open file.
    reader.reset();

    const auto signal = DemoSignalCommand::make (48000.0);
    ASSERT_EQ (written.getNumSamples(), signal.getNumSamples());
    for (int channel = 0; channel < 2; ++channel)
    {
        // Comparing bytes, without a tolerance, needs a file that stores the floats unchanged and
        // a generator that gives the same result on each call.
        EXPECT_EQ (std::memcmp (written.getReadPointer (channel), signal.getReadPointer (channel), sizeof (float) * static_cast<size_t> (signal.getNumSamples())), 0);
        const auto range = signal.findMinMax (channel, 0, signal.getNumSamples());
        EXPECT_LT (juce::jmax (-range.getStart(), range.getEnd()), 1.0f);
        EXPECT_GT (signal.getRMSLevel (channel, 0, signal.getNumSamples()), 0.05f);
    }

    // No path at all is wrong usage (2); a path in a folder that does not exist is a failed write
    // (1).
    EXPECT_EQ (DemoSignalCommand::run ({}, out, err), 2);
    EXPECT_EQ (DemoSignalCommand::run ({ folder.getChildFile ("missing/demo.wav").getFullPathName() }, out, err), 1);
    folder.deleteRecursively();
}
