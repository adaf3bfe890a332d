#pragma once

#include <juce_core/juce_core.h>

#include <ostream>

/** The `quorvel` command line: one function per command, found by name in one table. */
class CommandLineTool
{
public:
    /** Message thread. arguments come without the program name; returns the exit code: 0 on
        success, 2 for a command line the tool does not understand. */
    static int run (const juce::StringArray& arguments, std::ostream& out, std::ostream& err);

    struct Command
    {
        const char* name;
        const char* summary;
        int (*run) (const juce::StringArray& arguments, std::ostream& out, std::ostream& err);
    };

    /** Prints the identity, the accepted layouts and the parameters a host sees. */
    static int describe (const juce::StringArray& arguments, std::ostream& out, std::ostream& err);

    static int help (const juce::StringArray& arguments, std::ostream& out, std::ostream& err);

private:
    static void printUsage (std::ostream& stream);
};
