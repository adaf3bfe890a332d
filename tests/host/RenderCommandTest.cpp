/*
 * Drives the render command end to end: the tests write WAV files into a temporary folder, run the
 * command with options, and read back both the rendered file and the text it printed. The fixture
 * owns the folder and the two text streams, and render() empties the streams before a run, so
 * checks see the latest run alone. Comparisons between rendered files are exact, which relies on
 * the same settings giving the same samples each time.
 */
#include "host/RenderCommand.h"
#include "processor/HalvaneAudioProcessor.h"
#include "support/Signals.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_dsp/juce_dsp.h>

#include <memory>
#include <sstream>

namespace
{
struct Audio
{
    juce::AudioBuffer<float> buffer;
    double sampleRate = 0;
};

/** A fresh folder for each test's files, removed afterwards. */
class RenderCommandFolder : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("quorvel-render", "", false);
        ASSERT_TRUE (folder.createDirectory());
    }

    void TearDown() override { folder.deleteRecursively(); }

    juce::File file (const char* name) const { return folder.getChildFile (name); }

    juce::File writeWav (const char* name, const juce::AudioBuffer<float>& buffer, double sampleRate, int bits = 32) const
    {
        const auto target = file (name);
        // FileOutputStream appends to an existing file, so an old one has to go first; one test
        // writes "in.wav" three times.
        target.deleteFile();
        juce::WavAudioFormat wav;
        auto stream = std::make_unique<juce::FileOutputStream> (target);
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate, static_cast<unsigned int> (buffer.getNumChannels()), bits, {}, 0));
        // The writer owns the stream from here on; without the release it would be deleted twice.
        stream.release();
        writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
        // The writer is destroyed on return, which completes the WAV header and closes the file
        // before a caller reads it.
        return target;
    }

    static Audio readWav (const juce::File& source)
    {
        juce::WavAudioFormat wav;
        // The flag true makes the format delete the stream if it cannot open the file; on success
        // the reader owns it.
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::FileInputStream (source), true));
        if (reader == nullptr)
            return {};
        Audio audio { juce::AudioBuffer<float> (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples)), reader->sampleRate };
        reader->read (&audio.buffer, 0, audio.buffer.getNumSamples(), 0, true, true);
        return audio;
    }

    /** Runs the command with the folder's files for IN and OUT. */
    int render (const char* in, const char* out, juce::StringArray options = {})
    {
        // The two paths go in front of the options, input before output, as the command expects
        // them.
        options.insert (0, file (in).getFullPathName());
        options.insert (1, file (out).getFullPathName());
        output.str ({});
        errors.str ({});
        return RenderCommand::run (options, output, errors);
    }

    juce::AudioBuffer<float> noise (int numChannels, int length) const
    {
        juce::AudioBuffer<float> buffer (numChannels, length);
        for (int channel = 0; channel < numChannels; ++channel)
        {
            // Seeds 7 and 8 give left and right different noise, so swapped or merged channels
            // show up, while repeated calls give the same samples.
            const auto samples = signals::noise (static_cast<std::size_t> (length), 7u + static_cast<std::uint32_t> (channel), 0.5f);
            buffer.copyFrom (channel, 0, samples.data(), length);
        }
        return buffer;
    }

    juce::File folder;
    std::ostringstream output, errors;
};

bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // The sizes are compared first, so the loops below never read past the end of the shorter
    // buffer.
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (a.getSample (channel, i) != b.getSample (channel, i))
                return false;
    return true;
}

struct FileCase
{
    int numChannels;
    double sampleRate;
    int bits;
};
constexpr FileCase fileCases[] { { 1, 22050.0, 16 }, { 2, 44100.0, 24 }, { 2, 96000.0, 32 } };
} // namespace

TEST_F (RenderCommandFolder, rendersMonoAndStereoFilesOfAnyRateToTheSameLength)
{
    // The factor is an exponent: 2 stands for 2^2 = 4 times, matching "os=4x" below. The cast
    // drops any fraction of a sample, and the summary must print that whole number.
    const auto latency = static_cast<int> (juce::dsp::Oversampling<float> (1, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false).getLatencyInSamples());

    for (auto c : fileCases)
    {
        SCOPED_TRACE (c.sampleRate);
        // Gives 6615, 13230 and 28800 samples. In blocks of 100 the first two end on a short
        // block, of 15 and 30 samples, which must not change the length.
        const auto length = static_cast<int> (0.3 * c.sampleRate);
        writeWav ("in.wav", noise (c.numChannels, length), c.sampleRate, c.bits);

        ASSERT_EQ (render ("in.wav", "out.wav", { "--set", "os=4x", "--set", "knob6=20", "--block", "100" }), 0) << errors.str();

        const auto rendered = readWav (file ("out.wav"));
        EXPECT_EQ (rendered.buffer.getNumChannels(), c.numChannels);
        EXPECT_EQ (rendered.buffer.getNumSamples(), length);
        EXPECT_EQ (rendered.sampleRate, c.sampleRate);

        const auto summary = output.str();
        EXPECT_NE (summary.find ("latency: " + std::to_string (latency) + " samples"), std::string::npos) << summary;
        EXPECT_NE (summary.find ("input:"), std::string::npos);
        EXPECT_NE (summary.find ("output: peak"), std::string::npos);
        EXPECT_NE (summary.find ("largest gain reduction:"), std::string::npos);
        EXPECT_EQ (summary.find ("largest gain reduction: 0.0 dB"), std::string::npos) << "a threshold of -20 dB reduces 0.5 noise";
    }
}

