#include "processor/HalvaneAudioProcessor.h"

#include "presets/ProcessorPresetManager.h"
#include "processor/StateReader.h"
#include "ui/HalvaneAudioProcessorEditor.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

// The editor reads each peak value and the RMS value after it through one pointer, so the nine meter
// values must be plain, lock-free floats laid out one after the other.
static_assert (std::atomic<float>::is_always_lock_free);
static_assert (sizeof (std::atomic<float>) == sizeof (float));
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#endif
static_assert (offsetof (HalvaneAudioProcessor, inputPeakLeft) == offsetof (HalvaneAudioProcessor, gainReductionMeter) + 1 * sizeof (float));
static_assert (offsetof (HalvaneAudioProcessor, inputRmsLeft) == offsetof (HalvaneAudioProcessor, gainReductionMeter) + 2 * sizeof (float));
static_assert (offsetof (HalvaneAudioProcessor, inputPeakRight) == offsetof (HalvaneAudioProcessor, gainReductionMeter) + 3 * sizeof (float));
static_assert (offsetof (HalvaneAudioProcessor, inputRmsRight) == offsetof (HalvaneAudioProcessor, gainReductionMeter) + 4 * sizeof (float));
static_assert (offsetof (HalvaneAudioProcessor, outputPeakLeft) == offsetof (HalvaneAudioProcessor, gainReductionMeter) + 5 * sizeof (float));
static_assert (offsetof (HalvaneAudioProcessor, outputRmsLeft) == offsetof (HalvaneAudioProcessor, gainReductionMeter) + 6 * sizeof (float));
static_assert (offsetof (HalvaneAudioProcessor, outputPeakRight) == offsetof (HalvaneAudioProcessor, gainReductionMeter) + 7 * sizeof (float));
static_assert (offsetof (HalvaneAudioProcessor, outputRmsRight) == offsetof (HalvaneAudioProcessor, gainReductionMeter) + 8 * sizeof (float));
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

HalvaneAudioProcessor::HalvaneAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    valueTreeState = std::make_unique<juce::AudioProcessorValueTreeState> (*this, nullptr, "Quorvel", createParameterLayout());

    const auto presetFolder = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                                  .getChildFile ("Vexmoor/Presets/Quorvel/");
    presetManager = std::make_unique<ProcessorPresetManager> (*this, *valueTreeState, presetFolder, ".rcp");
}

HalvaneAudioProcessor::~HalvaneAudioProcessor() = default;

juce::AudioProcessorValueTreeState::ParameterLayout HalvaneAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    const auto addFloat = [&layout] (const char* id, const char* name, float start, float end, float interval, float skew, float defaultValue, const char* label) {
        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 0 }, name, juce::NormalisableRange<float> (start, end, interval, skew), defaultValue, juce::AudioParameterFloatAttributes().withLabel (label).withCategory (juce::AudioProcessorParameter::genericParameter)));
    };
    const auto addBool = [&layout] (const char* id, const char* name, const char* label) {
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, 0 }, name, false, juce::AudioParameterBoolAttributes().withLabel (label)));
    };

    addFloat ("knob2", "Sidechain Gain", 0.0f, 4.0f, 0.01f, 1.0f, 1.5f, "Knob2");
    addFloat ("knob3", "Sidechain Freq", 20.0f, 200.0f, 1.0f, 0.5f, 60.0f, "Knob3");
    addFloat ("knob4", "Sidechain Q", 0.0f, 1.0f, 0.001f, 1.0f, 0.0f, "Knob4");
    addFloat ("knob5", "Locut Freq", 20.0f, 100.0f, 0.1f, 0.3f, 20.0f, "Knob5");
    addFloat ("knob6", "Threshold", 0.0f, 30.0f, 0.001f, 1.0f, 0.0f, "Knob6");
    addFloat ("knob7", "wet/dry", 0.0f, 100.0f, 0.0001f, 1.0f, 0.0f, "Knob7");
    addFloat ("knob8", "Knob8", 0.0f, 100.0f, 0.0001f, 1.0f, 100.0f, "Knob8");
    addFloat ("knob9", "Input Gain", -48.0f, 24.0f, 0.1f, 1.8f, 0.0f, "Knob9");
    addFloat ("knob10", "Output Gain", -48.0f, 24.0f, 0.1f, 1.8f, 0.0f, "Knob10");
    addBool ("filter power", "Sidechain  on/off", "Filter Power");
    addBool ("drive power", "AutoGain on/off", "Drive Power");
    addBool ("comp power", "CompLimit Switch", "Comp Power");
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "os", 0 }, "OverSampling", oversamplingChoices, 0, juce::AudioParameterChoiceAttributes().withLabel ("Oversampling Factor")));

    return layout;
}

