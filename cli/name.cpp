// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli name: the Chord and Inversion box texts of a set of notes.
#include "cli/command.h"
#include "cli/music_args.h"
#include "cli/printable.h"
#include "cli/standard_streams.h"
#include "logic/naming.h"
#include "model/globals.h"

#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Both box texts of one note set, in UTF-8, joined by sep.
std::string BothNames(NoteSet notes, int root, const char* sep) {
    return Cli::Utf8(Logic::ChordName(notes, root, 1)) + sep +
           Cli::Utf8(Logic::ChordName(notes, root, 2));
}

// One note set a line; a bad line is reported with its number and skipped.
int NameLines(std::optional<int> fixedroot) {
    std::string out;
    bool failed = false;
    long lineno = 0;
    for (std::string line; std::getline(std::cin, line);) {
        ++lineno;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        NoteSet notes;
        int first = 0;
        std::string bad;
        for (std::string w; words >> w;) {
            auto n = Cli::ParseNote(w);
            if (!n) {
                bad = w;
                break;
            }
            if (!first) first = *n;
            notes.add(*n);
        }
        if (!bad.empty()) {
            std::cout << out << std::flush;
            out.clear();
            Cli::Error("line " + std::to_string(lineno) + ": bad note " + Cli::Quoted(bad) +
                       " (a letter A to G, optionally followed by # or b)");
            failed = true;
            continue;
        }
        out += BothNames(notes, fixedroot.value_or(first ? first : 1), "\t");
        out += '\n';
        if (out.size() > 1 << 16) {
            std::cout << out;
            out.clear();
        }
    }
    std::cout << out << std::flush;
    if (auto why = Cli::InputError()) {
        Cli::Error("cannot read standard input: " + *why);
        return 1;
    }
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
