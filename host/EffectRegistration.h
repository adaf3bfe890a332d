#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/** What our host layer registers for the effect, as a plug-in client tells its host: the identity,
    one component per accepted main layout, and the parameters with the client's own bypass. */
class EffectRegistration
{
public:
    struct Identity
    {
        juce::String name, manufacturer, effectIdentifier, manufacturerCode, productCode, category, version;
        bool acceptsMidi = false, producesMidi = false, isMidiEffect = false, hasEditor = false;
    };

    struct Bus
    {
        bool isInput = true;
        juce::String name;
        juce::AudioChannelSet defaultLayout;
    };

    struct Layout
    {
        juce::String name;
        bool accepted = false;
    };

    struct Parameter
    {
        enum class Kind
        {
            continuous,
            toggle,
            choice
        };

        int index = 0;
        juce::String id, name, label;
        Kind kind = Kind::continuous;
        juce::NormalisableRange<float> range;
        juce::StringArray choices;
        float defaultValue = 0; // in the parameter's own units
    };

    /** The build settings a plug-in client carries for this effect. */
    static Identity buildIdentity();

    /** Message thread. Builds a temporary processor through createPluginFilter, reads its buses and
        parameters, tries each candidate main layout, adds the bypass parameter and deletes the processor. */
    static EffectRegistration describe();

    /** The layouts that got a component, in the order tried. */
    std::vector<Layout> getComponents() const;

    Identity identity;
    std::vector<Bus> buses;
    std::vector<Layout> layouts;       // every candidate tried
    std::vector<Parameter> parameters; // the processor's, then the bypass

    static constexpr const char* bypassId = "MasterBypassID";
    static constexpr const char* bypassName = "Master Bypass";
};
