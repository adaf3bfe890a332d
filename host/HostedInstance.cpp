#include "host/HostedInstance.h"

HostedInstance::HostedInstance()
    : processor (createPluginFilter()),
      hostParameterValues (static_cast<size_t> (processor->getParameters().size()) + 1, 0.0f)
{
    passParameterValuesToHost();
}

int HostedInstance::getChunkSize (const juce::String& identifier)
{
    if (identifier != chunkIdentifier)
        return 0;

    processor->getStateInformation (chunk);
    return static_cast<int> (chunk.getSize());
}

bool HostedInstance::getChunk (const juce::String& identifier, void* destination, int sizeInBytes) const
{
    if (identifier != chunkIdentifier || destination == nullptr || sizeInBytes != static_cast<int> (chunk.getSize()))
        return false;

    chunk.copyTo (destination, 0, chunk.getSize());
    return true;
}

bool HostedInstance::setChunk (const juce::String& identifier, const void* data, int sizeInBytes)
{
    if (identifier != chunkIdentifier)
        return false;

    processor->setStateInformation (data, sizeInBytes);
    passParameterValuesToHost();
    return true;
}

int HostedInstance::getNumHostParameters() const
{
    return static_cast<int> (hostParameterValues.size());
}

float HostedInstance::getHostParameterValue (int index) const
{
    return juce::isPositiveAndBelow (index, getNumHostParameters()) ? hostParameterValues[static_cast<size_t> (index)] : 0.0f;
}

juce::AudioProcessor& HostedInstance::getProcessor()
{
    return *processor;
}

void HostedInstance::passParameterValuesToHost()
{
    const auto& parameters = processor->getParameters();
    for (int i = 0; i < parameters.size(); ++i)
        hostParameterValues[static_cast<size_t> (i)] = parameters[i]->getValue();
}
