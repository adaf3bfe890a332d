#include "host/EffectRegistration.h"

#include <memory>

namespace
{
using Set = juce::AudioChannelSet;

struct CandidateLayout
{
    const char* name;
    bool hasInputBus;
    Set input, output;
};

// Every main layout a host of this kind might offer, the unusual ones included.
std::vector<CandidateLayout> candidateLayouts()
{
    return {
        { "mono -> mono", true, Set::mono(), Set::mono() },
        { "stereo -> stereo", true, Set::stereo(), Set::stereo() },
        { "mono -> stereo", true, Set::mono(), Set::stereo() },
        { "stereo -> mono", true, Set::stereo(), Set::mono() },
        { "no input bus -> stereo", false, {}, Set::stereo() },
        { "disabled input -> stereo", true, Set::disabled(), Set::stereo() },
        { "LCR -> LCR", true, Set::createLCR(), Set::createLCR() },
        { "quadraphonic -> quadraphonic", true, Set::quadraphonic(), Set::quadraphonic() },
        { "5.1 -> 5.1", true, Set::create5point1(), Set::create5point1() },
        { "7.1 -> 7.1", true, Set::create7point1(), Set::create7point1() },
    };
}

EffectRegistration::Parameter describeParameter (juce::AudioProcessorParameter& parameter)
{
    EffectRegistration::Parameter described;
    described.index = parameter.getParameterIndex();
    described.name = parameter.getName (1024);
    described.label = parameter.getLabel();

    if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (&parameter))
        described.id = hosted->getParameterID();

    if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (&parameter))
    {
        described.range = ranged->getNormalisableRange();
        described.defaultValue = ranged->convertFrom0to1 (ranged->getDefaultValue());
    }
    else
    {
        described.defaultValue = parameter.getDefaultValue();
    }

    if (parameter.isBoolean())
    {
        described.kind = EffectRegistration::Parameter::Kind::toggle;
    }
    else if (parameter.isDiscrete() && ! parameter.getAllValueStrings().isEmpty())
    {
        described.kind = EffectRegistration::Parameter::Kind::choice;
        described.choices = parameter.getAllValueStrings();
    }

    return described;
}
} // namespace

EffectRegistration::Identity EffectRegistration::buildIdentity()
{
    Identity identity;
    identity.name = "Quorvel";
    identity.manufacturer = "Vexmoor";
    identity.effectIdentifier = "com.Vexmoor.Quorvel";
    identity.manufacturerCode = "Manu";
    identity.productCode = "Qv3k";
    identity.category = "dynamics";
    identity.version = "2.0.0";
    return identity;
}

EffectRegistration EffectRegistration::describe()
{
    EffectRegistration registration;
    registration.identity = buildIdentity();

    const std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());

    auto& identity = registration.identity;
    identity.name = processor->getName();
    identity.acceptsMidi = processor->acceptsMidi();
    identity.producesMidi = processor->producesMidi();
    identity.isMidiEffect = processor->isMidiEffect();
    identity.hasEditor = processor->hasEditor();

    for (const auto isInput : { true, false })
        for (int i = 0; i < processor->getBusCount (isInput); ++i)
            if (const auto* bus = processor->getBus (isInput, i))
                registration.buses.push_back ({ isInput, bus->getName(), bus->getDefaultLayout() });

    for (const auto& candidate : candidateLayouts())
    {
        auto layout = processor->getBusesLayout();
        if (candidate.hasInputBus && ! layout.inputBuses.isEmpty())
            layout.inputBuses.getReference (0) = candidate.input;
        else
            layout.inputBuses.clear();

        if (! layout.outputBuses.isEmpty())
            layout.outputBuses.getReference (0) = candidate.output;

        registration.layouts.push_back ({ candidate.name, processor->checkBusesLayoutSupported (layout) });
    }

    for (auto* parameter : processor->getParameters())
        registration.parameters.push_back (describeParameter (*parameter));

    // The processor has no bypass of its own, so the client adds one after the processor's parameters.
    Parameter bypass;
    bypass.index = static_cast<int> (registration.parameters.size());
    bypass.id = bypassId;
    bypass.name = bypassName;
    bypass.kind = Parameter::Kind::toggle;
    bypass.range = { 0.0f, 1.0f, 1.0f };
    registration.parameters.push_back (bypass);

    return registration;
}

std::vector<EffectRegistration::Layout> EffectRegistration::getComponents() const
{
    std::vector<Layout> components;
    for (const auto& layout : layouts)
        if (layout.accepted)
            components.push_back (layout);
    return components;
}