const juce::String HalvaneAudioProcessor::getName() const
{
    return "Quorvel";
}

double HalvaneAudioProcessor::getTailLengthSeconds() const
{
    return 0.0;
}
bool HalvaneAudioProcessor::acceptsMidi() const
{
    return false;
}
bool HalvaneAudioProcessor::producesMidi() const
{
    return false;
}
bool HalvaneAudioProcessor::isMidiEffect() const
{
    return false;
}
bool HalvaneAudioProcessor::hasEditor() const
{
    return true;
}

juce::AudioProcessorEditor* HalvaneAudioProcessor::createEditor()
{
    return new HalvaneAudioProcessorEditor (*this);
}

int HalvaneAudioProcessor::getNumPrograms()
{
    return 1;
}
int HalvaneAudioProcessor::getCurrentProgram()
{
    return 0;
}
void HalvaneAudioProcessor::setCurrentProgram (int) {}
const juce::String HalvaneAudioProcessor::getProgramName (int)
{
    return {};
}
void HalvaneAudioProcessor::changeProgramName (int, const juce::String&) {}

bool HalvaneAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto out = layouts.getMainOutputChannelSet();
    if (out != juce::AudioChannelSet::mono() && out != juce::AudioChannelSet::stereo())
        return false;

    return out == layouts.getMainInputChannelSet();
}

juce::AudioProcessorValueTreeState& HalvaneAudioProcessor::getValueTreeState()
{
    return *valueTreeState;
}

ProcessorPresetManager& HalvaneAudioProcessor::getPresetManager()
{
    return *presetManager;
}

namespace
{
// Each meter value stands alone: the editor loads one at a time and nothing ties the nine together,
// so a store needs no ordering against the others. A sequentially consistent store would be a
// locked exchange four times per oversampled sample.
void publish (std::atomic<float>& meterValue, float value) noexcept
{
    meterValue.store (value, std::memory_order_relaxed);
}
} // namespace

// One block's parameter values, loaded once per block; a long block's sections all use them.
struct HalvaneAudioProcessor::BlockSettings
{
    float keyGain = 0;
    float locutHz = 0;
    float dryShare = 0;
    float wetShare = 0;
    float sidechainHz = 0;
    float sidechainResonance = 0;
    float inputGainDb = 0;
    float outputGainDb = 0;
    float thresholdDb = 0;
    bool sidechainOn = false;
    bool autoGainOn = false;
    float autoGainOutputDb = 0;
    bool limitOn = false;
};

void HalvaneAudioProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    hostMaximumBlockSize = maximumBlockSize;
    prepareChain (sampleRate, maximumBlockSize);
}

