#include "host/RenderCommand.h"

#include "host/HostedInstance.h"
#include "processor/HalvaneAudioProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace
{
constexpr int badInput = 1;
constexpr int usageError = 2;

// Files longer than this show their progress while they render.
constexpr double progressAfterSeconds = 30.0;

struct Options
{
    juce::String inputPath, outputPath, presetPath;
    std::vector<std::pair<juce::String, juce::String>> settings; // ID, VALUE in command-line order
    int blockSize = RenderCommand::defaultBlockSize;
};

void printUsage (std::ostream& stream)
{
    stream << "usage: quorvel render IN.wav OUT.wav [--set ID=VALUE ...] [--preset FILE.rcp] [--block N]\n"
           << "  " << RenderCommand::summary << ", as a host with delay compensation plays it\n"
           << "  --set ID=VALUE    a parameter by id or name, case-insensitive (\"knob6=20\", \"Threshold=20\"),\n"
           << "                    in its own units; on/off for switches, 1x, 2x, 4x or 8x for \"os\"\n"
           << "  --preset FILE     a \".rcp\" preset, applied before the --set values\n"
           << "  --block N         host block size, 1 to " << RenderCommand::maximumBlockSize << " samples (default "
           << RenderCommand::defaultBlockSize << ")\n"
           << "The output is a 32-bit float WAV file, as long as the input and aligned with it.\n";
}

std::ostream& fail (std::ostream& err)
{
    return err << "quorvel render: ";
}

int usageFailure (std::ostream& err, const juce::String& message)
{
    fail (err) << message << "\nRun 'quorvel render --help' for its usage.\n";
    return usageError;
}

std::optional<int> parseBlockSize (const juce::String& text)
{
    if (text.isEmpty() || text.length() > 6 || ! text.containsOnly ("0123456789"))
        return std::nullopt;

    const auto value = text.getIntValue();
    if (value < 1 || value > RenderCommand::maximumBlockSize)
        return std::nullopt;
    return value;
}

/** Returns a usage error code, 0 for --help, or -1 to go on with the parsed options. */
int parseArguments (const juce::StringArray& arguments, Options& options, std::ostream& out, std::ostream& err)
{
    juce::StringArray positional;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];
        const auto hasValue = i + 1 < arguments.size();

        if (argument == "--help" || argument == "-h")
        {
            printUsage (out);
            return 0;
        }

        if (argument == "--set" || argument == "--preset" || argument == "--block")
        {
            if (! hasValue)
                return usageFailure (err, argument + " needs a value");

            const auto& value = arguments[++i];
            if (argument == "--preset")
            {
                options.presetPath = value;
            }
            else if (argument == "--block")
            {
                const auto blockSize = parseBlockSize (value);
                if (! blockSize)
                    return usageFailure (err, "bad block size '" + value + "': give a whole number of samples from 1 to " + juce::String (RenderCommand::maximumBlockSize));
                options.blockSize = *blockSize;
            }
            else
            {
                const auto id = value.upToFirstOccurrenceOf ("=", false, false).trim();
                if (! value.contains ("=") || id.isEmpty())
                    return usageFailure (err, "bad setting '" + value + "': write it as ID=VALUE");
                options.settings.emplace_back (id, value.fromFirstOccurrenceOf ("=", false, false).trim());
            }
            continue;
        }

        if (argument.startsWith ("-") && argument.length() > 1)
            return usageFailure (err, "unknown option '" + argument + "'");

        positional.add (argument);
    }

    if (positional.size() != 2)
        return usageFailure (err, positional.size() < 2 ? "give an input and an output WAV file" : "unexpected argument '" + positional[2] + "'");

    options.inputPath = positional[0];
    options.outputPath = positional[1];
    return -1;
}

