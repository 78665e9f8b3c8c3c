// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli name: the Chord and Inversion box texts of a set of notes.
#include "cli/command.h"
#include "cli/music_args.h"
#include "logic/naming.h"
#include "model/globals.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Both box texts of one note set, in UTF-8, joined by sep.
std::string BothNames(NoteSet notes, int root, const char* sep) {
    return Cli::Utf8(Logic::ChordName(notes, root, 1)) + sep +
           Cli::Utf8(Logic::ChordName(notes, root, 2));
}

// The output line of every note set and root met so far: a long input
// repeats the same chords, and naming costs far more than a look-up.
class NameCache {
  public:
    explicit NameCache(std::optional<int> fixedroot) : fixedroot(fixedroot), lines(4096 * 13) {}

    const std::string& Line(NoteSet notes, int first) {
        const int root = fixedroot.value_or(first ? first : 1);
        std::string& line = lines[static_cast<std::size_t>(notes.mask() >> 1) * 13 +
                                  static_cast<std::size_t>(root)];
        if (line.empty()) line = BothNames(notes, root, "\t") + '\n';
        return line;
    }

  private:
    std::optional<int> fixedroot;
    std::vector<std::string> lines; // by note set and root; empty until named
};

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// One note set a line; a bad line is reported with its number and skipped.
int NameLines(std::optional<int> fixedroot) {
    std::ios::sync_with_stdio(false);
    NameCache names(fixedroot);
    std::string out;
    bool failed = false;
    long lineno = 0;
    auto nameline = [&](std::string_view line) {
        ++lineno;
        NoteSet notes;
        int first = 0;
        for (std::size_t i = 0; i < line.size();) {
            if (IsBlank(line[i])) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < line.size() && !IsBlank(line[end])) ++end;
            const std::string word(line.substr(i, end - i));
            i = end;
            const auto n = Cli::ParseNote(word);
            if (!n) {
                std::cout << out << std::flush;
                out.clear();
                Cli::Error("line " + std::to_string(lineno) + ": bad note '" + word +
                           "' (a letter A to G, optionally followed by # or b)");
                failed = true;
                return;
            }
            if (!first) first = *n;
            notes.add(*n);
        }
        out += names.Line(notes, first);
        if (out.size() > 1 << 16) {
            std::cout << out;
            out.clear();
        }
    };
    // Whole blocks of the input at a time, each line cut out where it ends.
    std::string pending;
    std::vector<char> block(1 << 16);
    for (;;) {
        const std::size_t got = std::fread(block.data(), 1, block.size(), stdin);
        if (got == 0) break;
        std::string_view rest(block.data(), got);
        for (auto nl = rest.find('\n'); nl != std::string_view::npos; nl = rest.find('\n')) {
            if (pending.empty()) {
                nameline(rest.substr(0, nl));
            } else {
                pending.append(rest.substr(0, nl));
                nameline(pending);
                pending.clear();
            }
            rest.remove_prefix(nl + 1);
        }
        pending.append(rest);
    }
    if (!pending.empty()) nameline(pending);
    std::cout << out << std::flush;
    return failed ? 2 : 0;
}

int RunName(const Cli::Args& args) {
    Globals::SetDefaults();
    std::optional<int> root;
    if (auto r = args.Value("--root")) root = Cli::NoteOrUsageError(*r);
    if (args.positional.empty()) return NameLines(root);
    int first = 0;
    NoteSet notes = Cli::NotesOrUsageError(args.positional, first, false);
    std::cout << BothNames(notes, root.value_or(first), "\n") << "\n";
    return 0;
}

Cli::Registrar reg({
    "name",
    "name [--root NOTE] [NOTE...]",
    "    Names a set of notes as the program does: prints the Chord box text (the\n"
    "    chord named from its root), then the Inversion box text (the other notes\n"
    "    named over the root as the bass), one per line. The root is --root, else\n"
    "    the first note. A note is a letter A to G in either case, optionally\n"
    "    followed by # or b (flats are read as the equal sharp: Db is C#).\n"
    "    With no NOTE, reads note sets from standard input, one a line, notes\n"
    "    separated by blanks, and prints for each the Chord box text, a tab and the\n"
    "    Inversion box text; an empty line is the empty set. A bad note is reported\n"
    "    with its line number, the other lines are still named, and the exit\n"
    "    status is then 2.\n"
    "    Example: sorvanto-cli name C E G A#   prints C7 and Edim/C.",
    {{"--root", true, "name over this note instead of the first one"}},
    RunName,
});

} // namespace
