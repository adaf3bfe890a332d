#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <ostream>

/** `quorvel demo-signal`: writes a short stereo signal of our own making, drum-like hits and then
    tone bursts at changing levels, for trying the compressor without any third-party audio. */
class DemoSignalCommand
{
public:
    static constexpr const char* name = "demo-signal";
    static constexpr const char* summary = "write a 4 s test signal of drum-like hits and tone bursts as a WAV file";

    /** Message thread. arguments come after the command's name: the output file. Returns 0 on
        success, 1 when the file cannot be written and 2 for a command line it does not understand. */
    static int run (const juce::StringArray& arguments, std::ostream& out, std::ostream& err);

    /** The same signal on every call: stereo, 4 s at sampleRate, peaks below full scale. */
    static juce::AudioBuffer<float> make (double sampleRate);

    static constexpr double sampleRate = 48000.0;
};