juce::File fileFor (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

/** Names compare without case and with runs of blanks taken as one. */
juce::String comparable (const juce::String& text)
{
    juce::String result;
    for (const auto& word : juce::StringArray::fromTokens (text.toLowerCase(), " \t", ""))
        if (word.isNotEmpty())
            result << (result.isEmpty() ? "" : " ") << word;
    return result;
}

juce::RangedAudioParameter* findParameter (juce::AudioProcessor& processor, const juce::String& idOrName)
{
    const auto wanted = comparable (idOrName);
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (comparable (ranged->getParameterID()) == wanted || comparable (ranged->getName (1024)) == wanted)
                return ranged;
    return nullptr;
}

juce::String describeParameters (juce::AudioProcessor& processor)
{
    juce::StringArray names;
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            names.add (ranged->getParameterID() + " (" + ranged->getName (1024) + ")");
    return names.joinIntoString (", ");
}

std::optional<float> parseNumber (const juce::String& text)
{
    const auto digits = text.trim().toStdString();
    if (digits.empty())
        return std::nullopt;

    char* end = nullptr;
    const auto value = std::strtod (digits.c_str(), &end);
    if (end != digits.c_str() + digits.size() || ! std::isfinite (value))
        return std::nullopt;
    return static_cast<float> (value);
}

/** The normalised value for VALUE in the parameter's own units, or a message why there is none. */
std::variant<float, juce::String> normalisedValueFor (juce::RangedAudioParameter& parameter, const juce::String& value)
{
    const auto what = "\"" + parameter.getParameterID() + "\" (" + parameter.getName (1024) + ")";

    if (dynamic_cast<juce::AudioParameterBool*> (&parameter) != nullptr)
    {
        if (value.equalsIgnoreCase ("on"))
            return 1.0f;
        if (value.equalsIgnoreCase ("off"))
            return 0.0f;
        return what + " is a switch: give on or off, not '" + value + "'";
    }

    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameter))
    {
        for (int index = 0; index < choice->choices.size(); ++index)
            if (choice->choices[index].equalsIgnoreCase (value))
                return parameter.convertTo0to1 (static_cast<float> (index));
        return what + " takes one of " + choice->choices.joinIntoString (", ") + ", not '" + value + "'";
    }

    const auto& range = parameter.getNormalisableRange();
    const auto rangeText = juce::String (range.start) + " to " + juce::String (range.end);
    const auto number = parseNumber (value);
    if (! number)
        return what + " takes a number from " + rangeText + ", not '" + value + "'";
    if (*number < range.start || *number > range.end)
        return "value " + value + " is out of range for " + what + ": " + rangeText;
    return parameter.convertTo0to1 (*number);
}

/** Peak and RMS over every sample of every channel. */
class LevelMeter
{
public:
    void add (const juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
    {
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        {
            const auto* samples = buffer.getReadPointer (channel, startSample);
            for (int i = 0; i < numSamples; ++i)
            {
                const auto magnitude = std::abs (samples[i]);
                peak = std::max (peak, magnitude);
                sumOfSquares += static_cast<double> (samples[i]) * samples[i];
            }
        }
        count += static_cast<double> (buffer.getNumChannels()) * numSamples;
    }

    juce::String describe() const
    {
        const auto rms = count > 0 ? std::sqrt (sumOfSquares / count) : 0.0;
        return "peak " + dbfs (peak) + ", RMS " + dbfs (rms);
    }

private:
    static juce::String dbfs (double level)
    {
        return level > 0 ? juce::String (20.0 * std::log10 (level), 1) + " dBFS" : juce::String ("-inf dBFS");
    }

    float peak = 0;
    double sumOfSquares = 0, count = 0;
};

juce::String secondsText (juce::int64 samples, double sampleRate)
{
    return juce::String (static_cast<double> (samples) / sampleRate, 2) + " s";
}
} // namespace

