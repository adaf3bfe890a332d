/*
 * Builds a four-second stereo test signal in memory and writes it to a WAV file. The helpers add
 * their sounds to a cleared buffer, so overlapping hits sum, and each cuts its length at the
 * buffer's end. One generator with a fixed seed serves the snares in turn, so calls at the same
 * rate give the same samples. The file is written under a temporary name and swapped in at the
 * end, so a failed write leaves an existing target as it was.
 */
#include "host/DemoSignalCommand.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <memory>

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

/** A kick: a sine falling from 150 Hz to 50 Hz under a fast exponential decay. */
void addKick (juce::AudioBuffer<float>& buffer, double sampleRate, int start, float level)
{
    // At 48 kHz 19200 samples, by which time the decay is down to exp (-5), about 0.7 percent. A
    // start past the end gives a negative length, which skips the loop.
    const auto length = juce::jmin (static_cast<int> (0.4 * sampleRate), buffer.getNumSamples() - start);
    double phase = 0;
    for (int i = 0; i < length; ++i)
    {
        const auto t = i / sampleRate;
        const auto frequency = 50.0 + 100.0 * std::exp (-t / 0.03);
        // The phase is summed step by step because the frequency changes; sin (twoPi * frequency *
        // t) would sweep at the wrong pitch.
        phase += twoPi * frequency / sampleRate;
        const auto sample = static_cast<float> (level * std::exp (-t / 0.08) * std::sin (phase));
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            buffer.addSample (channel, start + i, sample);
    }
}

/** A snare: seeded noise over a short tone, a little to the right. */
void addSnare (juce::AudioBuffer<float>& buffer, double sampleRate, int start, float level, juce::Random& random)
{
    const auto length = juce::jmin (static_cast<int> (0.25 * sampleRate), buffer.getNumSamples() - start);
    for (int i = 0; i < length; ++i)
    {
        const auto t = i / sampleRate;
        // One draw per sample, so a change in length or order alters the noise of later snares
        // too.
        const auto noise = 2.0f * random.nextFloat() - 1.0f;
        const auto tone = static_cast<float> (std::sin (twoPi * 190.0 * t));
        const auto sample = level * static_cast<float> (std::exp (-t / 0.05)) * (0.7f * noise + 0.3f * tone);
        buffer.addSample (0, start + i, 0.8f * sample);
        if (buffer.getNumChannels() > 1)
            buffer.addSample (1, start + i, sample);
    }
}

/** A tone burst of 440 Hz with 5 ms fades, a little to the left. */
void addToneBurst (juce::AudioBuffer<float>& buffer, double sampleRate, int start, int length, float level)
{
    length = juce::jmin (length, buffer.getNumSamples() - start);
    const auto fade = static_cast<int> (0.005 * sampleRate);
    for (int i = 0; i < length; ++i)
    {
        // At 48 kHz the fade is 240 samples: sample 0 has 0, sample 120 has 0.5, and the end
        // mirrors this. The fade must not round down to 0 samples.
        const auto envelope = static_cast<float> (juce::jmin (1.0, juce::jmin (i, length - 1 - i) / static_cast<double> (fade)));
        const auto sample = level * envelope * static_cast<float> (std::sin (twoPi * 440.0 * i / sampleRate));
        buffer.addSample (0, start + i, sample);
        if (buffer.getNumChannels() > 1)
            buffer.addSample (1, start + i, 0.8f * sample);
    }
}

int usageFailure (std::ostream& err, const juce::String& message)
{
    err << "quorvel demo-signal: " << message << "\nRun 'quorvel demo-signal --help' for its usage.\n";
    return 2;
}
} // namespace

juce::AudioBuffer<float> DemoSignalCommand::make (double rate)
{
    juce::AudioBuffer<float> buffer (2, static_cast<int> (4.0 * rate));
    buffer.clear();
    juce::Random random (20240611);

    // Two seconds of a beat whose hits change level, then bursts from quiet to loud and back.
    const auto beat = static_cast<int> (0.25 * rate);
    constexpr float kickLevels[] { 0.7f, 0.3f, 0.5f, 0.18f };
    // Each step lasts half a second, with the snare one beat after the kick: at 48 kHz step 7
    // starts at sample 168000 and its snare fills the last 12000 of 192000.
    for (int step = 0; step < 8; ++step)
    {
        addKick (buffer, rate, 2 * step * beat, kickLevels[step % 4]);
        addSnare (buffer, rate, (2 * step + 1) * beat, step % 2 == 0 ? 0.4f : 0.2f, random);
    }

    constexpr float burstDb[] { -30.0f, -18.0f, -6.0f, -12.0f };
    const auto burst = static_cast<int> (0.3 * rate);
    const auto period = static_cast<int> (0.5 * rate);
    // Starts at 2.0, 2.5, 3.0 and 3.5 s, added to the hits already there; -6 dB is a factor of
    // about 0.5.
    for (int i = 0; i < 4; ++i)
        addToneBurst (buffer, rate, static_cast<int> (2.0 * rate) + i * period, burst, juce::Decibels::decibelsToGain (burstDb[i]));

    return buffer;
}

int DemoSignalCommand::run (const juce::StringArray& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h"))
    {
        out << "usage: quorvel demo-signal OUT.wav\n"
            << "  " << summary << " (stereo, 48 kHz, 32-bit float)\n";
        return 0;
    }
    if (arguments.size() != 1)
        return usageFailure (err, arguments.isEmpty() ? "give the WAV file to write" : "unexpected argument '" + arguments[1] + "'");
    // A file name that starts with a dash has to be given with its folder, as in ./-a.wav.
    if (arguments[0].startsWith ("-"))
        return usageFailure (err, "unknown option '" + arguments[0] + "'");

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (arguments[0]);
    // Trouble with the file returns 1, distinct from the 2 for a bad command line.
    if (file.isDirectory() || ! file.getParentDirectory().isDirectory())
    {
        err << "quorvel demo-signal: cannot write '" << arguments[0] << "': " << (file.isDirectory() ? "it is a folder" : "its folder does not exist") << "\n";
        return 1;
    }

    const auto signal = make (sampleRate);
    juce::TemporaryFile temporary (file);
    {
        // The inner block ends the writer's life before the swap: its destructor completes the WAV
        // header and closes the stream.
        auto stream = std::make_unique<juce::FileOutputStream> (temporary.getFile());
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer;
        if (! stream->failedToOpen())
            writer.reset (wav.createWriterFor (stream.get(), sampleRate, 2, 32, {}, 0));
        if (writer == nullptr || ! writer->writeFromAudioSampleBuffer (signal, 0, signal.getNumSamples()))
        {
            if (writer != nullptr)
                stream.release(); // owned and deleted by the writer
            err << "quorvel demo-signal: cannot write '" << arguments[0] << "'\n";
            return 1;
        }
        // The writer has owned the stream since its creation, so keeping it here as well would
        // delete it twice.
        stream.release();
    }

    if (! temporary.overwriteTargetFileWithTemporary())
    {
        err << "quorvel demo-signal: cannot write '" << arguments[0] << "'\n";
        return 1;
    }

    out << "wrote " << arguments[0] << ": " << signal.getNumSamples() / sampleRate << " s, stereo, " << sampleRate << " Hz\n";
    return 0;
}
