#include "processor/HalvaneAudioProcessor.h"

#include "presets/ProcessorPresetManager.h"
#include "processor/StateBlobReader.h"

#include <cstddef>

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
    return new juce::GenericAudioProcessorEditor (*this);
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

void HalvaneAudioProcessor::prepareToPlay (double, int newMaximumBlockSize)
{
    hostMaximumBlockSize = newMaximumBlockSize;
}

void HalvaneAudioProcessor::releaseResources() {}

void HalvaneAudioProcessor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
}

float HalvaneAudioProcessor::gainToNeedlePosition (double gain) const
{
    const auto g = gain;
    const auto position = 0.000265126 + 0.3941142 * g + 1.47376 * g * g - 2.784559 * g * g * g + 3.744436 * g * g * g * g - 1.828593 * g * g * g * g * g;
    return juce::jlimit (0.0f, 1.0f, static_cast<float> (position));
}

void HalvaneAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // The host may ask from its own thread while the message thread updates the state tree: the
    // locked copy keeps the two apart, and writing the copy gives the same bytes as the tree itself.
    const auto state = valueTreeState->copyState();
    juce::MemoryOutputStream stream (destData, false);
    state.writeToStream (stream);
}

void HalvaneAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (sizeInBytes <= 0)
        return;

    const auto tree = StateBlobReader::read (data, static_cast<size_t> (sizeInBytes));

    // The locked replacement makes the parsed tree itself the state, as on the message thread.
    if (tree.isValid())
        valueTreeState->replaceState (tree);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new HalvaneAudioProcessor();
}
