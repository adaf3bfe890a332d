#include "support/Signals.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

// The built bundles driven as a host drives them, with everything a host may legally do and every
// input a host may hand over: rates, block sizes, layouts, prepare and release cycles, automation,
// the wrapper's bypass, and samples that are not numbers. This executable holds none of the
// plug-in's own code.
namespace
{
enum class Format
{
    vst3,
    lv2
};

/** A format manager that knows one format and the description of our plug-in in it. */
struct PluginHost
{
    explicit PluginHost (Format format)
    {
        juce::OwnedArray<juce::PluginDescription> found;
        if (format == Format::vst3)
        {
            auto* vst3 = new juce::VST3PluginFormat();
            formats.addFormat (vst3);
            vst3->findAllTypesForFile (found, QUORVEL_VST3_BUNDLE);
        }
        else
        {
            // The LV2 hosting finds plug-ins by URI once it has read the folders holding their bundles.
            auto* lv2 = new juce::LV2PluginFormat();
            formats.addFormat (lv2);
            const auto bundleFolder = juce::File (QUORVEL_LV2_BUNDLE).getParentDirectory();
            lv2->searchPathsForPlugins (juce::FileSearchPath (bundleFolder.getFullPathName()), false, false);
            lv2->findAllTypesForFile (found, "urn:vexmoor:quorvel");
        }
        if (found.size() == 1)
            description = std::make_unique<juce::PluginDescription> (*found[0]);
    }

    std::unique_ptr<juce::AudioPluginInstance> create (double sampleRate, int blockSize)
    {
        if (description == nullptr)
            return {};
        return formats.createPluginInstance (*description, sampleRate, blockSize, error);
    }

    juce::AudioPluginFormatManager formats;
    std::unique_ptr<juce::PluginDescription> description;
    juce::String error;
};

constexpr std::array<double, 7> sampleRates { 8000.0, 22050.0, 44100.0, 48000.0, 96000.0, 192000.0, 384000.0 };
constexpr std::array<int, 5> blockSizes { 1, 7, 64, 512, 4096 };
constexpr int numOversamplingChoices = 4;

// Input gain up to +24 dB, then output gain up to +24 dB raised by the auto gain's up to +18 dB;
// the factor leaves room for the overshoot of the filters and of the gain ramps, largest when
// full-scale DC meets a low-cut whose coefficients jump with every block.
const float gainBound = std::pow (10.0f, (24.0f + 24.0f + 18.0f) / 20.0f) * 16.0f;

int expectedLatency (int oversamplingIndex)
{
    juce::dsp::Oversampling<float> stages (1, static_cast<size_t> (oversamplingIndex), juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
    return static_cast<int> (stages.getLatencyInSamples());
}

/** The latency change reaches the host through the message thread in one format and right after
    the block in the other: give the message loop a moment before comparing. */
int reportedLatency (juce::AudioPluginInstance& instance, int expected)
{
    for (int attempt = 0; attempt < 500 && instance.getLatencySamples() != expected; ++attempt)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    return instance.getLatencySamples();
}

enum class Input
{
    silence,
    noise,
    dc,
    nonFinite,
};

/** Fills the block with the input kind; returns the largest finite magnitude written. */
float fillInput (juce::AudioBuffer<float>& buffer, Input kind, signals::Noise& random)
{
    const auto dcLevel = random.next() < 0.0f ? -1.0f : 1.0f;
    auto peak = 0.0f;
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            switch (kind)
            {
                case Input::silence:
                    samples[i] = 0.0f;
                    break;
                case Input::noise:
                    samples[i] = random.next();
                    break;
                case Input::dc:
                    samples[i] = dcLevel;
                    break;
                case Input::nonFinite:
                {
                    const auto pick = random.nextInt() % 8u;
                    samples[i] = pick == 0   ? std::numeric_limits<float>::quiet_NaN()
                                 : pick == 1 ? std::numeric_limits<float>::infinity()
                                 : pick == 2 ? -std::numeric_limits<float>::infinity()
                                             : random.next();
                    break;
                }
            }
            if (std::isfinite (samples[i]))
                peak = std::max (peak, std::abs (samples[i]));
        }
    }
    return peak;
}

