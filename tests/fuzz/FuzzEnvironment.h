#pragma once

#include "support/HostInputs.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

/** What every fuzzer runs in: the framework started on the fuzzer's thread, which is the message
    thread, with a home folder of its own so that no user's presets or settings are touched. */
class FuzzEnvironment
{
public:
    FuzzEnvironment()
    {
        std::string pattern = "/tmp/quorvel-fuzz-home-XXXXXX";
        if (mkdtemp (pattern.data()) != nullptr)
            setenv ("HOME", pattern.c_str(), 1);

        juceInitialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }

    /** Ends the run as a crash, which the fuzzer reports with the input that caused it. */
    static void failOn (const std::string& fault)
    {
        if (fault.empty())
            return;

        std::fprintf (stderr, "fault: %s\n", fault.c_str());
        std::abort();
    }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juceInitialiser;

    JUCE_DECLARE_NON_COPYABLE (FuzzEnvironment)
};
