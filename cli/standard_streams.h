// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// std::cout and std::cin on the system's own read and write calls, so that a
// failure is known with the system's reason: a full disk, a closed
// descriptor, standard input that is a folder.
namespace Cli {

// Puts both streams on their descriptors; first thing in main.
void UseCheckedStandardStreams();

// Flushes standard output; returns the text of the first write that failed.
std::optional<std::string> FlushOutput();

// Reads up to size bytes of standard input, fewer only at its end or on a
// failure (see InputError); returns how many were read.
std::size_t ReadInput(char* to, std::size_t size);

// The longest line the commands that read standard input a line at a time
// take: far more than any line of notes or symbols, and a bound on memory
// when the input has no line ends at all (/dev/zero).
constexpr std::size_t kMaxInputLine = 64 << 10;

// The line of the message for a line longer than kMaxInputLine.
std::string LineTooLong(int lineno);

// The text of the first read of standard input that failed, if one did.
std::optional<std::string> InputError();

// Calls each with every line of standard input, numbered from 1, without
// its line end (a CR before the LF is no part of it either). Reading stops
// at a line longer than kMaxInputLine: its number is returned.
std::optional<int>
ForEachInputLine(const std::function<void(std::string_view line, int number)>& each);

} // namespace Cli