TEST_F (RenderCommandFolder, outputIsAlignedWithTheInput)
{
    constexpr double sampleRate = 48000.0;
    // A smooth click, 64 samples wide with its peak at 3000: slow enough for every oversampling
    // filter to pass it with the delay they report.
    juce::AudioBuffer<float> click (1, 6000);
    click.clear();
    // A raised cosine: 0.5 at the centre, 0.25 at 16 samples to either side and 0 at 32, so it
    // joins the silence without a step.
    for (int i = -32; i <= 32; ++i)
        click.setSample (0, 3000 + i, 0.25f * (1.0f + std::cos (juce::MathConstants<float>::pi * static_cast<float> (i) / 32.0f)));
    writeWav ("click.wav", click, sampleRate);

    // The dry share alone: at "1x" the input itself once the first block's fade-in is over, at
    // "8x" the same click through the oversampling filters, in the same place.
    ASSERT_EQ (render ("click.wav", "1x.wav", { "--set", "knob7=100" }), 0) << errors.str();
    EXPECT_TRUE (sameSamples (readWav (file ("1x.wav")).buffer, click));

    ASSERT_EQ (render ("click.wav", "8x.wav", { "--set", "knob7=100", "--set", "os=8x" }), 0) << errors.str();
    const auto oversampled = readWav (file ("8x.wav")).buffer;
    // Starts from sample 0 and moves on only to a strictly louder one, so the first of several
    // equal peaks wins.
    auto loudest = 0;
    for (int i = 0; i < oversampled.getNumSamples(); ++i)
        if (std::abs (oversampled.getSample (0, i)) > std::abs (oversampled.getSample (0, loudest)))
            loudest = i;
    // The oversampled click may sit one sample off; an uncompensated filter delay larger than that
    // would fail.
    EXPECT_NEAR (loudest, 3000, 1);
}

TEST_F (RenderCommandFolder, takesParametersByIdOrNameAndFromPresets)
{
    writeWav ("in.wav", noise (2, 12000), 48000.0);

    ASSERT_EQ (render ("in.wav", "default.wav"), 0) << errors.str();
    ASSERT_EQ (render ("in.wav", "byId.wav", { "--set", "knob6=20", "--set", "filter power=on", "--set", "os=2x" }), 0) << errors.str();
    // Same settings as above by display name: case is ignored, and the single blank in "sidechain
    // on/off" matches the two blanks in the parameter's real name.
    ASSERT_EQ (render ("in.wav", "byName.wav", { "--set", "THRESHOLD=20", "--set", "sidechain on/off=ON", "--set", "OverSampling=2X" }), 0) << errors.str();

    // A preset holds what the host stores; the --set values come after it.
    {
        HalvaneAudioProcessor processor;
        auto& tree = processor.getValueTreeState();
        // setValueNotifyingHost takes 0 to 1, so the value in the parameter's own units is
        // converted first.
        tree.getParameter ("knob6")->setValueNotifyingHost (tree.getParameter ("knob6")->convertTo0to1 (20.0f));
        tree.getParameter ("filter power")->setValueNotifyingHost (1.0f);
        tree.getParameter ("knob10")->setValueNotifyingHost (tree.getParameter ("knob10")->convertTo0to1 (-12.0f));
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        ASSERT_TRUE (file ("preset.rcp").replaceWithData (state.getData(), state.getSize()));
    }
    // The preset sets knob10 to -12 and the option sets it back to 0. A match with byId.wav, which
    // leaves knob10 at its default, shows that the option wins.
    ASSERT_EQ (render ("in.wav", "byPreset.wav", { "--preset", file ("preset.rcp").getFullPathName(), "--set", "os=2x", "--set", "knob10=0" }), 0) << errors.str();

    const auto byId = readWav (file ("byId.wav")).buffer;
    // Checked first, because the equalities below would prove little if the settings made no
    // audible difference.
    EXPECT_FALSE (sameSamples (byId, readWav (file ("default.wav")).buffer));
    EXPECT_TRUE (sameSamples (byId, readWav (file ("byName.wav")).buffer));
    EXPECT_TRUE (sameSamples (byId, readWav (file ("byPreset.wav")).buffer));
}

