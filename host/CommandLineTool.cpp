/*
 * Dispatches the first argument to a function from one command table and hands that function the
 * remaining arguments. The same table supplies the usage listing and the one-line help of commands
 * that take no arguments, so a new entry needs no further code to be listed. Results go to out and
 * complaints to err; the returned number is the exit code.
 */
#include "host/CommandLineTool.h"

#include "host/DemoSignalCommand.h"
#include "host/EffectRegistration.h"
#include "host/HostedInstance.h"
#include "host/RenderCommand.h"

#include <iomanip>

namespace
{
constexpr int usageError = 2;

// New commands go here, each with its own function.
const CommandLineTool::Command commands[] {
    { "describe", "print the identity, the accepted layouts and the parameters a host sees", &CommandLineTool::describe },
    { RenderCommand::name, RenderCommand::summary, &RenderCommand::run },
    { DemoSignalCommand::name, DemoSignalCommand::summary, &DemoSignalCommand::run },
    { "help", "print this help", &CommandLineTool::help },
};

// Compares names exactly, case included. The pointer leads into the static table and stays valid
// for the whole run; null means no such command.
const CommandLineTool::Command* findCommand (const juce::String& name)
{
    for (const auto& command : commands)
        if (name == command.name)
            return &command;
    return nullptr;
}

bool isHelpOption (const juce::String& argument)
{
    return argument == "--help" || argument == "-h";
}

// Also true for --help and -h, so isHelpOption has to be tested first.
bool isOption (const juce::String& argument)
{
    return argument.startsWith ("-");
}

/** For commands that take nothing: --help prints the command's line, anything else is an error.
    Returns -1 when the command should go on. */
int checkNoArguments (const char* commandName, const juce::StringArray& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.isEmpty())
        return -1;

    // Looks at the first argument only: whatever follows --help is ignored.
    if (isHelpOption (arguments[0]))
    {
        // commandName must be a name from the table, because the entry is used without a null
        // test.
        const auto* command = findCommand (commandName);
        out << "usage: quorvel " << commandName << "\n"
            << "  " << command->summary << "\n";
        return 0;
    }

    err << "quorvel " << commandName << ": " << (isOption (arguments[0]) ? "unknown option '" : "unexpected argument '")
        << arguments[0] << "'\n"
        << "Run 'quorvel " << commandName << " --help' for its usage.\n";
    return usageError;
}

juce::String number (float value)
{
    return juce::String (value);
}

juce::String rangeText (const EffectRegistration::Parameter& parameter)
{
    using Kind = EffectRegistration::Parameter::Kind;
    if (parameter.kind == Kind::toggle)
        return "off/on";
    if (parameter.kind == Kind::choice)
        return parameter.choices.joinIntoString (", ");

    const auto& range = parameter.range;
    auto text = number (range.start) + " to " + number (range.end) + ", step " + number (range.interval);
    // A skew of 1 is a linear range and needs no mention.
    if (range.skew != 1.0f)
        text << ", skew " << number (range.skew);
    return text;
}

juce::String defaultText (const EffectRegistration::Parameter& parameter)
{
    using Kind = EffectRegistration::Parameter::Kind;
    if (parameter.kind == Kind::toggle)
        return parameter.defaultValue >= 0.5f ? "on" : "off";
    // A choice keeps its default as an index stored in a float: 1.0 picks the second entry.
    if (parameter.kind == Kind::choice)
        return parameter.choices[juce::roundToInt (parameter.defaultValue)];
    return number (parameter.defaultValue);
}

// The quotes keep an empty text, or blanks at its ends, visible in the listing.
juce::String quoted (const juce::String& text)
{
    return "\"" + text + "\"";
}

juce::String midiText (const EffectRegistration::Identity& identity)
{
    return juce::String (identity.acceptsMidi ? "in" : "none in") + ", " + (identity.producesMidi ? "out" : "none out")
           + ", " + (identity.isMidiEffect ? "a MIDI effect" : "not a MIDI effect");
}