/** The first sample that is not finite or exceeds what the gains allow, or -1. */
int firstBadSample (const juce::AudioBuffer<float>& buffer, float inputPeak)
{
    const auto limit = inputPeak * gainBound;
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        const auto* samples = buffer.getReadPointer (channel);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (samples[i]) || std::abs (samples[i]) > limit)
                return i;
    }
    return -1;
}

int pickBlockSize (int maximum, signals::Noise& random)
{
    switch (random.nextInt() % 3u)
    {
        case 0:
            return maximum;
        case 1:
            return 1 + static_cast<int> (random.nextInt() % static_cast<std::uint32_t> (maximum));
        default:
        {
            const auto size = blockSizes[random.nextInt() % blockSizes.size()];
            return std::min (size, maximum);
        }
    }
}

class HostTorture : public testing::TestWithParam<Format>
{
};

TEST_P (HostTorture, outputStaysFiniteBoundedAndLatencyFollowsOversampling)
{
    PluginHost host (GetParam());
    ASSERT_NE (host.description, nullptr);
    signals::Noise random (GetParam() == Format::vst3 ? 0x51u : 0x1f2u);

    // The LV2 build carries its default stereo layout in its bundle description: mono is VST3 only.
    const auto layouts = GetParam() == Format::vst3 ? std::vector<int> { 1, 2 } : std::vector<int> { 2 };
    for (const auto numChannels : layouts)
    {
        const auto instance = host.create (44100.0, 512);
        ASSERT_NE (instance, nullptr) << host.error;

        auto& parameters = instance->getParameters();
        auto* bypass = instance->getBypassParameter();
        juce::AudioProcessorParameter* oversampling = nullptr;
        for (auto* parameter : parameters)
            if (parameter->getName (64) == "OverSampling")
                oversampling = parameter;
        ASSERT_NE (oversampling, nullptr);

        const auto layoutSet = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (layoutSet);
        layout.outputBuses.add (layoutSet);

        // Every rate once per layout, the maximum block sizes in turn across them.
        for (size_t cycle = 0; cycle < sampleRates.size(); ++cycle)
        {
            const auto sampleRate = sampleRates[cycle];
            const auto maximumBlockSize = blockSizes[(cycle + static_cast<size_t> (numChannels) * 3) % blockSizes.size()];
            SCOPED_TRACE (juce::String (numChannels) + " channel(s), " + juce::String (sampleRate) + " Hz, blocks up to "
                          + juce::String (maximumBlockSize));

            instance->releaseResources();
            ASSERT_TRUE (instance->setBusesLayout (layout));
            instance->prepareToPlay (sampleRate, maximumBlockSize);

            auto oversamplingIndex = juce::roundToInt (oversampling->getValue() * static_cast<float> (numOversamplingChoices - 1));
            // An LV2 plug-in reports its latency through an output port, which only a run writes.
            if (GetParam() == Format::vst3)
            {
                EXPECT_EQ (reportedLatency (*instance, expectedLatency (oversamplingIndex)), expectedLatency (oversamplingIndex));
            }

            juce::AudioBuffer<float> buffer (numChannels, maximumBlockSize);
            juce::MidiBuffer midi;
            auto bypassed = false;
            if (bypass != nullptr)
                bypass->setValue (0.0f);
            auto inputPeak = 0.0f; // the largest finite input since this prepare
            auto input = Input::silence;
            const auto numBlocks = std::clamp (49152 / maximumBlockSize, 64, 4000);

            for (int block = 0; block < numBlocks; ++block)
            {
                const auto oversamplingChanges = block % 5 == 4;
                if (oversamplingChanges)
                {
                    oversamplingIndex = static_cast<int> (random.nextInt() % static_cast<std::uint32_t> (numOversamplingChoices));
                    oversampling->setValue (static_cast<float> (oversamplingIndex) / static_cast<float> (numOversamplingChoices - 1));
                }
                for (auto* parameter : parameters)
                    if (parameter != bypass && parameter != oversampling)
                        parameter->setValue ((random.next() + 1.0f) * 0.5f);

                if (bypass != nullptr && block % 7 == 6)
                {
                    bypassed = ! bypassed;
                    bypass->setValue (bypassed ? 1.0f : 0.0f);
                }
                if (block % 3 == 0)
                    input = static_cast<Input> (random.nextInt() % 4u);
                // Bypassed, the wrapper hands the input back as it came.
                const auto blockInput = bypassed && input == Input::nonFinite ? Input::noise : input;

                buffer.setSize (numChannels, pickBlockSize (maximumBlockSize, random), false, false, true);
                inputPeak = std::max (inputPeak, fillInput (buffer, blockInput, random));
                instance->processBlock (buffer, midi);

                const auto bad = firstBadSample (buffer, inputPeak);
                ASSERT_EQ (bad, -1) << "sample " << buffer.getSample (0, std::max (bad, 0)) << " (input peak " << inputPeak << "), block " << block << " of "
                                    << buffer.getNumSamples() << " samples, input kind "
                                    << static_cast<int> (blockInput) << (bypassed ? ", bypassed" : "") << ", os "
                                    << oversamplingIndex;

                if (oversamplingChanges && ! bypassed)
                {
                    ASSERT_EQ (reportedLatency (*instance, expectedLatency (oversamplingIndex)), expectedLatency (oversamplingIndex))
                        << "block " << block;
                }
            }
        }
        instance->releaseResources();
    }
}

