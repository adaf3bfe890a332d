#include "FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>

// One fuzzer for the three ways bytes from outside come in; QUORVEL_FUZZ_TARGET picks one:
//   state   the bytes of a saved project, handed straight to setStateInformation
//   chunk   the same bytes as the chunk that our host layer restores, then saves again
//   preset  the bytes of a preset file that the user loads through the preset manager
namespace
{
class Target
{
public:
    virtual ~Target() = default;
    virtual std::string feed (const void* data, std::size_t size) = 0;

protected:
    const juce::MemoryBlock startState = hostInputs::defaultState();
};

class StateTarget : public Target
{
public:
    StateTarget() { hostInputs::prepare (processor); }
    std::string feed (const void* data, std::size_t size) override { return hostInputs::restoreState (processor, startState, data, size); }

private:
    HalvaneAudioProcessor processor;
};

class ChunkTarget : public Target
{
public:
    ChunkTarget() { hostInputs::prepare (instance.getProcessor()); }
    std::string feed (const void* data, std::size_t size) override { return hostInputs::restoreChunk (instance, startState, data, size); }

private:
    HostedInstance instance;
};

class PresetTarget : public Target
{
public:
    PresetTarget()
    {
        processor.getPresetManager().setFileChooser (std::make_unique<hostInputs::CancellingChooser>());
        hostInputs::prepare (processor);
    }
    std::string feed (const void* data, std::size_t size) override { return hostInputs::loadPreset (processor, startState, data, size, presetFile); }

private:
    HalvaneAudioProcessor processor;
    const juce::File presetFile = processor.getPresetManager().presetDirectory.getChildFile ("Fuzzed.rcp");
};

// Never destroyed: the framework's own statics may be gone by the time the process exits.
FuzzEnvironment* environment = nullptr;
Target* target = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    const auto* chosen = std::getenv ("QUORVEL_FUZZ_TARGET");
    const std::string name = chosen != nullptr ? chosen : "";
    environment = new FuzzEnvironment();

    if (name == "state")
        target = new StateTarget();
    else if (name == "chunk")
        target = new ChunkTarget();
    else if (name == "preset")
        target = new PresetTarget();

    if (target == nullptr)
    {
        std::cerr << "set QUORVEL_FUZZ_TARGET to state, chunk or preset\n";
        std::exit (2);
    }

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    FuzzEnvironment::failOn (target->feed (data, size));
    return 0;
}