void printRow (std::ostream& out, const juce::StringArray& cells)
{
    // One width per column, so a row may have at most six cells. Padding never cuts: a quoted id
    // of 20 characters pushes the rest of its row 2 places to the right.
    static constexpr int widths[] { 7, 18, 20, 34, 9, 0 };
    juce::String row (" ");
    for (int i = 0; i < cells.size(); ++i)
        row << " " << cells[i].paddedRight (' ', widths[i]);
    // With an empty label the padding of the default column would otherwise trail at the end of
    // the line.
    out << row.trimEnd() << "\n";
}
} // namespace

int CommandLineTool::run (const juce::StringArray& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.isEmpty())
    {
        err << "quorvel: no command given.\n";
        printUsage (err);
        return usageError;
    }

    const auto& first = arguments[0];
    // Tested before the table, which holds help but not its option forms; arguments after the
    // option are dropped.
    if (isHelpOption (first))
        return help ({}, out, err);

    if (const auto* command = findCommand (first))
    {
        // The command must not see its own name: checkNoArguments takes an empty list to mean that
        // nothing was added.
        auto rest = arguments;
        rest.remove (0);
        return command->run (rest, out, err);
    }

    err << "quorvel: " << (isOption (first) ? "unknown option '" : "unknown command '") << first << "'\n"
        << "Run 'quorvel --help' for the commands.\n";
    return usageError;
}

int CommandLineTool::help (const juce::StringArray& arguments, std::ostream& out, std::ostream& err)
{
    // -1 means that no arguments came and the usage follows; 0 and 2 are finished exit codes.
    if (const auto result = checkNoArguments ("help", arguments, out, err); result >= 0)
        return result;

    printUsage (out);
    return 0;
}

int CommandLineTool::describe (const juce::StringArray& arguments, std::ostream& out, std::ostream& err)
{
    if (const auto result = checkNoArguments ("describe", arguments, out, err); result >= 0)
        return result;

    // Buses, layouts and parameters below all come from this one object, so the counts match the
    // lists.
    const auto registration = EffectRegistration::describe();
    const auto& identity = registration.identity;

    out << identity.name << " " << identity.version << " by " << identity.manufacturer << "\n"
        << "  effect identifier  " << identity.effectIdentifier << "\n"
        << "  manufacturer code  " << identity.manufacturerCode << "\n"
        << "  product code       " << identity.productCode << "\n"
        << "  category           " << identity.category << "\n"
        << "  MIDI               " << midiText (identity) << "\n"
        << "  editor             " << (identity.hasEditor ? "yes" : "no") << "\n"
        << "  state chunk        " << quoted (HostedInstance::chunkIdentifier) << "\n";

    for (const auto& bus : registration.buses)
        out << "  " << (bus.isInput ? "input bus          " : "output bus         ") << quoted (bus.name) << ", "
            << bus.defaultLayout.getDescription() << "\n";

    const auto components = registration.getComponents();
    out << "\nLayouts: " << components.size() << " accepted of " << registration.layouts.size() << " tried, one component each\n";
    for (const auto& layout : components)
        out << "  " << layout.name << "\n";

    // Keeps the order in which the layouts were tried; with none refused the line ends after its
    // colon.
    juce::StringArray refused;
    for (const auto& layout : registration.layouts)
        if (! layout.accepted)
            refused.add (layout.name);
    out << "  refused: " << refused.joinIntoString (", ") << "\n";

    out << "\nParameters: " << registration.parameters.size() << "\n";
    printRow (out, { "index", "id", "name", "range", "default", "label" });
    for (const auto& parameter : registration.parameters)
        printRow (out, { juce::String (parameter.index), quoted (parameter.id), quoted (parameter.name), rangeText (parameter), defaultText (parameter), parameter.label });

    return 0;
}

void CommandLineTool::printUsage (std::ostream& stream)
{
    stream << "usage: quorvel <command>\n\ncommands:\n";
    // setw holds for one output only and so is repeated for each name, while left stays set on the
    // stream. A name of 11 characters leaves two blanks before its summary.
    for (const auto& command : commands)
        stream << "  " << std::left << std::setw (13) << command.name << command.summary << "\n";
    stream << "\n'quorvel <command> --help' describes one command.\n";
}