std::string formatName (const testing::TestParamInfo<Format>& format)
{
    return format.param == Format::vst3 ? "vst3" : "lv2";
}

INSTANTIATE_TEST_SUITE_P (BuiltBundles, HostTorture, testing::Values (Format::vst3, Format::lv2), formatName);

TEST (HostTorture, lv2BlocksLongerThanPreparedMatchShorterOnes)
{
    PluginHost host (Format::lv2);
    ASSERT_NE (host.description, nullptr);

    constexpr int preparedBlockSize = 64;
    constexpr int longBlockSize = 1000;
    constexpr int numBlocks = 8;
    const auto input = signals::noise (static_cast<size_t> (longBlockSize * numBlocks), 0x77u, 0.5f);

    const auto render = [&] (int hostBlockSize) {
        auto instance = host.create (48000.0, preparedBlockSize);
        std::vector<float> output;
        if (instance == nullptr)
            return output;
        instance->releaseResources();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::stereo());
        layout.outputBuses.add (juce::AudioChannelSet::stereo());
        if (! instance->setBusesLayout (layout))
            return output;
        instance->prepareToPlay (48000.0, preparedBlockSize);
        for (auto* parameter : instance->getParameters())
            if (parameter->getName (64) == "Threshold")
                parameter->setValue (0.7f);

        juce::MidiBuffer midi;
        for (size_t start = 0; start < input.size(); start += static_cast<size_t> (hostBlockSize))
        {
            const auto length = std::min (static_cast<size_t> (hostBlockSize), input.size() - start);
            juce::AudioBuffer<float> buffer (2, static_cast<int> (length));
            for (int channel = 0; channel < 2; ++channel)
                std::copy_n (input.begin() + static_cast<std::ptrdiff_t> (start), length, buffer.getWritePointer (channel));
            instance->processBlock (buffer, midi);
            output.insert (output.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + length);
        }
        instance->releaseResources();
        return output;
    };

    const auto fromShortBlocks = render (preparedBlockSize);
    const auto fromLongBlocks = render (longBlockSize);
    ASSERT_EQ (fromShortBlocks.size(), input.size());
    ASSERT_EQ (fromLongBlocks.size(), input.size());
    for (size_t i = 0; i < input.size(); ++i)
    {
        ASSERT_TRUE (std::isfinite (fromLongBlocks[i])) << i;
        ASSERT_EQ (fromLongBlocks[i], fromShortBlocks[i]) << i;
    }
}
} // namespace
