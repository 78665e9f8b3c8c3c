// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

// std::cout and std::cin on the system's own read and write calls, so that a
// failure is known with the system's reason: a full disk, a closed
// descriptor, standard input that is a folder.
namespace Cli {

// Puts both streams on their descriptors; first thing in main.
void UseCheckedStandardStreams();

// Flushes standard output; returns the text of the first write that failed.
std::optional<std::string> FlushOutput();

// The text of the first read of standard input that failed, if one did.
std::optional<std::string> InputError();

} // namespace Cli
