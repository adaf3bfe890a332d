#include "FuzzEnvironment.h"

#include "support/StateBlobs.h"

#include <iostream>

// Writes the fuzzers' seeds into the folder given: host states and preset files exactly as the
// plug-in writes them, small enough to keep in the repository.
int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: quorvel_fuzz_corpus <corpus folder>\n";
        return 2;
    }

    FuzzEnvironment environment;
    const auto corpus = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    const auto states = corpus.getChildFile ("state");
    const auto presets = corpus.getChildFile ("preset");
    auto ok = states.createDirectory().wasOk() && presets.createDirectory().wasOk();

    HalvaneAudioProcessor processor;
    auto& presetManager = processor.getPresetManager();

    for (const auto& blob : stateBlobs::realStates())
    {
        ok = ok && states.getChildFile (juce::String (blob.name) + ".bin").replaceWithData (blob.bytes.getData(), blob.bytes.getSize());

        // As the preset manager saves it: the file's own name becomes the selected preset.
        processor.setStateInformation (blob.bytes.getData(), static_cast<int> (blob.bytes.getSize()));
        const auto presetFile = presets.getChildFile (juce::String (blob.name) + ".preset.rcp");
        presetManager.savePresetToFile (nullptr, presetFile);
        ok = ok && presetFile.existsAsFile();
    }

    std::cout << (ok ? "wrote " : "could not write all of ") << corpus.getFullPathName() << "\n";
    return ok ? 0 : 1;
}