void HalvaneAudioProcessor::prepareChain (double sampleRate, int maximumBlockSize)
{
    if (rawParameters.oversampling == nullptr)
    {
        auto& tree = *valueTreeState;
        rawParameters = { tree.getRawParameterValue ("knob2"),
                          tree.getRawParameterValue ("knob3"),
                          tree.getRawParameterValue ("knob4"),
                          tree.getRawParameterValue ("knob5"),
                          tree.getRawParameterValue ("knob6"),
                          tree.getRawParameterValue ("knob7"),
                          tree.getRawParameterValue ("knob9"),
                          tree.getRawParameterValue ("knob10"),
                          tree.getRawParameterValue ("filter power"),
                          tree.getRawParameterValue ("drive power"),
                          tree.getRawParameterValue ("comp power"),
                          tree.getRawParameterValue ("os") };
    }

    const auto index = juce::roundToInt (rawParameters.oversampling->load());
    const auto numChannels = static_cast<size_t> (getTotalNumOutputChannels());
    // A host never prepares for empty blocks; sizing for one sample keeps every division and
    // every section of processBlock well defined if one does.
    const auto preparedBlockSize = juce::jmax (1, maximumBlockSize);

    // The key is only ever taken from the side-chain copy's first channel, and the channels of the
    // oversamplers and of the ladder filter never mix: the side chain carries that channel alone.
    for (auto [oversampler, channels] : { std::pair { &mainOversampler, numChannels }, std::pair { &sidechainOversampler, size_t { 1 } }, std::pair { &dryOversampler, numChannels } })
    {
        *oversampler = std::make_unique<juce::dsp::Oversampling<float>> (channels, static_cast<size_t> (index), juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
        (*oversampler)->initProcessing (static_cast<size_t> (preparedBlockSize));
    }

    oversamplingIndex = index;
    setLatencySamples (static_cast<int> (mainOversampler->getLatencyInSamples()));

    const auto factor = mainOversampler->getOversamplingFactor();
    const auto oversampledRate = static_cast<float> (factor) * static_cast<float> (sampleRate);
    const juce::dsp::ProcessSpec spec { oversampledRate,
                                        static_cast<juce::uint32> (factor * static_cast<size_t> (preparedBlockSize)),
                                        static_cast<juce::uint32> (numChannels) };

    locutLeft.prepare (spec);
    locutLeft.reset();
    locutRight.prepare (spec);
    locutRight.reset();

    // The processor's own gain stages do all gain work; the engine's stay at unity.
    engine.prepare (oversampledRate);
    engine.setSidechainEnabled (false);
    engine.setOutputGainDb (0.0f);
    engine.setInputGainDb (0.0f);

    sidechainFilter.reset();
    sidechainFilter.prepare ({ spec.sampleRate, spec.maximumBlockSize, 1 });

    inputGain.prepare ({ sampleRate, static_cast<juce::uint32> (preparedBlockSize), static_cast<juce::uint32> (numChannels) });
    inputGain.setRampDurationSeconds (0.02);
    for (auto* stage : { &outputGain, &dryGain, &wetGain })
    {
        stage->prepare (spec);
        stage->setRampDurationSeconds (0.02);
    }

    for (auto* window : { &rmsInLeft, &rmsInRight, &rmsOutLeft, &rmsOutRight })
        window->prepare (static_cast<float> (sampleRate), static_cast<float> (preparedBlockSize), 300);

    if (peakInLeft != nullptr)
    {
        for (auto* follower : { peakInLeft.get(), peakInRight.get(), peakOutLeft.get(), peakOutRight.get() })
            follower->setSampleRate (oversampledRate);
    }
    else
    {
        for (auto* follower : { &peakInLeft, &peakInRight, &peakOutLeft, &peakOutRight })
            *follower = std::make_unique<PeakFollower<float>> (oversampledRate);
    }
}

void HalvaneAudioProcessor::releaseResources()
{
    locutLeft.reset();
    locutRight.reset();
    sidechainFilter.setMode (juce::dsp::LadderFilterMode::LPF24);
}

namespace
{
/** NaN and the infinities are the floats with every exponent bit set. An integer test, so that
    the scan stays one cheap pass over the block. */
bool hasNonFiniteSample (const float* samples, int numSamples) noexcept
{
    std::uint32_t found = 0;
    for (int i = 0; i < numSamples; ++i)
        found |= static_cast<std::uint32_t> ((std::bit_cast<std::uint32_t> (samples[i]) & 0x7f800000u) == 0x7f800000u);
    return found != 0;
}

[[gnu::cold]] void silenceNonFiniteSamples (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        if (! std::isfinite (samples[i]))
            samples[i] = 0.0f;
}
} // namespace

void HalvaneAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const auto numSamples = buffer.getNumSamples();
    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, numSamples);

    // Outside the host contract: nothing has been prepared to process with, or nothing to process.
    if (mainOversampler == nullptr || buffer.getNumChannels() == 0)
        return;

    // One NaN or infinite host sample would stay for good in the histories of the oversampling
    // filters, the low-cut, the side-chain filter and the gain ramps, all of which run before the
    // engine could refuse it: it is taken as silence before any of them sees it.
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);
        if (hasNonFiniteSample (samples, numSamples))
            silenceNonFiniteSamples (samples, numSamples);
    }

    if (juce::roundToInt (rawParameters.oversampling->load()) != oversamplingIndex)
        prepareChain (getSampleRate(), hostMaximumBlockSize);

    BlockSettings settings;
    settings.keyGain = rawParameters.sidechainGain->load();
    settings.locutHz = rawParameters.locutFreq->load();
    const auto wetDryPercent = rawParameters.wetDry->load();
    settings.dryShare = wetDryPercent / 100.0f;
    settings.wetShare = 1.0f - wetDryPercent / 100.0f;
    settings.sidechainHz = rawParameters.sidechainFreq->load();
    settings.sidechainResonance = rawParameters.sidechainQ->load();
    settings.inputGainDb = rawParameters.inputGainDb->load();
    settings.outputGainDb = rawParameters.outputGainDb->load();
    const auto thresholdDepthDb = rawParameters.threshold->load();
    settings.thresholdDb = -thresholdDepthDb - settings.inputGainDb;
    settings.sidechainOn = rawParameters.sidechainOn->load() != 0.0f;
    settings.autoGainOn = rawParameters.autoGainOn->load() != 0.0f;
    settings.autoGainOutputDb = settings.outputGainDb + (thresholdDepthDb + settings.inputGainDb) / 3.0f;
    settings.limitOn = rawParameters.limitOn->load() != 0.0f;

    // The oversamplers hold no more than the host's announced maximum, so a longer block is
    // processed as consecutive blocks of at most that size. An empty block still runs once: its
    // meters are updated like those of any other block.
    const auto sectionLength = juce::jmax (1, hostMaximumBlockSize);
    auto startSample = 0;
    do
    {
        const auto length = juce::jmin (sectionLength, numSamples - startSample);
        processSection (buffer, startSample, length, settings);
        startSample += length;
    } while (startSample < numSamples);
}