TEST_F (RenderCommandFolder, showsProgressOnLongFiles)
{
    constexpr double sampleRate = 8000.0;
    // 31 seconds at 8000 Hz are 248000 samples, enough for progress to be shown; the second file
    // lasts one second and must print nothing on the error stream.
    writeWav ("long.wav", noise (1, static_cast<int> (31.0 * sampleRate)), sampleRate, 16);
    ASSERT_EQ (render ("long.wav", "out.wav", { "--block", "4096" }), 0) << errors.str();
    EXPECT_NE (errors.str().find ("rendering 100%"), std::string::npos) << errors.str();

    writeWav ("short.wav", noise (1, 8000), sampleRate, 16);
    ASSERT_EQ (render ("short.wav", "out.wav"), 0) << errors.str();
    EXPECT_EQ (errors.str(), "");
}

// A failing call with its exit code and a part of the message: 1 when a file, parameter or value
// cannot be used, 2 when an option is unknown, incomplete or has a bad block size.
struct BadInputCase
{
    const char* input;
    std::vector<const char*> options;
    int exitCode;
    const char* message;
};

TEST_F (RenderCommandFolder, badInputFailsWithAMessageAndWritesNothing)
{
    writeWav ("in.wav", noise (2, 4800), 48000.0);
    writeWav ("surround.wav", noise (3, 4800), 48000.0);
    ASSERT_TRUE (file ("text.wav").replaceWithText ("not audio"));
    ASSERT_TRUE (file ("text.rcp").replaceWithText ("not a preset"));

    const BadInputCase cases[] {
        { "missing.wav", {}, 1, "no such file" },
        { "text.wav", {}, 1, "is not a WAV file" },
        { "surround.wav", {}, 1, "mono or stereo" },
        { "in.wav", { "--set", "knob1=3" }, 1, "unknown parameter 'knob1'; the parameters are: knob2 (Sidechain Gain), knob3 (Sidechain Freq)" },
        { "in.wav", { "--set", "Threshold=40" }, 1, "value 40 is out of range for \"knob6\" (Threshold): 0 to 30" },
        { "in.wav", { "--set", "knob9=loud" }, 1, "takes a number from -48 to 24" },
        { "in.wav", { "--set", "drive power=maybe" }, 1, "give on or off" },
        { "in.wav", { "--set", "os=3x" }, 1, "takes one of 1x, 2x, 4x, 8x" },
        { "in.wav", { "--preset", "none.rcp" }, 1, "no such file" },
        { "in.wav", { "--preset", "text.rcp" }, 1, "is not a Quorvel preset" },
        { "in.wav", { "--block", "0" }, 2, "bad block size '0'" },
        { "in.wav", { "--block", "64k" }, 2, "bad block size" },
        { "in.wav", { "--block", "20000" }, 2, "from 1 to 16384" },
        { "in.wav", { "--set", "knob6" }, 2, "write it as ID=VALUE" },
        { "in.wav", { "--gain", "3" }, 2, "unknown option '--gain'" },
    };

    for (const auto& c : cases)
    {
        juce::StringArray options;
        // Preset names become full paths into the test's folder; a bare name would be looked up
        // elsewhere. Options without such a name pass through unchanged.
        for (const auto* option : c.options)
            options.add (juce::String (option).replace ("none.rcp", file ("none.rcp").getFullPathName()).replace ("text.rcp", file ("text.rcp").getFullPathName()));
        SCOPED_TRACE (c.input + juce::String (" ") + options.joinIntoString (" "));

        EXPECT_EQ (render (c.input, "out.wav", options), c.exitCode);
        EXPECT_NE (errors.str().find (c.message), std::string::npos) << errors.str();
        EXPECT_EQ (output.str(), "");
        // The four files are in.wav, surround.wav, text.wav and text.rcp, written above.
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 4) << "no output file, and no temporary one left behind";
    }

    // The calls below bypass render(), so the streams are emptied by hand.
    output.str ({});
    errors.str ({});
    EXPECT_EQ (RenderCommand::run ({ file ("in.wav").getFullPathName(), folder.getChildFile ("no/such/folder/out.wav").getFullPathName() }, output, errors), 1);
    EXPECT_NE (errors.str().find ("its folder does not exist"), std::string::npos) << errors.str();
    // An input without an output path is wrong usage, hence 2.
    EXPECT_EQ (RenderCommand::run ({ file ("in.wav").getFullPathName() }, output, errors), 2);
}
