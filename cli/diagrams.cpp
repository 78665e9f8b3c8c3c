// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli diagrams: the A key for a chord.
#include "logic/diagrams.h"
#include "cli/diagram_output.h"
#include "cli/music_args.h"
#include "logic/search.h"
#include "model/globals.h"

namespace Cli {
namespace {

int Run(const Args& args) {
    if (args.positional.empty()) UsageError("diagrams needs the notes of a chord");
    int first = 0;
    NoteSet notes = NotesOrUsageError(args.positional, first, true);
    BeginDiagramCommand(args, false);
    Globals::chordset = notes;
    Globals::root = first;
    Globals::filteron = args.Has("--filter");
    Logic::ShowChordOnFretboard();
    Logic::AddAllDiagrams();
    return FinishDiagramCommand(args);
}

std::vector<Option> Options() {
    auto options = DiagramOptions();
    options.insert(options.begin(), {"--filter", false, "leave out fingerings hard to play"});
    return options;
}

Registrar registrar({"diagrams",
                     "diagrams [--filter] [--library FILE] [--tuning T] [--output FILE] NOTE...",
                     "      The Diagrams window after a clear and the A key: a diagram of every\n"
                     "      fingering of the chord of the notes (the first note the root), bass\n"
                     "      placement by placement, seven diagrams to a band. A chord with no\n"
                     "      fingering leaves only the tuning header and two empty lines.\n",
                     Options(), Run});

} // namespace
} // namespace Cli
