/*
 * Checks the layer that keeps the host's view of the parameter values and passes the plug-in's
 * state in and out as a chunk of bytes tagged "juce". fetchChunk saves an instance, and the tests
 * compare such chunks to show that a restore was complete or that a refused one changed nothing.
 */
#include "host/HostedInstance.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Asks for the size first and passes a buffer of exactly that length, since getChunk refuses a
// shorter one.
std::vector<juce::uint8> fetchChunk (HostedInstance& instance)
{
    const auto size = instance.getChunkSize ("juce");
    std::vector<juce::uint8> bytes (static_cast<size_t> (size));
    EXPECT_TRUE (instance.getChunk ("juce", bytes.data(), size));
    return bytes;
}
} // namespace

TEST (HostedInstance, startsWithTheDefaultsOnTheHostSide)
{
    HostedInstance instance;
    const auto& parameters = instance.getProcessor().getParameters();
    ASSERT_EQ (instance.getNumHostParameters(), 14);
    for (int i = 0; i < parameters.size(); ++i)
        EXPECT_EQ (instance.getHostParameterValue (i), parameters[i]->getDefaultValue()) << i;
    EXPECT_EQ (instance.getHostParameterValue (13), 0.0f);
}

TEST (HostedInstance, chunkRoundTripPassesEveryValueToTheHost)
{
    HostedInstance saved;
    const auto& savedParameters = saved.getProcessor().getParameters();
    // Discrete parameters take 1.0, as 0.25 could fall between their steps and be rounded; the
    // others take a value inside their range.
    for (int i = 0; i < savedParameters.size(); ++i)
        savedParameters[i]->setValueNotifyingHost (savedParameters[i]->isDiscrete() ? 1.0f : 0.25f);
    const auto chunk = fetchChunk (saved);

    juce::MemoryBlock blob;
    saved.getProcessor().getStateInformation (blob);
    EXPECT_EQ (juce::MemoryBlock (chunk.data(), chunk.size()), blob);

    HostedInstance restored;
    ASSERT_TRUE (restored.setChunk ("juce", chunk.data(), static_cast<int> (chunk.size())));
    const auto& restoredParameters = restored.getProcessor().getParameters();
    for (int i = 0; i < restoredParameters.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_FLOAT_EQ (restoredParameters[i]->getValue(), savedParameters[i]->getValue());
        EXPECT_FLOAT_EQ (restored.getHostParameterValue (i), savedParameters[i]->getValue());
    }
    EXPECT_EQ (fetchChunk (restored), chunk);
}

TEST (HostedInstance, answersOnlyForItsOwnChunk)
{
    HostedInstance instance;
    const auto before = fetchChunk (instance);

    EXPECT_EQ (instance.getChunkSize ("JUCE"), 0);

    // One byte short is enough for a refusal.
    std::vector<juce::uint8> tooSmall (before.size() - 1);
    EXPECT_FALSE (instance.getChunk ("juce", tooSmall.data(), static_cast<int> (tooSmall.size())));

    juce::ValueTree other ("Other");
    juce::MemoryOutputStream stream;
    other.writeToStream (stream);
    // A well-formed tree under a foreign tag is refused, and the state stays as it was.
    EXPECT_FALSE (instance.setChunk ("othr", stream.getData(), static_cast<int> (stream.getDataSize())));
    EXPECT_EQ (fetchChunk (instance), before);
}
