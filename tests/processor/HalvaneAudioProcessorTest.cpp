/*
 * Pins down what a host can see of the processor without running audio: the bus layouts it
 * accepts, its fixed answers, its start state and its parameters. Tables hold the expected values
 * and the tests walk them, with SCOPED_TRACE naming the current row so that a failure tells which
 * one broke. The row order of floatCases and switchCases matters, because the parameter test
 * matches rows to the processor's parameter indices. Each test builds its own processor, so a
 * change made in one does not reach another.
 */
#include "processor/HalvaneAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

struct LayoutCase
{
    const char* name;
    juce::Array<Set> inputs, outputs;
    bool supported;
};

// Only equal mono or equal stereo on both sides passes. The mixed rows show that it is not enough
// for each side to be acceptable alone. An empty list means there is no bus at all, while a
// disabled set means a bus that is present with no channels; both must be refused.
const LayoutCase layoutCases[] {
    { "mono to mono", { Set::mono() }, { Set::mono() }, true },
    { "stereo to stereo", { Set::stereo() }, { Set::stereo() }, true },
    { "mono to stereo", { Set::mono() }, { Set::stereo() }, false },
    { "stereo to mono", { Set::stereo() }, { Set::mono() }, false },
    { "no input bus", {}, { Set::stereo() }, false },
    { "disabled input bus", { Set::disabled() }, { Set::stereo() }, false },
    { "disabled output bus", { Set::stereo() }, { Set::disabled() }, false },
    { "three channels", { Set::createLCR() }, { Set::createLCR() }, false },
    { "quadraphonic", { Set::quadraphonic() }, { Set::quadraphonic() }, false },
    { "5.1", { Set::create5point1() }, { Set::create5point1() }, false },
};

struct FloatCase
{
    const char* id;
    const char* name;
    // In the parameter's own units, not normalised. A skew of 1 is linear, below 1 gives the low
    // end more travel, and above 1 gives it to the high end.
    float start, end, interval, skew, defaultValue;
    const char* label;
};

// Rows stand in parameter order and cover indices 0 to 8; a parameter moved in the processor's
// layout must move here too.
const FloatCase floatCases[] {
    { "knob2", "Sidechain Gain", 0.0f, 4.0f, 0.01f, 1.0f, 1.5f, "Knob2" },
    { "knob3", "Sidechain Freq", 20.0f, 200.0f, 1.0f, 0.5f, 60.0f, "Knob3" },
    { "knob4", "Sidechain Q", 0.0f, 1.0f, 0.001f, 1.0f, 0.0f, "Knob4" },
    { "knob5", "Locut Freq", 20.0f, 100.0f, 0.1f, 0.3f, 20.0f, "Knob5" },
    { "knob6", "Threshold", 0.0f, 30.0f, 0.001f, 1.0f, 0.0f, "Knob6" },
    { "knob7", "wet/dry", 0.0f, 100.0f, 0.0001f, 1.0f, 0.0f, "Knob7" },
    { "knob8", "Knob8", 0.0f, 100.0f, 0.0001f, 1.0f, 100.0f, "Knob8" },
    { "knob9", "Input Gain", -48.0f, 24.0f, 0.1f, 1.8f, 0.0f, "Knob9" },
    { "knob10", "Output Gain", -48.0f, 24.0f, 0.1f, 1.8f, 0.0f, "Knob10" },
};

struct SwitchCase
{
    const char* id;
    const char* name;
    const char* label;
};

// These follow the float parameters, at indices 9 to 11. The two spaces in the first name are part
// of the expected text, since names are compared exactly.
const SwitchCase switchCases[] {
    { "filter power", "Sidechain  on/off", "Filter Power" },
    { "drive power", "AutoGain on/off", "Drive Power" },
    { "comp power", "CompLimit Switch", "Comp Power" },
};

// Gives access to the ID and range, which the plain parameter pointers in the processor's list do
// not offer. The index must be in range; the calling test asserts the count of 13 first.
juce::RangedAudioParameter& parameterAt (HalvaneAudioProcessor& processor, int index)
{
    auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[index]);
    EXPECT_NE (parameter, nullptr) << "index " << index;
    return *parameter;
}
} // namespace

TEST (HalvaneAudioProcessor, acceptsExactlyMonoAndStereoLayouts)
{
    HalvaneAudioProcessor processor;
    for (const auto& c : layoutCases)
    {
        SCOPED_TRACE (c.name);
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses = c.inputs;
        layout.outputBuses = c.outputs;
        EXPECT_EQ (processor.isBusesLayoutSupported (layout), c.supported);
    }
}

TEST (HalvaneAudioProcessor, givesTheFixedAnswers)
{
    HalvaneAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Quorvel");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 1);

    // Programs are inert: choosing 3 leaves the current one at 0, and indices beyond the single
    // program must be tolerated by renaming and by reading a name.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");
    processor.changeProgramName (5, "Renamed");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), juce::String());
    EXPECT_EQ (processor.getProgramName (7), juce::String());
}

TEST (HalvaneAudioProcessor, startsWithStereoBusesMarksAndQuietMeters)
{
    HalvaneAudioProcessor processor;
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 2);
    EXPECT_EQ (processor.getBusCount (true), 1);
    EXPECT_EQ (processor.getBusCount (false), 1);

    const auto& state = processor.getValueTreeState().state;
    EXPECT_TRUE (state.hasType ("Quorvel"));
    EXPECT_EQ (state.getProperty ("Current_Selected_Preset").toString(), "Default");
    // The fallback is true, so a missing property fails here as well as one that is set.
    EXPECT_FALSE (static_cast<bool> (state.getProperty ("Preset_Has_Been_Modified", true)));
    EXPECT_EQ (processor.oversamplingChoices, juce::StringArray ({ "1x", "2x", "4x", "8x" }));

    const auto* meters = &processor.gainReductionMeter;
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (meters[i].load(), 0.0f) << "meter " << i;
    // The nine meter values are expected to lie one after another, outputRmsRight eight places
    // after gainReductionMeter. Reordering them or putting a member in between breaks this.
    EXPECT_EQ (meters + 8, &processor.outputRmsRight);
}

