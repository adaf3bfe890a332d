/*
 * Checks what a host learns when it registers the plug-in: identity, buses, channel layouts and
 * the parameter list, taken from one EffectRegistration::describe() call. A second test covers
 * what that call leaves on disk. The expected values are literals, so a changed identifier or a
 * reordered parameter fails here.
 */
#include "host/EffectRegistration.h"

#include <gtest/gtest.h>

TEST (EffectRegistration, registersTwoLayoutsAndFourteenParameters)
{
    const auto registration = EffectRegistration::describe();

    const auto& identity = registration.identity;
    EXPECT_EQ (identity.name, "Quorvel");
    EXPECT_EQ (identity.manufacturer, "Vexmoor");
    EXPECT_EQ (identity.effectIdentifier, "com.Vexmoor.Quorvel");
    EXPECT_EQ (identity.manufacturerCode, "Manu");
    EXPECT_EQ (identity.productCode, "Qv3k");
    EXPECT_EQ (identity.category, "dynamics");
    EXPECT_EQ (identity.version, "2.0.0");
    EXPECT_FALSE (identity.acceptsMidi || identity.producesMidi || identity.isMidiEffect);
    EXPECT_TRUE (identity.hasEditor);

    ASSERT_EQ (registration.buses.size(), 2u);
    EXPECT_EQ (registration.buses[0].name, "Input");
    EXPECT_EQ (registration.buses[1].name, "Output");
    EXPECT_EQ (registration.buses[1].defaultLayout, juce::AudioChannelSet::stereo());

    const auto components = registration.getComponents();
    ASSERT_EQ (components.size(), 2u);
    EXPECT_EQ (components[0].name, "mono -> mono");
    EXPECT_EQ (components[1].name, "stereo -> stereo");
    EXPECT_GE (registration.layouts.size(), 7u);

    const auto& parameters = registration.parameters;
    // Must hold before the fixed indices 0, 9, 12 and 13 below are used, hence ASSERT and not
    // EXPECT.
    ASSERT_EQ (parameters.size(), 14u);
    for (size_t i = 0; i < parameters.size(); ++i)
        EXPECT_EQ (parameters[i].index, static_cast<int> (i));

    EXPECT_EQ (parameters[0].id, "knob2");
    EXPECT_EQ (parameters[0].name, "Sidechain Gain");
    EXPECT_FLOAT_EQ (parameters[0].defaultValue, 1.5f);
    EXPECT_EQ (parameters[9].name, "Sidechain  on/off");
    EXPECT_EQ (parameters[9].kind, EffectRegistration::Parameter::Kind::toggle);
    EXPECT_EQ (parameters[12].id, "os");
    EXPECT_EQ (parameters[12].choices, juce::StringArray ({ "1x", "2x", "4x", "8x" }));

    const auto& bypass = parameters[13];
    EXPECT_EQ (bypass.name, "Master Bypass");
    EXPECT_EQ (bypass.kind, EffectRegistration::Parameter::Kind::toggle);
    EXPECT_EQ (bypass.defaultValue, 0.0f);
}

TEST (EffectRegistration, scanLeavesTheDefaultPresetBehind)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Vexmoor/Presets/Quorvel");
    // A file left by an earlier run would satisfy the check, so the folder goes first and
    // describe() has to create it anew.
    folder.deleteRecursively();

    // The result is dropped; what counts is the preset file written on the way.
    EffectRegistration::describe();

    EXPECT_TRUE (folder.getChildFile ("Default.rcp").existsAsFile());
}
