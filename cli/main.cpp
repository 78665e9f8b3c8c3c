// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command.h"
#include "cli/handoff/handoff.h"
#include "cli/printable.h"
#include "cli/standard_streams.h"
#include "model/instrument.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace Cli {
namespace {

// The list lives inside the function so that it is built on the first call. A Registrar
// constructed during static initialization, before main runs, can then add its command whatever
// the order in which the files are initialized.
std::vector<Command>& Registry() {
    static std::vector<Command> commands;
    return commands;
}

void PrintCommandHelp(const Command& c) {
    std::cout << "\n  sorvanto-cli " << c.synopsis << "\n";
    std::cout << c.description;
    // A description may or may not end its last line itself, so a newline is added only where one
    // is lacking. The empty test has to come first, as back() needs at least one character.
    if (!c.description.empty() && c.description.back() != '\n') std::cout << "\n";
    for (const auto& o : c.options)
        std::cout << "      " << o.name << (o.takesvalue ? " VALUE" : "") << "  " << o.help << "\n";
}

// The name must match exactly, case included. The result points into the registry's vector, so
// registering another command afterwards could leave it dangling; nullptr means no such command.
const Command* FindCommand(const std::string& name) {
    for (const auto& c : Registry())
        if (c.name == name) return &c;
    return nullptr;
}

// The names of every command, for a message.
std::string CommandNames() {
    std::vector<std::string> names;
    for (const auto& c : Registry()) names.push_back(c.name);
    // Registration order follows static initialization, which is not fixed across files, so the
    // names are sorted to keep the message the same.
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// What a command does in one line: its summary, else the first sentence of
// its description.
std::string Summary(const Command& c) {
    if (!c.summary.empty()) return c.summary;
    std::string text = c.description;
    text.erase(0, text.find_first_not_of(" \n"));
    // find gives npos, the largest value, where an ending is absent, so min picks the earlier of
    // the two, or the whole text when there is neither. "Names chords. Reads notes." becomes
    // "Names chords", without its full stop.
    text = text.substr(0, std::min(text.find(". "), text.find(".\n")));
    std::string line;
    for (char ch : text) {
        // Line breaks inside the sentence become blanks and runs of blanks shrink to one, so
        // "finds\n  chords" is listed as "finds chords".
        if (ch == '\n') ch = ' ';
        if (ch == ' ' && !line.empty() && line.back() == ' ') continue;
        line += ch;
    }
    return line;
}

std::vector<Command> SortedCommands() {
    // A copy is sorted, not the registry, so pointers from FindCommand keep pointing at the same
    // command.
    auto commands = Registry();
    std::sort(commands.begin(), commands.end(),
              [](const Command& a, const Command& b) { return a.name < b.name; });
    return commands;
}

// The instruments --instrument names, with their tunings.
void PrintInstruments() {
    std::cout << "\nInstruments (--instrument NAME, for best, positions --rank, diagram --svg,\n"
                 "diagrams --chordpro and --svg, readings --frets, chart --svg and song):\n";
    for (const auto& b : Instruments::BuiltIns()) {
        // Names are padded to 18 characters after a two-blank indent, so descriptions start after
        // 20 characters, in line with the tunings below. A seven-letter name gets 11 blanks; one
        // of 18 or more gets a single blank, which also keeps the unsigned subtraction from
        // wrapping.
        std::cout << "  " << b.name << std::string(b.name.size() < 18 ? 18 - b.name.size() : 1, ' ')
                  << b.description << "\n";
        std::string tunings;
        for (const auto& t : b.tunings) tunings += (tunings.empty() ? "" : ", ") + t.name;
        if (b.tunings.size() > 1)
            std::cout << std::string(20, ' ') << "tunings: " << tunings << "\n";
    }
    std::cout << "  Any other: --tuning with the open notes and their octaves from the\n"
                 "  highest-numbered string to string 1, such as --tuning G4,C4,E4,A4.\n";
}

void PrintHelp() {
    std::cout << "Usage: sorvanto-cli COMMAND [OPTIONS] [ARGUMENTS]\n\n"
                 "Sorvanto 32 from the command line: names chords, finds and ranks their\n"
                 "fingerings, draws chord boxes and scale charts, and fingers songbooks.\n"
                 "Options may stand before or after the arguments.\n\nCommands:\n";
    const auto commands = SortedCommands();
    // The longest name sets the column. Since width is at least each name's size, width + 2 - size
    // is never below 2 and cannot wrap.
    std::size_t width = 0;
    for (const auto& c : commands) width = std::max(width, c.name.size());
    for (const auto& c : commands)
        std::cout << "  " << c.name << std::string(width + 2 - c.name.size(), ' ') << Summary(c)
                  << "\n";
    std::cout << "\n  sorvanto-cli COMMAND --help, sorvanto-cli help COMMAND\n"
                 "      The whole help of that command: what it does, its arguments and options.\n"
                 "  sorvanto-cli help --all\n"
                 "      The whole help of every command.\n"
                 "  sorvanto-cli --version\n"
                 "      The version.\n";
    PrintInstruments();
    std::cout << "\n"
                 "Exit status: 0 on success, 1 when a chord library cannot be loaded, a file\n"
                 "cannot be written or standard input or output fails, 2 for a usage error\n"
                 "or a bad argument. The manual page sorvanto-cli(1) says it all at length.\n";
}

void PrintAllHelp() {
    std::cout << "Usage: sorvanto-cli COMMAND [OPTIONS] [ARGUMENTS]\n\nCommands:\n";
    for (const auto& c : SortedCommands()) PrintCommandHelp(c);
    PrintInstruments();
}

} // namespace

bool Args::Has(const std::string& flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

// Nothing means the option was not given. An option given with an empty value, as in --key=,
// yields an empty string instead, so callers can tell the two apart.
std::optional<std::string> Args::Value(const std::string& name) const {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

Registrar::Registrar(Command c) {
    Registry().push_back(std::move(c));
}

const std::vector<Command>& Commands() {
    return Registry();
}

// Ends the process with status 2 and does not return. Callers depend on that: many dereference an
// optional right after the check that calls this.
void UsageError(const std::string& message) {
    std::cerr << "sorvanto-cli: " << PrintableMessage(message) << "\n";
    std::exit(2);
}

void Error(const std::string& message) {
    std::cerr << "sorvanto-cli: " << PrintableMessage(message) << "\n";
}

// Every command's output is flushed and checked once it has run, as the
// standard tools do: a failed write is a failure of the command.
int Finish(int status) {
    // A failed flush turns the status into 1 whatever the command returned, since its output did
    // not arrive whole.
    if (auto why = FlushOutput()) {
        Error("write error: " + *why);
        return 1;
    }
    return status;
}

} // namespace Cli

int main(int argc, char** argv) {
    using namespace Cli;
    UseCheckedStandardStreams();
    std::vector<std::string> args(argv + 1, argv + argc);
    // UsageError does not return, so args[0] exists in all that follows.
    if (args.empty()) UsageError("no command given (try --help)");
    if (args[0] == "--help" || args[0] == "-h" || (args[0] == "help" && args.size() == 1)) {
        HandOff(argv); // the printing program lists every command
        PrintHelp();
        return Finish(0);
    }
    if (args[0] == "--version" || args[0] == "-V") {
        std::cout << "sorvanto-cli (Sorvanto 32) " SORVANTO_VERSION "\n";
        return Finish(0);
    }
    // Tested ahead of the general help case, which would look up "--all" as a command name.
    if (args[0] == "help" && args.size() == 2 && args[1] == "--all") {
        PrintAllHelp();
        return Finish(0);
    }
    if (args[0] == "help") {
        // args[1] exists here, because help without a further word was answered above.
        const Command* c = FindCommand(args[1]);
        // Should HandOff return, the name is reported as unknown just below. Too many words are an
        // error whether or not the first one names a command, so nothing is handed off for them.
        if (!c && args.size() == 2) HandOff(argv);
        if (!c || args.size() > 2)
            UsageError(args.size() > 2 ? "help takes one command name"
                                       : "unknown command " + Quoted(args[1]) +
                                             " (commands: " + CommandNames() + ")");
        PrintCommandHelp(*c);
        return Finish(0);
    }
    const Command* cmd = FindCommand(args[0]);
    if (!cmd) HandOff(argv);
    if (!cmd)
        UsageError("unknown command " + Quoted(args[0]) + " (commands: " + CommandNames() + ")");

    Args parsed;
    // Set by "--", after which each argument is positional even if it starts with a dash.
    bool optionsdone = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An empty argument and a lone "-" count as positional. The size test stands before a[0]
        // and also ensures that a[1] exists for the option code below.
        if (optionsdone || a.size() < 2 || a[0] != '-' || a == "-") {
            parsed.positional.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsdone = true;
            continue;
        }
        // Help is given as soon as the loop gets here, so a bad option standing earlier is
        // reported instead. After an option that takes a value, "--help" is consumed as that
        // value.
        if (a == "--help" || a == "-h") {
            PrintCommandHelp(*cmd);
            return Finish(0);
        }
        std::string name = a, value;
        bool hasvalue = false;
        // Only a long option is split at '=', and at the first one: --name=a=b gives the value
        // "a=b". For a short option the '=' belongs to the value, so -n=3 gives "=3".
        if (auto eq = a.find('='); eq != std::string::npos && a.rfind("--", 0) == 0) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            hasvalue = true;
        } else if (a[1] != '-' && a.size() > 2) {
            // A short option with its value joined to it: -n3.
            name = a.substr(0, 2);
            value = a.substr(2);
            hasvalue = true;
        }
        const Option* opt = nullptr;
        for (const auto& o : cmd->options)
            if (o.name == name) opt = &o;
        if (!opt) UsageError("unknown option " + Quoted(name) + " for " + cmd->name);
        if (opt->takesvalue) {
            if (!hasvalue) {
                if (i + 1 >= args.size()) UsageError("option " + name + " needs a value");
                // The next argument is taken as it stands, even with a leading dash, so that
                // --transpose -3 can pass a negative number. Advancing i keeps the loop from
                // reading it again as an option.
                value = args[++i];
            }
            // A repeated option keeps its last value.
            parsed.values[name] = value;
        } else {
            if (hasvalue) UsageError("option " + name + " takes no value");
            parsed.flags.push_back(name);
        }
    }
    return Finish(cmd->run(parsed));
}
