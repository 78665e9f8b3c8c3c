// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli notes: the notes of chord symbols, spelt as the chord spells them.
#include "book/symbols/symbol.h"
#include "cli/command.h"
#include "cli/music_args.h"
#include "cli/standard_streams.h"

#include <iostream>
#include <string>

namespace Cli {
namespace {

// One symbol's line: its notes separated by blanks, or the reader's error.
bool AppendNotes(const std::string& text, const Book::Spelling& spelling, std::string& out,
                 std::string& error) {
    // The symbol is tested before use because a text that is no chord leaves it empty and carries
    // its reason in reading.error.
    const auto reading = ReadCommandChord(text);
    if (!reading.symbol) {
        error = reading.error;
        // A symbol that fails still gets its line, so output line N answers symbol N and a caller
        // can pair the two by position.
        out += '\n';
        return false;
    }
    // The blank goes before every note but the first, so a line never ends in one: Bb7 gives "Bb D
    // F Ab".
    bool first = true;
    for (const auto& n : Book::SpellSymbolNotes(*reading.symbol, spelling)) {
        if (!first) out += ' ';
        out += n.Text();
        first = false;
    }
    out += '\n';
    return true;
}

// The spelling is settled before anything is printed, so a usage error leaves no partial output.
// The status is 0 when every symbol was read, 2 when some were not, and 1 when a line was too long
// or reading or writing failed; 1 wins over 2.
int Run(const Args& args) {
    const Book::Spelling spelling = SpellingOrUsageError(args);
    // This has to come before the first output on std::cout. Afterwards its text is buffered apart
    // from C stdio, so the order against error messages rests on the explicit flushes below.
    std::ios::sync_with_stdio(false);
    std::string out, error;
    bool failed = false;
    // Clearing out after the write keeps lines already printed from being printed again at the
    // next flush.
    auto flush = [&] {
        std::cout << out << std::flush;
        out.clear();
    };
    if (!args.positional.empty()) {
        for (const auto& symbol : args.positional) {
            if (AppendNotes(symbol, spelling, out, error)) continue;
            // The empty line of the failed symbol is already in out, so flushing first puts it and
            // all earlier results ahead of the message.
            flush();
            Error(error);
            failed = true;
        }
    } else {
        const auto toolong = ForEachInputLine([&](std::string_view line, int number) {
            // A line of nothing but blanks and tabs counts as empty: it gives an empty line, no
            // error, and leaves the exit status alone.
            if (line.find_first_not_of(" \t") == std::string_view::npos) {
                out += '\n';
                return;
            }
            if (!AppendNotes(std::string(line), spelling, out, error)) {
                flush();
                Error("line " + std::to_string(number) + ": " + error);
                failed = true;
            }
            // Results collect until a chord line takes them past 65536 bytes, which saves a write
            // for each line and keeps a long list from piling up.
            if (out.size() > 1 << 16) flush();
        });
        if (toolong) {
            // The lines before the overlong one have been handled, so their results go out before
            // the run stops.
            flush();
            Error(LineTooLong(*toolong));
            return 1;
        }
    }
    flush();
    // The test follows the flush, since a failed write of buffered text may show only then.
    if (!std::cout) return 1;
    if (auto why = InputError()) {
        Error("cannot read standard input: " + *why);
        return 1;
    }
    return failed ? 2 : 0;
}

std::vector<Option> Options() {
    return SpellingOptions();
}

// This object is built during static initialization, so Options() runs then too and must not
// depend on state that is set up later.
const Registrar registrar({
    "notes",
    "notes [--key K | --flats | --sharps] [SYMBOL...]",
    "    Prints the notes of each chord SYMBOL on a line of their own, separated by\n"
    "    blanks: the bass first (the root when there is no slash bass), then the\n"
    "    chord's other notes up from the root, spelt as the symbol's own root and\n"
    "    quality spell them: Bb7 gives Bb D F Ab, F#7 gives F# A# C# E, Cdim7 gives\n"
    "    C Eb Gb Bbb, C/E gives E C G. With no SYMBOL, reads symbols from standard\n"
    "    input, one a line (an empty line stays empty). A symbol that cannot be read\n"
    "    gives an empty line and its error on standard error (with its line number\n"
    "    from standard input); the exit status is then 2.\n"
    "    With --key the root and the bass are spelt as the key signature writes them\n"
    "    and the other notes from that root; --flats and --sharps write every black\n"
    "    key as a flat or as a sharp.",
    Options(),
    Run,
    "prints the notes of chord symbols, bass first",
});

} // namespace
} // namespace Cli
