#pragma once

#include <juce_core/juce_core.h>

#include <ostream>

/** `quorvel render`: runs a mono or stereo WAV file offline through the effect as a host with delay
    compensation plays it, in host-sized blocks, and writes the result as a 32-bit float WAV file of
    the same length. */
class RenderCommand
{
public:
    static constexpr const char* name = "render";
    static constexpr const char* summary = "process a WAV file through the compressor";

    /** Message thread. arguments come after the command's name. Returns 0 on success, 1 for input
        the command cannot use (files, parameters, values) and 2 for a command line it does not
        understand; on any failure no output file is written. */
    static int run (const juce::StringArray& arguments, std::ostream& out, std::ostream& err);

    static constexpr int defaultBlockSize = 512;
    static constexpr int maximumBlockSize = 16384;
};