int RenderCommand::run (const juce::StringArray& arguments, std::ostream& out, std::ostream& err)
{
    Options options;
    if (const auto result = parseArguments (arguments, options, out, err); result >= 0)
        return result;

    // Input: everything is checked before anything is written.
    const auto inputFile = fileFor (options.inputPath);
    if (inputFile.isDirectory() || ! inputFile.existsAsFile())
    {
        fail (err) << "cannot read '" << options.inputPath << "': " << (inputFile.isDirectory() ? "it is a folder" : "no such file") << "\n";
        return badInput;
    }

    auto inputStream = std::make_unique<juce::FileInputStream> (inputFile);
    if (inputStream->failedToOpen())
    {
        fail (err) << "cannot read '" << options.inputPath << "': " << inputStream->getStatus().getErrorMessage() << "\n";
        return badInput;
    }

    juce::WavAudioFormat wavFormat;
    std::unique_ptr<juce::AudioFormatReader> reader (wavFormat.createReaderFor (inputStream.release(), true));
    if (reader == nullptr)
    {
        fail (err) << "'" << options.inputPath << "' is not a WAV file\n";
        return badInput;
    }

    const auto numChannels = static_cast<int> (reader->numChannels);
    const auto sampleRate = reader->sampleRate;
    const auto length = reader->lengthInSamples;
    if (numChannels < 1 || numChannels > 2)
    {
        fail (err) << "'" << options.inputPath << "' has " << numChannels << " channels: the effect takes mono or stereo\n";
        return badInput;
    }
    if (! (sampleRate > 0))
    {
        fail (err) << "'" << options.inputPath << "' has no valid sample rate\n";
        return badInput;
    }

    HostedInstance instance;
    auto& processor = instance.getProcessor();

    const auto channelSet = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (channelSet);
    layout.outputBuses.add (channelSet);
    if (! processor.setBusesLayout (layout))
    {
        fail (err) << "the effect does not take " << channelSet.getDescription() << "\n";
        return badInput;
    }

    if (options.presetPath.isNotEmpty())
    {
        const auto presetFile = fileFor (options.presetPath);
        juce::MemoryBlock preset;
        if (presetFile.isDirectory() || ! presetFile.loadFileAsData (preset))
        {
            fail (err) << "cannot read preset '" << options.presetPath << "': " << (presetFile.existsAsFile() ? "it cannot be opened" : "no such file") << "\n";
            return badInput;
        }

        const auto tree = juce::ValueTree::readFromData (preset.getData(), preset.getSize());
        if (! tree.isValid() || ! tree.hasType ("Quorvel"))
        {
            fail (err) << "'" << options.presetPath << "' is not a Quorvel preset\n";
            return badInput;
        }
        instance.setChunk (HostedInstance::chunkIdentifier, preset.getData(), static_cast<int> (preset.getSize()));
    }

    for (const auto& [id, value] : options.settings)
    {
        auto* parameter = findParameter (processor, id);
        if (parameter == nullptr)
        {
            fail (err) << "unknown parameter '" << id << "'; the parameters are: " << describeParameters (processor) << "\n";
            return badInput;
        }

        const auto normalised = normalisedValueFor (*parameter, value);
        if (const auto* message = std::get_if<juce::String> (&normalised))
        {
            fail (err) << *message << "\n";
            return badInput;
        }
        parameter->setValueNotifyingHost (std::get<float> (normalised));
    }

    // Output: into a temporary file beside the target, which replaces the target only at the end.
    const auto outputFile = fileFor (options.outputPath);
    if (outputFile.isDirectory() || ! outputFile.getParentDirectory().isDirectory())
    {
        fail (err) << "cannot write '" << options.outputPath << "': " << (outputFile.isDirectory() ? "it is a folder" : "its folder does not exist") << "\n";
        return badInput;
    }

    juce::TemporaryFile temporary (outputFile);
    std::unique_ptr<juce::AudioFormatWriter> writer;
    {
        auto outputStream = std::make_unique<juce::FileOutputStream> (temporary.getFile());
        if (outputStream->failedToOpen())
        {
            fail (err) << "cannot write '" << options.outputPath << "': " << outputStream->getStatus().getErrorMessage() << "\n";
            return badInput;
        }
        writer.reset (wavFormat.createWriterFor (outputStream.get(), sampleRate, static_cast<unsigned int> (numChannels), 32, {}, 0));
        if (writer == nullptr)
        {
            fail (err) << "cannot write '" << options.outputPath << "' as a WAV file at " << sampleRate << " Hz\n";
            return badInput;
        }
        outputStream.release(); // now owned by the writer
    }

    // Render as a host does: prepare, blocks, release. The latency's worth of silence after the end
    // brings the last input samples out, and the first latency samples out are dropped.
    const auto blockSize = options.blockSize;
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
    const auto latency = static_cast<juce::int64> (processor.getLatencySamples());
    auto* compressor = dynamic_cast<HalvaneAudioProcessor*> (&processor);

    juce::AudioBuffer<float> block (numChannels, blockSize);
    juce::MidiBuffer midi;
    LevelMeter inputLevels, outputLevels;
    float largestReductionDb = 0;
    const auto total = length + latency;
    const auto showProgress = static_cast<double> (length) > progressAfterSeconds * sampleRate;
    int shownPercent = -1;
    auto written = true;

    for (juce::int64 position = 0; position < total; position += blockSize)
    {
        const auto numSamples = static_cast<int> (std::min<juce::int64> (blockSize, total - position));
        block.setSize (numChannels, numSamples, false, false, true);
        block.clear();

        const auto numInput = static_cast<int> (std::clamp<juce::int64> (length - position, 0, numSamples));
        if (numInput > 0)
        {
            reader->read (&block, 0, numInput, position, true, numChannels > 1);
            inputLevels.add (block, 0, numInput);
        }

        processor.processBlock (block, midi);
        if (compressor != nullptr)
            largestReductionDb = std::min (largestReductionDb, compressor->engine.getGainReductionDb());

        const auto firstKept = static_cast<int> (std::clamp<juce::int64> (latency - position, 0, numSamples));
        if (firstKept < numSamples)
        {
            outputLevels.add (block, firstKept, numSamples - firstKept);
            written = written && writer->writeFromAudioSampleBuffer (block, firstKept, numSamples - firstKept);
        }

        if (showProgress)
        {
            const auto percent = static_cast<int> (100 * (position + numSamples) / total);
            if (percent / 10 != shownPercent / 10)
            {
                err << "\rrendering " << percent << "%" << std::flush;
                shownPercent = percent;
            }
        }
    }

    if (showProgress)
        err << "\n";

    processor.releaseResources();
    reader.reset();
    written = writer->flush() && written;
    writer.reset();

    if (! written || ! temporary.overwriteTargetFileWithTemporary())
    {
        fail (err) << "cannot write '" << options.outputPath << "'\n";
        return badInput;
    }

    out << "latency: " << latency << " samples, compensated\n"
        << "input:  " << numChannels << (numChannels == 1 ? " channel, " : " channels, ") << sampleRate << " Hz, "
        << secondsText (length, sampleRate) << "; " << inputLevels.describe() << "\n"
        << "output: " << outputLevels.describe() << "\n"
        << "largest gain reduction: " << juce::String (-largestReductionDb, 1) << " dB\n"
        << "wrote " << options.outputPath << "\n";
    return 0;
}
