#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

/** One instance of the effect as our host layer drives it: the processor made through
    createPluginFilter, its state as the one chunk "juce", and the host side's copy of every
    parameter value, the client's bypass last. Message thread. */
class HostedInstance
{
public:
    HostedInstance();

    static constexpr const char* chunkIdentifier = "juce";

    /** Takes the state into the instance's own block and returns its size in bytes; 0 for an
        identifier other than "juce". */
    int getChunkSize (const juce::String& identifier);

    /** Copies the block of the last getChunkSize to destination. Fails for another identifier or a
        size other than the block's. */
    bool getChunk (const juce::String& identifier, void* destination, int sizeInBytes) const;

    /** Hands the bytes to the processor's setStateInformation, then passes every parameter's new value
        on to the host side. Fails, changing nothing, for another identifier. */
    bool setChunk (const juce::String& identifier, const void* data, int sizeInBytes);

    /** The processor's parameters plus the bypass. */
    int getNumHostParameters() const;

    /** The host side's normalised value of parameter index, 0 to 1. */
    float getHostParameterValue (int index) const;

    juce::AudioProcessor& getProcessor();

private:
    void passParameterValuesToHost();

    std::unique_ptr<juce::AudioProcessor> processor;
    juce::MemoryBlock chunk;
    std::vector<float> hostParameterValues; // the processor's parameters, then the bypass

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostedInstance)
};
