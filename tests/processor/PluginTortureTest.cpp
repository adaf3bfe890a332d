#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cmath>
#include <iostream>
#include <limits>
#include <memory>
#include <string>

// The built VST3 and LV2 binaries under a host that does everything a host may: every rate and block
// size, sizes that change from block to block, prepare and release cycles, "os" changed every few
// blocks, every other parameter automated each block, the wrapper's bypass, and silence, full-scale
// noise, DC and samples that are not finite. This executable holds none of the plug-in's own code.
namespace
{
constexpr double sampleRates[] { 8000.0, 22050.0, 44100.0, 48000.0, 96000.0, 192000.0, 384000.0 };

// A block size of 0 stands for sizes that change from block to block, up to the prepared maximum.
constexpr int blockSizes[] { 1, 7, 64, 512, 4096, 0 };

// What the gains allow for input within [-1, 1]: +24 dB input gain, +24 dB output gain plus at most
// 18 dB of automatic make-up, plus the dry share; the oversampling, low-cut and engine filters can
// ring to a few times their input on steps and noise.
const float outputLimit = 4.0f * juce::Decibels::decibelsToGain (24.0f) * (juce::Decibels::decibelsToGain (42.0f) + 1.0f);

/** A small xorshift generator: the same seed gives the same run on every machine. */
class Random
{
public:
    explicit Random (juce::uint32 seed)
        : state (seed) {}

    juce::uint32 next() noexcept
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }

    int below (int limit) noexcept { return static_cast<int> (next() % static_cast<juce::uint32> (limit)); }
    float unit() noexcept { return static_cast<float> (next() >> 8) / 16777216.0f; }

private:
    juce::uint32 state;
};

enum class Signal
{
    silence,
    noise,
    dc,
    notFinite
};

void fill (juce::AudioBuffer<float>& buffer, Signal signal, Random& random)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            auto sample = 0.0f;

            switch (signal)
            {
                case Signal::silence:
                    break;
                case Signal::noise:
                    sample = 2.0f * random.unit() - 1.0f;
                    break;
                case Signal::dc:
                    sample = channel == 0 ? 1.0f : -1.0f;
                    break;
                case Signal::notFinite:
                {
                    static constexpr float specials[] { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                                        -std::numeric_limits<float>::infinity(), 1.0f };
                    sample = random.below (4) == 0 ? specials[random.below (4)] : 2.0f * random.unit() - 1.0f;
                    break;
                }
            }

            buffer.setSample (channel, i, sample);
        }
}

bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                return false;

    return true;
}

/** The largest magnitude in the buffer; infinity when a sample is not finite. */
float peakOf (const juce::AudioBuffer<float>& buffer)
{
    auto peak = 0.0f;
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto sample = buffer.getSample (channel, i);
            peak = std::isfinite (sample) ? std::max (peak, std::abs (sample)) : std::numeric_limits<float>::infinity();
        }

    return peak;
}

/** The latency each "os" choice must report: the framework oversampler's, in whole samples. */
int expectedLatency (int choice)
{
    juce::dsp::Oversampling<float> oversampler (2, static_cast<size_t> (choice), juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
    return static_cast<int> (oversampler.getLatencyInSamples());
}

struct Format
{
    const char* name;
    bool allowsLongerBlocks; // the framework's VST3 wrapper copies into a buffer of the prepared size
    bool offersMono;
};

/** The two formats' hosting, with the built bundles found once. */
struct Host
{
    Host()
    {
        // The LV2 hosting reads the folders a host reads once, when it starts: the bundle goes into
        // ~/.lv2 of the tests' own home first (a second reading would leak the framework's lilv world).
        const auto lv2Folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".lv2");
        lv2Folder.createDirectory();
        juce::File (QUORVEL_LV2_BUNDLE).createSymbolicLink (lv2Folder.getChildFile ("Quorvel.lv2"), true);

        auto* vst3 = new juce::VST3PluginFormat();
        auto* lv2 = new juce::LV2PluginFormat();
        formats.addFormat (vst3);
        formats.addFormat (lv2);
        vst3->findAllTypesForFile (descriptions, QUORVEL_VST3_BUNDLE);
        lv2->findAllTypesForFile (descriptions, QUORVEL_LV2_URI);
    }

    std::unique_ptr<juce::AudioPluginInstance> load (const Format& format, juce::String& error)
    {
        for (const auto* description : descriptions)
            if (description->pluginFormatName == format.name)
                return formats.createPluginInstance (*description, 44100.0, 512, error);

        error = juce::String ("no ") + format.name + " plug-in found";
        return {};
    }

    juce::AudioPluginFormatManager formats;
    juce::OwnedArray<juce::PluginDescription> descriptions;
};

