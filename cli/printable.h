// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Text on its way to a terminal or a stream. Names from a library, notes
// from standard input and the user's own arguments may hold any byte; here
// they become text that can neither move the terminal about nor break the
// line they stand in.
namespace Cli {

// UTF-8 text with its control characters written out: \r, \n and \t, and
// \xNN for the other C0 controls, DEL and every byte that is not UTF-8,
// \uNNNN for the C1 controls (U+0080 to U+009F). With keeplines, a text of
// many lines keeps its line feeds.
std::string Printable(std::string_view utf8, bool keeplines = false);

// The longest echo of a bad argument, in characters, before it is cut.
constexpr std::size_t kEchoChars = 60;

// Messages also show the marks that would reorder or hide text (U+202E,
// U+200B, U+2066 ...) as \uNNNN, rather than let the terminal obey them.

// An argument quoted for a message: printable and cut to kEchoChars
// characters ("...") so that a huge word does not flood the terminal.
std::string Quoted(std::string_view argument);

// The longest message line, in characters: the last guard against a huge
// word echoed whole.
constexpr std::size_t kMessageChars = 2000;

// A message for standard error: printable and cut to kMessageChars.
std::string PrintableMessage(std::string_view message);

} // namespace Cli
