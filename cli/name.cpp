// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli name: the Chord and Inversion box texts of a set of notes.
#include "cli/command.h"
#include "cli/music_args.h"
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
int NameLines(std::optional<int> fixedroot, const Book::Spelling& spelling) {
    std::ios::sync_with_stdio(false);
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
        Book::Spelling own = spelling;
        for (std::string w; words >> w;) {
            auto n = Cli::ParseNote(w);
            if (!n) {
                bad = w;
                break;
            }
            if (!first) first = *n;
            notes.add(*n);
            if (spelling.Neutral()) own.Remember(Cli::WrittenNote(w));
        }
        // Each line keeps the spelling of its own notes.
        if (spelling.Neutral()) Cli::UseSpelling(own);
        if (!bad.empty()) {
            std::cout << out << std::flush;
            out.clear();
            Cli::Error("line " + std::to_string(lineno) + ": bad note '" + bad +
                       "' (a letter A to G, optionally followed by # or b)");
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
    return failed ? 2 : 0;
}

int RunName(const Cli::Args& args) {
    Globals::SetDefaults();
    std::optional<int> root;
    if (auto r = args.Value("--root")) root = Cli::NoteOrUsageError(*r);
    if (args.positional.empty()) {
        const Book::Spelling spelling = Cli::SpellingOrUsageError(args);
        Cli::UseSpelling(spelling);
        return NameLines(root, spelling);
    }
    const Cli::ChordArgs chord = Cli::ChordOrUsageError(args.positional, false);
    Cli::UseSpelling(Cli::SpellingOrUsageError(args, chord.written));
    std::cout << BothNames(chord.notes, root.value_or(chord.bass), "\n") << "\n";
    return 0;
}

std::vector<Cli::Option> Options() {
    std::vector<Cli::Option> options{
        {"--root", true, "name over this note instead of the first one"}};
    for (auto& o : Cli::SpellingOptions()) options.push_back(o);
    return options;
}

Cli::Registrar reg({
    "name",
    "name [--root NOTE] [--key K | --flats | --sharps] [NOTE... | SYMBOL]",
    "    Names a set of notes as the program does: prints the Chord box text (the\n"
    "    chord named from its root), then the Inversion box text (the other notes\n"
    "    named over the root as the bass), one per line. The root is --root, else\n"
    "    the first note. A note is a letter A to G in either case, optionally\n"
    "    followed by # or b.\n"
    "    With no NOTE, reads note sets from standard input, one a line, notes\n"
    "    separated by blanks, and prints for each the Chord box text, a tab and the\n"
    "    Inversion box text; an empty line is the empty set. A bad note is reported\n"
    "    with its line number, the other lines are still named, and the exit\n"
    "    status is then 2.\n"
    "    Example: sorvanto-cli name C E G A#   prints C7 and Edim/C.\n"
    "    One chord SYMBOL (Cmaj7, Bb7sus4, Am7/G) names its notes over its bass,\n"
    "    as the program places the root in the bass: name C/E names C E G over E.\n"
    "    Notes are written as the user wrote them, else with the program's sharps;\n"
    "    --key K writes them as the key signature of K does (F, Bb, C#m, Ebm), and\n"
    "    --flats or --sharps write every black key one way.",
    Options(),
    RunName,
});

} // namespace