/** Waits for a latency report: the VST3 host side hears of it through the message threads. */
bool reportsLatency (juce::AudioPluginInstance& instance, int latency)
{
    for (int i = 0; i < 1000 && instance.getLatencySamples() != latency; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

    return instance.getLatencySamples() == latency;
}

/** One prepare, its blocks and its release. Returns the first fault, or an empty string. */
std::string runSession (juce::AudioPluginInstance& instance, double sampleRate, int blockSizeChoice, bool longerBlocks, Random& random)
{
    const auto maximumBlockSize = blockSizeChoice > 0 ? blockSizeChoice : 1 + random.below (1024);
    instance.setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);
    instance.prepareToPlay (sampleRate, maximumBlockSize);

    // Released on every way out: a second prepare without a release is outside the host contract,
    // and the framework's VST3 hosting then keeps the plug-in's buffers at the earlier size.
    struct Release
    {
        juce::AudioPluginInstance& instance;
        ~Release() { instance.releaseResources(); }
    } release { instance };

    auto* bypass = instance.getBypassParameter();
    juce::AudioProcessorParameter* oversampling = nullptr;
    juce::Array<juce::AudioProcessorParameter*> automated;
    for (auto* parameter : instance.getParameters())
        if (parameter->getName (100) == "OverSampling")
            oversampling = parameter;
        else if (parameter != bypass)
            automated.add (parameter);

    if (oversampling == nullptr || automated.size() != 12)
        return "the host sees " + std::to_string (instance.getParameters().size()) + " parameters";

    const auto numChannels = instance.getTotalNumOutputChannels();
    const auto numBlocks = std::clamp (16384 / maximumBlockSize, 24, 300);
    juce::AudioBuffer<float> buffer (numChannels, 4 * maximumBlockSize);
    juce::MidiBuffer midi;
    auto signal = Signal::noise;
    auto bypassed = false;
    auto choice = 0;

    for (int block = 0; block < numBlocks; ++block)
    {
        auto length = blockSizeChoice > 0 ? maximumBlockSize : 1 + random.below (maximumBlockSize);
        if (longerBlocks && random.below (4) == 0)
            length = maximumBlockSize + 1 + random.below (3 * maximumBlockSize);

        if (block % 16 == 0)
            signal = static_cast<Signal> (random.below (4));

        if (block % 5 == 0)
        {
            // The choice takes effect in the next block; its latency is asked for after that one.
            choice = random.below (4);
            oversampling->setValue (static_cast<float> (choice) / 3.0f);
        }

        for (auto* parameter : automated)
            parameter->setValue (random.unit());

        if (bypass != nullptr && block % 23 == 0)
        {
            bypassed = random.below (3) == 0;
            bypass->setValue (bypassed ? 1.0f : 0.0f);
        }

        buffer.setSize (numChannels, length, false, false, true);
        fill (buffer, signal, random);
        const auto inputIsFinite = allFinite (buffer);
        instance.processBlock (buffer, midi);

        // Bypassed, the framework hands the input back as it came, NaN and all.
        if (! bypassed || inputIsFinite)
            if (const auto peak = peakOf (buffer); ! (peak <= outputLimit))
                return "block " + std::to_string (block) + " of " + std::to_string (length) + " samples peaks at " + std::to_string (peak);

        // Bypassed, the processor does not run, so it takes up a new choice only when it runs again.
        if (block % 5 == 1 && ! bypassed && ! reportsLatency (instance, expectedLatency (choice)))
            return "\"os\" choice " + std::to_string (choice) + " reports a latency of " + std::to_string (instance.getLatencySamples());
    }

    return {};
}
} // namespace

TEST (PluginBinaries, stayFiniteWithinTheirGainsAndReportTheirLatencyUnderEveryHostLoad)
{
    // The framework's LV2 client offers the stereo ports only.
    constexpr Format formats[] { { "VST3", false, true }, { "LV2", true, false } };
    Random random (20240601);
    Host host;

    for (const auto& format : formats)
        for (const auto numChannels : { 1, 2 })
        {
            if (numChannels == 1 && ! format.offersMono)
                continue;

            SCOPED_TRACE (std::string (format.name) + (numChannels == 1 ? " mono" : " stereo"));
            juce::String error;
            auto instance = host.load (format, error);
            ASSERT_NE (instance, nullptr) << error;

            const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (set);
            layout.outputBuses.add (set);
            ASSERT_TRUE (instance->setBusesLayout (layout));

            // Every rate with every block size, one prepare and release each; LV2 also gets blocks
            // longer than it was prepared for in every other session.
            auto session = 0;
            for (const auto sampleRate : sampleRates)
                for (const auto blockSize : blockSizes)
                {
                    const auto longer = format.allowsLongerBlocks && session++ % 2 == 1;
                    SCOPED_TRACE ("rate " + std::to_string (sampleRate) + ", block " + std::to_string (blockSize) + (longer ? ", longer blocks" : ""));
                    EXPECT_EQ (runSession (*instance, sampleRate, blockSize, longer, random), "");
                }
        }
}
