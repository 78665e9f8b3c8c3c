// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

// The command-line tool's commands. Each command file registers one Command
// with a static Registrar; the dispatcher parses its options for it.
namespace Cli {

struct Option {
    std::string name; // "--root"
    bool takesvalue = false;
    std::string help; // one line for --help
};

struct Args {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values; // options with a value
    std::vector<std::string> flags;            // options without one
    bool Has(const std::string& flag) const;
    std::optional<std::string> Value(const std::string& name) const;
};

struct Command {
    std::string name;
    std::string synopsis;    // "name [--root NOTE] NOTE..."
    std::string description; // a few lines for --help
    std::vector<Option> options;
    int (*run)(const Args&) = nullptr;
    // What the command does, in a line of the short list of --help; the
    // window key it stands for may follow in brackets.
    std::string summary;
};

struct Registrar {
    explicit Registrar(Command c);
};

const std::vector<Command>& Commands();

// A usage error: the message on standard error, exit status 2.
[[noreturn]] void UsageError(const std::string& message);
// Any other error message, on standard error.
void Error(const std::string& message);

} // namespace Cli