void HalvaneAudioProcessor::processSection (juce::AudioBuffer<float>& buffer, int startSample, int numSamples, const BlockSettings& settings) noexcept
{
    dryGain.setGainLinear (settings.dryShare);
    wetGain.setGainLinear (settings.wetShare);
    inputGain.setGainDecibels (settings.inputGainDb);
    outputGain.setGainDecibels (settings.outputGainDb);
    // Two targets in one block restart the output ramp from where it stands each time.
    if (settings.autoGainOn)
        outputGain.setGainDecibels (settings.autoGainOutputDb);

    // Same values as fresh coefficient objects, written into the existing ones so that the audio
    // thread never allocates for them.
    const auto factor = mainOversampler->getOversamplingFactor();
    const auto oversampledRate = getSampleRate() * static_cast<double> (factor);
    *locutLeft.coefficients = juce::dsp::IIR::ArrayCoefficients<float>::makeHighPass (oversampledRate, settings.locutHz, 1.0f);
    *locutRight.coefficients = juce::dsp::IIR::ArrayCoefficients<float>::makeHighPass (oversampledRate, settings.locutHz, 1.0f);

    sidechainFilter.setCutoffFrequencyHz (settings.sidechainHz);
    sidechainFilter.setResonance (settings.sidechainResonance);

    engine.setThresholdDb (settings.thresholdDb);

    const auto numOutputChannels = getTotalNumOutputChannels();
    const auto numChannels = static_cast<size_t> (juce::jmin (buffer.getNumChannels(), numOutputChannels));
    auto hostBlock = juce::dsp::AudioBlock<float> (buffer)
                         .getSubsetChannelBlock (0, numChannels)
                         .getSubBlock (static_cast<size_t> (startSample), static_cast<size_t> (numSamples));

    inputGain.process (juce::dsp::ProcessContextReplacing<float> (hostBlock));

    auto mainCopy = mainOversampler->processSamplesUp (hostBlock);
    auto sidechainCopy = sidechainOversampler->processSamplesUp (hostBlock.getSingleChannelBlock (0));
    auto dryCopy = dryOversampler->processSamplesUp (hostBlock);

    const auto blockRms = [&buffer, startSample, numSamples] (int channel) {
        return channel < buffer.getNumChannels() ? buffer.getRMSLevel (channel, startSample, numSamples) : 0.0f;
    };

    rmsInLeft.push (blockRms (0));
    publish (inputRmsLeft, rmsInLeft.getRms());
    if (buffer.getNumChannels() >= 2)
    {
        rmsInRight.push (blockRms (1));
        publish (inputRmsRight, rmsInRight.getRms());
    }
    else
    {
        publish (inputRmsRight, rmsInLeft.getRms());
    }

    sidechainFilter.process (juce::dsp::ProcessContextReplacing<float> (sidechainCopy));

    const auto length = mainCopy.getNumSamples();
    const auto* key = sidechainCopy.getChannelPointer (0);

    if (numOutputChannels >= 2)
    {
        auto* left = mainCopy.getChannelPointer (0);
        auto* right = mainCopy.getChannelPointer (1);
        // At 21.0 Hz and below the stereo low-cut is off; each filter resumes from its memory.
        const auto lowCutOn = settings.locutHz > 21.0f;

        for (size_t i = 0; i < length; ++i)
        {
            auto l = left[i];
            auto r = right[i];

            if (lowCutOn)
            {
                l = locutLeft.processSample (l);
                r = locutRight.processSample (r);
            }

            publish (inputPeakLeft, peakInLeft->process (l));
            publish (inputPeakRight, peakInRight->process (r));

            engine.setLimitMode (settings.limitOn);
            engine.setSidechainEnabled (settings.sidechainOn);
            const auto keySample = settings.sidechainOn ? key[i] * settings.keyGain : 0.0f;

            engine.processStereo (l, r, keySample);
            left[i] = l;
            right[i] = r;
        }
    }
    else
    {
        auto* samples = mainCopy.getChannelPointer (0);

        for (size_t i = 0; i < length; ++i)
        {
            auto x = samples[i];

            // In mono the input peaks come before the low-cut, which always runs.
            publish (inputPeakLeft, peakInLeft->process (x));
            publish (inputPeakRight, peakInRight->process (x));

            x = locutLeft.processSample (x);

            engine.setLimitMode (settings.limitOn);
            engine.setSidechainEnabled (settings.sidechainOn);
            const auto keySample = settings.sidechainOn ? key[i] * settings.keyGain : 0.0f;

            engine.processMono (x, keySample);
            samples[i] = x;
        }
    }

    outputGain.process (juce::dsp::ProcessContextReplacing<float> (mainCopy));
    wetGain.process (juce::dsp::ProcessContextReplacing<float> (mainCopy));
    dryGain.process (juce::dsp::ProcessContextReplacing<float> (dryCopy));

    mainCopy.add (dryCopy);

    {
        const auto* left = mainCopy.getChannelPointer (0);
        const auto* right = mainCopy.getChannelPointer (numOutputChannels >= 2 ? 1 : 0);

        for (size_t i = 0; i < length; ++i)
        {
            publish (outputPeakLeft, peakOutLeft->process (left[i]));
            publish (outputPeakRight, peakOutRight->process (right[i]));
        }
    }

    mainOversampler->processSamplesDown (hostBlock);

    rmsOutLeft.push (blockRms (0));
    publish (outputRmsLeft, rmsOutLeft.getRms());
    if (buffer.getNumChannels() >= 2)
    {
        rmsOutRight.push (blockRms (1));
        publish (outputRmsRight, rmsOutRight.getRms());
    }
    else
    {
        publish (outputRmsRight, rmsOutLeft.getRms());
    }

    publish (gainReductionMeter, gainToNeedlePosition (std::pow (10.0, static_cast<double> (engine.getGainReductionDb()) / 20.0)));
}