TEST (HalvaneAudioProcessor, offersThirteenParametersInLayoutOrder)
{
    HalvaneAudioProcessor processor;
    ASSERT_EQ (processor.getParameters().size(), 13);

    // Runs on through all three parts: 0 to 8 for the floats, 9 to 11 for the switches and 12 for
    // the choice.
    int index = 0;
    for (const auto& c : floatCases)
    {
        SCOPED_TRACE (c.id);
        auto& parameter = parameterAt (processor, index++);
        ASSERT_NE (dynamic_cast<juce::AudioParameterFloat*> (&parameter), nullptr);
        EXPECT_EQ (parameter.getParameterID(), c.id);
        // The argument is a maximum length, large enough here that no name is cut short.
        EXPECT_EQ (parameter.getName (100), c.name);
        EXPECT_EQ (parameter.getLabel(), c.label);
        const auto& range = parameter.getNormalisableRange();
        EXPECT_EQ (range.start, c.start);
        EXPECT_EQ (range.end, c.end);
        EXPECT_EQ (range.interval, c.interval);
        EXPECT_EQ (range.skew, c.skew);
        EXPECT_FALSE (range.symmetricSkew);
        // The default is stored normalised, so it is converted back to units before comparing,
        // with a tolerance for rounding on the way. For knob3, 60 is (60 - 20) / 180 = 0.222 of
        // the range, stored as 0.222 to the power 0.5 = 0.471, and squaring that leads back to 60.
        EXPECT_FLOAT_EQ (parameter.convertFrom0to1 (parameter.getDefaultValue()), c.defaultValue);
        EXPECT_FLOAT_EQ (parameter.convertFrom0to1 (parameter.getValue()), c.defaultValue);
        EXPECT_EQ (parameter.getCategory(), juce::AudioProcessorParameter::genericParameter);
    }

    for (const auto& c : switchCases)
    {
        SCOPED_TRACE (c.id);
        auto& parameter = parameterAt (processor, index++);
        ASSERT_NE (dynamic_cast<juce::AudioParameterBool*> (&parameter), nullptr);
        EXPECT_EQ (parameter.getParameterID(), c.id);
        EXPECT_EQ (parameter.getName (100), c.name);
        EXPECT_EQ (parameter.getLabel(), c.label);
        EXPECT_EQ (parameter.getDefaultValue(), 0.0f);
        EXPECT_EQ (parameter.getValue(), 0.0f);
    }

    // The index is 12 here, after nine floats and three switches.
    auto& last = parameterAt (processor, index);
    EXPECT_EQ (last.getDefaultValue(), 0.0f);
    auto* oversampling = dynamic_cast<juce::AudioParameterChoice*> (&last);
    ASSERT_NE (oversampling, nullptr);
    EXPECT_EQ (oversampling->getParameterID(), "os");
    EXPECT_EQ (oversampling->getName (100), "OverSampling");
    EXPECT_EQ (oversampling->getLabel(), "Oversampling Factor");
    EXPECT_EQ (oversampling->choices, processor.oversamplingChoices);
    EXPECT_EQ (oversampling->getIndex(), 0);
}

TEST (HalvaneAudioProcessor, findsNoParameterNamedKnob1)
{
    HalvaneAudioProcessor processor;
    // The knob IDs start at knob2. Both lookups answer an unknown ID with null.
    EXPECT_EQ (processor.getValueTreeState().getParameter ("knob1"), nullptr);
    EXPECT_EQ (processor.getValueTreeState().getRawParameterValue ("knob1"), nullptr);
}

TEST (HalvaneAudioProcessor, skewsGiveTheLowEndOrTheHighEndMoreTravel)
{
    struct SkewCase
    {
        const char* id;
        float value, position;
    };
    constexpr SkewCase skewCases[] {
        { "knob9", 0.0f, 0.482f },
        { "knob10", 0.0f, 0.482f },
        { "knob3", 60.0f, 0.471f },
        { "knob5", 50.0f, 0.745f },
    };

    HalvaneAudioProcessor processor;
    for (auto c : skewCases)
    {
        SCOPED_TRACE (c.id);
        const auto* parameter = processor.getValueTreeState().getParameter (c.id);
        ASSERT_NE (parameter, nullptr);
        // The expected positions are rounded to three decimals, hence the tolerance.
        EXPECT_NEAR (parameter->convertTo0to1 (c.value), c.position, 1.0e-3f);
    }
}

TEST (HalvaneAudioProcessor, thirdOversamplingChoiceIsFourTimes)
{
    HalvaneAudioProcessor processor;
    auto* oversampling = dynamic_cast<juce::AudioParameterChoice*> (processor.getValueTreeState().getParameter ("os"));
    ASSERT_NE (oversampling, nullptr);

    *oversampling = 2;
    EXPECT_EQ (oversampling->getCurrentChoiceName(), "4x");
    EXPECT_EQ (oversampling->getIndex(), 2);
    // The raw value is the choice's index as a float, 2 here, and not its normalised position of 2
    // / 3.
    EXPECT_EQ (processor.getValueTreeState().getRawParameterValue ("os")->load(), 2.0f);
}
