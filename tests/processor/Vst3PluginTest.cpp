/*
 * Tests a built VST3 bundle from the outside, through JUCE's hosting classes. findQuorvel scans
 * the bundle at QUORVEL_VST3_BUNDLE for one description, and LoadedPlugin turns that description
 * into an instance, which a test asserts to be non-null before using it. Two tables hold the
 * expected layouts and parameters, and the tests walk them against what the instance reports. The
 * state test loads two instances, so that the changed values have to travel through the saved
 * block.
 */
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Loads the built bundle as a VST3 host does; this executable holds none of the plug-in's own code.
namespace
{
// Gives null unless the scan yields exactly one description, so a bundle with none or with two
// counts as not found. The result is a copy because the array deletes its entries on return.
std::unique_ptr<juce::PluginDescription> findQuorvel()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, QUORVEL_VST3_BUNDLE);
    if (found.size() != 1)
        return {};
    return std::make_unique<juce::PluginDescription> (*found[0]);
}

/** One loaded instance, with the format manager that made it. */
struct LoadedPlugin
{
    LoadedPlugin()
    {
        formats.addFormat (new juce::VST3PluginFormat());
        // If the scan fails, instance stays null and error stays empty: its text comes from
        // createPluginInstance alone.
        if (const auto description = findQuorvel())
            instance = formats.createPluginInstance (*description, 44100.0, 512, error);
    }

    // Members are destroyed in reverse order, so the instance goes before the manager that made
    // it.
    juce::AudioPluginFormatManager formats;
    juce::String error;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};

using Set = juce::AudioChannelSet;

struct LayoutCase
{
    const char* name;
    Set input, output;
    bool supported;
};

// A disabled bus is no arrangement in VST3: the wrapper lets a host switch any bus off, so only the
// speaker arrangements are asked here.
const LayoutCase layoutCases[] {
    { "mono to mono", Set::mono(), Set::mono(), true },
    { "stereo to stereo", Set::stereo(), Set::stereo(), true },
    { "mono to stereo", Set::mono(), Set::stereo(), false },
    { "stereo to mono", Set::stereo(), Set::mono(), false },
    { "three channels", Set::createLCR(), Set::createLCR(), false },
    { "5.1", Set::create5point1(), Set::create5point1(), false },
};

struct ParameterCase
{
    const char* name;
    // On the host's scale of 0 to 1, not in the parameter's own units.
    float normalisedDefault;
    const char* label;
};

// The wrapper adds its bypass after the plug-in's 13 parameters.
constexpr ParameterCase parameterCases[] {
    { "Sidechain Gain", 0.375f, "Knob2" },
    { "Sidechain Freq", 0.4714f, "Knob3" },
    { "Sidechain Q", 0.0f, "Knob4" },
    { "Locut Freq", 0.0f, "Knob5" },
    { "Threshold", 0.0f, "Knob6" },
    { "wet/dry", 0.0f, "Knob7" },
    { "Knob8", 1.0f, "Knob8" },
    { "Input Gain", 0.4822f, "Knob9" },
    { "Output Gain", 0.4822f, "Knob10" },
    { "Sidechain  on/off", 0.0f, "Filter Power" },
    { "AutoGain on/off", 0.0f, "Drive Power" },
    { "CompLimit Switch", 0.0f, "Comp Power" },
    { "OverSampling", 0.0f, "Oversampling Factor" },
    { "Bypass", 0.0f, "" },
};
} // namespace

TEST (Vst3Plugin, isFoundUnderItsName)
{
    const auto description = findQuorvel();
    ASSERT_NE (description, nullptr) << QUORVEL_VST3_BUNDLE;
    EXPECT_EQ (description->name, "Quorvel");
    EXPECT_EQ (description->manufacturerName, "Vexmoor");
    EXPECT_EQ (description->version, "2.0.0");
    EXPECT_EQ (description->pluginFormatName, "VST3");
    EXPECT_FALSE (description->isInstrument);
    // The category may join several parts, as in "Fx|Dynamics", so a part is enough.
    EXPECT_TRUE (description->category.contains ("Dynamics")) << description->category;
}

TEST (Vst3Plugin, acceptsOnlyMonoAndStereo)
{
    LoadedPlugin plugin;
    ASSERT_NE (plugin.instance, nullptr) << plugin.error;
    // VST3 changes speaker arrangements only on an inactive component, so this comes before the
    // first query.
    plugin.instance->releaseResources();

    for (const auto& c : layoutCases)
    {
        SCOPED_TRACE (c.name);
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (plugin.instance->checkBusesLayoutSupported (layout), c.supported);
    }
}

TEST (Vst3Plugin, offersThirteenParametersAndTheWrappersBypass)
{
    LoadedPlugin plugin;
    ASSERT_NE (plugin.instance, nullptr) << plugin.error;

    const auto& parameters = plugin.instance->getParameters();
    // Fatal on a mismatch, because the loop indexes the table with i: 13 parameters and the bypass
    // make 14.
    ASSERT_EQ (parameters.size(), static_cast<int> (std::size (parameterCases)));
    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& c = parameterCases[i];
        SCOPED_TRACE (c.name);
        EXPECT_EQ (parameters[i]->getName (1024), c.name);
        EXPECT_EQ (parameters[i]->getLabel(), c.label);
        EXPECT_NEAR (parameters[i]->getDefaultValue(), c.normalisedDefault, 1.0e-3f);
        EXPECT_NEAR (parameters[i]->getValue(), c.normalisedDefault, 1.0e-3f);
    }
    // The state test relies on this position when it leaves out the last parameter.
    EXPECT_EQ (plugin.instance->getBypassParameter(), parameters.getLast());
}

TEST (Vst3Plugin, stateRestoresEveryValue)
{
    LoadedPlugin saved;
    ASSERT_NE (saved.instance, nullptr) << saved.error;
    const auto& savedParameters = saved.instance->getParameters();
    // Leaves out the bypass. Each other parameter goes to the end farther from its default: 0.375
    // goes to 1, and 1.0 goes to 0.
    const auto numOwnParameters = savedParameters.size() - 1;
    // The ends of each range lie on its grid, so the plug-in keeps them exactly.
    for (int i = 0; i < numOwnParameters; ++i)
        savedParameters[i]->setValueNotifyingHost (savedParameters[i]->getDefaultValue() < 0.5f ? 1.0f : 0.0f);

    juce::MemoryBlock state;
    saved.instance->getStateInformation (state);

    LoadedPlugin restored;
    ASSERT_NE (restored.instance, nullptr) << restored.error;
    restored.instance->setStateInformation (state.getData(), static_cast<int> (state.getSize()));

    const auto& restoredParameters = restored.instance->getParameters();
    for (int i = 0; i < numOwnParameters; ++i)
    {
        SCOPED_TRACE (savedParameters[i]->getName (1024));
        // Without this, a change that had no effect would leave both instances at the default and
        // the comparison below would still pass.
        EXPECT_NE (savedParameters[i]->getValue(), savedParameters[i]->getDefaultValue());
        EXPECT_NEAR (restoredParameters[i]->getValue(), savedParameters[i]->getValue(), 1.0e-4f);
    }
}
