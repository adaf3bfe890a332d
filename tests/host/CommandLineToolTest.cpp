/*
 * Runs the command-line front end inside the test process, with string streams in place of the
 * console. The tests pass an argument list to run() and check the exit code together with the
 * stream that got the text: results and help on the first, complaints on the second.
 */
#include "host/CommandLineTool.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
struct Outcome
{
    int exitCode;
    std::string out, err;
};

Outcome run (const juce::StringArray& arguments)
{
    std::ostringstream out, err;
    const auto exitCode = CommandLineTool::run (arguments, out, err);
    return { exitCode, out.str(), err.str() };
}

bool contains (const std::string& text, const std::string& part)
{
    return text.find (part) != std::string::npos;
}
} // namespace

TEST (CommandLineTool, describePrintsIdentityLayoutsAndParameters)
{
    const auto outcome = run ({ "describe" });
    EXPECT_EQ (outcome.exitCode, 0);
    EXPECT_TRUE (outcome.err.empty()) << outcome.err;

    // Spacing is part of the check: the two blanks in "Sidechain  on/off" belong to the
    // parameter's name, and the leading blanks and line ends pin the layout lines.
    for (const auto* line : { "Quorvel 2.0.0 by Vexmoor", "com.Vexmoor.Quorvel", "Manu", "Qv3k", "dynamics",
                              "Layouts: 2 accepted", "  mono -> mono\n", "  stereo -> stereo\n", "Parameters: 14",
                              "\"Sidechain  on/off\"", "-48 to 24, step 0.1, skew 1.8", "1x, 2x, 4x, 8x", "\"Master Bypass\"" })
        EXPECT_TRUE (contains (outcome.out, line)) << line;
}

TEST (CommandLineTool, printsHelpOnRequest)
{
    for (const auto& arguments : { juce::StringArray { "--help" }, juce::StringArray { "-h" }, juce::StringArray { "help" } })
    {
        SCOPED_TRACE (arguments.joinIntoString (" "));
        const auto outcome = run (arguments);
        EXPECT_EQ (outcome.exitCode, 0);
        EXPECT_TRUE (contains (outcome.out, "usage: quorvel <command>"));
        EXPECT_TRUE (contains (outcome.out, "describe"));
    }

    // A command name before --help selects that command's own usage text.
    const auto outcome = run ({ "describe", "--help" });
    EXPECT_EQ (outcome.exitCode, 0);
    EXPECT_TRUE (contains (outcome.out, "usage: quorvel describe"));
}

TEST (CommandLineTool, rejectsWhatItDoesNotKnow)
{
    struct RejectedCase
    {
        juce::StringArray arguments;
        const char* message;
    };
    // Complaints about the first argument start with "quorvel:"; later ones also name the command,
    // as in "quorvel describe:".
    const RejectedCase cases[] {
        { {}, "quorvel: no command given" },
        { { "frobnicate" }, "quorvel: unknown command 'frobnicate'" },
        { { "--verbose" }, "quorvel: unknown option '--verbose'" },
        { { "describe", "--fast" }, "quorvel describe: unknown option '--fast'" },
        { { "describe", "extra" }, "quorvel describe: unexpected argument 'extra'" },
        { { "help", "describe" }, "quorvel help: unexpected argument 'describe'" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.message);
        const auto outcome = run (c.arguments);
        // Wrong usage gives 2 and leaves the output stream empty, so a script reading the results
        // never takes a complaint for data.
        EXPECT_EQ (outcome.exitCode, 2);
        EXPECT_TRUE (contains (outcome.err, c.message)) << outcome.err;
        EXPECT_TRUE (outcome.out.empty());
    }
}
