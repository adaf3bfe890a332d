#include "processor/HalvaneAudioProcessor.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    return blob;
}

void setValue (HalvaneAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.getValueTreeState().getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

float valueOf (HalvaneAudioProcessor& processor, const juce::String& id)
{
    return processor.getValueTreeState().getRawParameterValue (id)->load();
}

struct ValueCase
{
    const char* id;
    float value;
};

// Every parameter away from its default.
constexpr ValueCase changedValues[] {
    { "knob2", 2.5f }, { "knob3", 120.0f }, { "knob4", 0.25f }, { "knob5", 45.5f }, { "knob6", 12.0f }, { "knob7", 30.0f }, { "knob8", 42.0f }, { "knob9", -6.0f }, { "knob10", 3.5f }, { "filter power", 1.0f }, { "drive power", 1.0f }, { "comp power", 1.0f }, { "os", 3.0f }
};

void changeEverything (HalvaneAudioProcessor& processor)
{
    for (auto c : changedValues)
        setValue (processor, c.id, c.value);

    auto& state = processor.getValueTreeState().state;
    state.setProperty ("Current_Selected_Preset", "Mine", nullptr);
    state.setProperty ("Preset_Has_Been_Modified", true, nullptr);
}
} // namespace

TEST (HalvaneAudioProcessor, writesTheStateTreeStreamAndNothingElse)
{
    HalvaneAudioProcessor processor;
    const auto blob = stateOf (processor);

    const auto tree = juce::ValueTree::readFromData (blob.getData(), blob.getSize());
    EXPECT_TRUE (tree.hasType ("Quorvel"));
    EXPECT_EQ (tree.getPropertyName (0).toString(), "Current_Selected_Preset");
    EXPECT_EQ (tree.getPropertyName (1).toString(), "Preset_Has_Been_Modified");
    EXPECT_EQ (tree.getProperty ("Current_Selected_Preset").toString(), "Default");
    EXPECT_FALSE (static_cast<bool> (tree.getProperty ("Preset_Has_Been_Modified", true)));
    EXPECT_EQ (tree.getNumChildren(), 13);
    EXPECT_TRUE (tree.getChildWithProperty ("id", "knob2").hasType ("PARAM"));

    // No header, size or trailer around the stream.
    juce::MemoryOutputStream rewritten;
    tree.writeToStream (rewritten);
    EXPECT_EQ (rewritten.getMemoryBlock(), blob);
}

TEST (HalvaneAudioProcessor, restoresEveryValueAndBothMarks)
{
    HalvaneAudioProcessor saved;
    changeEverything (saved);
    const auto blob = stateOf (saved);

    HalvaneAudioProcessor restored;
    restored.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
    for (auto c : changedValues)
        EXPECT_FLOAT_EQ (valueOf (restored, c.id), c.value) << c.id;

    const auto& state = restored.getValueTreeState().state;
    EXPECT_EQ (state.getProperty ("Current_Selected_Preset").toString(), "Mine");
    EXPECT_TRUE (static_cast<bool> (state.getProperty ("Preset_Has_Been_Modified")));
    EXPECT_EQ (stateOf (restored), blob);

    // The same instance goes back to what it saved.
    setValue (saved, "knob6", 3.0f);
    setValue (saved, "os", 0.0f);
    saved.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
    EXPECT_FLOAT_EQ (valueOf (saved, "knob6"), 12.0f);
    EXPECT_FLOAT_EQ (valueOf (saved, "os"), 3.0f);
}

TEST (HalvaneAudioProcessor, replacesAFullerBlockExactly)
{
    HalvaneAudioProcessor processor;
    const auto expected = stateOf (processor);

    juce::MemoryBlock block (10000);
    block.fillWith (0x5a);
    processor.getStateInformation (block);
    EXPECT_EQ (block, expected);
}