float HalvaneAudioProcessor::gainToNeedlePosition (double gain) const
{
    const auto g2 = gain * gain;
    const auto g3 = g2 * gain;
    const auto g4 = g3 * gain;
    const auto g5 = g4 * gain;
    const auto position = 0.000265126 + 0.3941142 * gain + 1.47376 * g2 - 2.784559 * g3 + 3.744436 * g4 - 1.828593 * g5;
    return juce::jlimit (0.0f, 1.0f, static_cast<float> (position));
}

void HalvaneAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::ValueTree state;

    {
        // A host may ask from a thread of its own (on Linux the plug-in clients run the message loop on
        // a thread of theirs), while the message thread updates the state tree and the preset box
        // listens to it and writes its marks there: the message-manager lock keeps the message thread
        // out of the state tree meanwhile. On the message thread itself it costs nothing. Writing the
        // parameter tree's copy gives the same bytes as the tree itself.
        const juce::MessageManagerLock messageThreadLock;
        state = valueTreeState->copyState();
    }

    juce::MemoryOutputStream stream (destData, false);
    state.writeToStream (stream);
}

void HalvaneAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (sizeInBytes <= 0)
        return;

    const auto tree = StateReader::read (data, static_cast<size_t> (sizeInBytes));

    if (! tree.isValid())
        return;

    // A damaged state can hold a parameter value that is not a number. The parameter would take it
    // as it is, and the signal chain would turn it into NaN output that its filters keep for good:
    // such a value reads as a missing one, which gives the parameter its default.
    for (auto child : tree)
        if (const auto* value = child.getPropertyPointer ("value"); value != nullptr && std::isnan (static_cast<float> (*value)))
            child.removeProperty ("value", nullptr);

    // The parsed tree itself becomes the state, as on the message thread; the replacement and the
    // listeners it calls (the parameter tree, the preset box) keep the message thread out as above.
    const juce::MessageManagerLock messageThreadLock;
    valueTreeState->replaceState (tree);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new HalvaneAudioProcessor();
}
