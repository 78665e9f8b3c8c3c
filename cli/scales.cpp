// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli scales: the S key for a chord.
#include "cli/diagram_output.h"
#include "cli/music_args.h"
#include "cli/program_state.h"

#include "logic/diagrams.h"
#include "model/globals.h"
#include <vector>

namespace Cli {
namespace {

// Finds the scales that hold a chord by replaying the window's key: the chord is put into the
// program's global state, the same logic runs on it, and the diagram commands' shared ending
// writes the result. The order matters. The arguments are read first, then BeginDiagramCommand
// prepares the state, and only then are the spelling and the chord set, so that the preparation
// cannot overwrite them.
int Run(const Args& args) {
    if (args.positional.empty()) UsageError("scales needs a chord symbol or the notes of a chord");
    const ChordArgs chord = ChordOrUsageError(args.positional, true);
    const Book::Spelling spelling = SpellingOrUsageError(args, chord.written);
    BeginDiagramCommand(args, true);
    UseSpelling(spelling);
    // AddScalesForChord takes no arguments: it is given the chord through these globals, which
    // must be set before the call.
    Globals::chordset = chord.notes;
    Globals::root = chord.bass;
    Logic::AddScalesForChord();
    return FinishDiagramCommand(args);
}

std::vector<Option> Options() {
    auto options = DiagramOptions();
    // The spelling options come after the shared diagram ones, in the order they are given here.
    for (auto& o : SpellingOptions()) options.push_back(o);
    return options;
}

Registrar
    registrar({"scales",
               "scales [--library FILE] [--tuning T] [--output FILE] [--key K | --flats | "
               "--sharps] NOTE... | SYMBOL",
               "      Lists every listed scale of the library, on every root from C to B,\n"
               "      that holds all the notes given (or the notes of one chord SYMBOL), one\n"
               "      \"ROOT SCALE\" a line (the Diagrams window after a clear and the S key).\n"
               "      ROOT is written as the notes were (Bb Major for Bb D F), else with\n"
               "      sharps; --key, --flats and --sharps write it as the names command does.\n",
               Options(), Run, "finds the scales that hold all of a chord's notes (the S key)"});

} // namespace
} // namespace Cli