TEST (HalvaneAudioProcessor, ignoresStateWithoutATypeName)
{
    HalvaneAudioProcessor processor;
    changeEverything (processor);
    const auto before = stateOf (processor);
    const auto stateBefore = processor.getValueTreeState().state;

    auto leadingZero = before;
    leadingZero[0] = 0;

    struct IgnoredCase
    {
        const char* name;
        const void* data;
        int size;
    };
    const IgnoredCase cases[] {
        { "no bytes", before.getData(), 0 },
        { "null", nullptr, 0 },
        { "negative count", before.getData(), -5 },
        { "first byte 0", leadingZero.getData(), static_cast<int> (leadingZero.getSize()) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        processor.setStateInformation (c.data, c.size);
        EXPECT_EQ (processor.getValueTreeState().state, stateBefore);
        EXPECT_EQ (stateOf (processor), before);
    }
}

TEST (HalvaneAudioProcessor, takesStateCutShortAfterTheTypeName)
{
    HalvaneAudioProcessor processor;
    setValue (processor, "knob6", 7.0f);
    const auto blob = stateOf (processor);

    const auto typeNameLength = static_cast<int> (std::strlen ("Quorvel") + 1);
    processor.setStateInformation (blob.getData(), typeNameLength);

    const auto& state = processor.getValueTreeState().state;
    EXPECT_TRUE (state.hasType ("Quorvel"));
    EXPECT_FALSE (state.hasProperty ("Current_Selected_Preset"));
    EXPECT_FALSE (state.hasProperty ("Preset_Has_Been_Modified"));

    const auto next = stateOf (processor);
    EXPECT_NE (next, blob);
    EXPECT_FALSE (juce::ValueTree::readFromData (next.getData(), next.getSize()).hasProperty ("Current_Selected_Preset"));
}

TEST (HalvaneAudioProcessor, takesStateOfAnotherTreeType)
{
    juce::ValueTree other ("OtherPlugin");
    other.setProperty ("colour", "green", nullptr);
    juce::ValueTree threshold ("PARAM");
    threshold.setProperty ("id", "knob6", nullptr);
    threshold.setProperty ("value", 12.0f, nullptr);
    other.appendChild (threshold, nullptr);

    juce::MemoryOutputStream stream;
    other.writeToStream (stream);

    HalvaneAudioProcessor processor;
    processor.setStateInformation (stream.getData(), static_cast<int> (stream.getDataSize()));

    EXPECT_TRUE (processor.getValueTreeState().state.hasType ("OtherPlugin"));
    EXPECT_FLOAT_EQ (valueOf (processor, "knob6"), 12.0f);

    const auto next = stateOf (processor);
    const auto written = juce::ValueTree::readFromData (next.getData(), next.getSize());
    EXPECT_TRUE (written.hasType ("OtherPlugin"));
    EXPECT_EQ (written.getProperty ("colour").toString(), "green");
}

TEST (HalvaneAudioProcessor, survivesRandomAndDamagedState)
{
    HalvaneAudioProcessor processor;
    const auto blob = stateOf (processor);
    signals::Noise noise (20240611);
    const auto randomIndex = [&noise] (size_t count) {
        return static_cast<size_t> ((noise.next() + 1.0f) * 0.5f * static_cast<float> (count)) % count;
    };

    for (int i = 0; i < 4000; ++i)
    {
        std::vector<juce::uint8> bytes;
        if (i % 2 == 0)
        {
            // Random bytes, with a type name ended early now and then so the body gets parsed.
            bytes.resize (randomIndex (97));
            for (auto& b : bytes)
                b = static_cast<juce::uint8> (randomIndex (256));
            if (bytes.size() > 2 && i % 4 == 0)
                bytes[1 + randomIndex (bytes.size() - 1)] = 0;
        }
        else
        {
            // A real blob with a few bytes changed and sometimes cut short.
            bytes.assign (static_cast<const juce::uint8*> (blob.getData()), static_cast<const juce::uint8*> (blob.getData()) + blob.getSize());
            for (int k = 0; k < 4; ++k)
                bytes[randomIndex (bytes.size())] = static_cast<juce::uint8> (randomIndex (256));
            if (i % 3 == 0)
                bytes.resize (randomIndex (bytes.size()) + 1);
        }

        processor.setStateInformation (bytes.data(), static_cast<int> (bytes.size()));
        ASSERT_TRUE (processor.getValueTreeState().state.isValid()) << "input " << i;
    }

    // Still a working instance: a good blob restores it.
    processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
    EXPECT_EQ (stateOf (processor), blob);
}
