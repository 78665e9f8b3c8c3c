// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli scales: the S key for a chord.
#include "cli/diagram_output.h"
#include "cli/music_args.h"
#include "logic/diagrams.h"
#include "model/globals.h"

namespace Cli {
namespace {

int Run(const Args& args) {
    if (args.positional.empty()) UsageError("scales needs the notes of a chord");
    int first = 0;
    NoteSet notes = NotesOrUsageError(args.positional, first, true);
    BeginDiagramCommand(args, true);
    Globals::chordset = notes;
    Globals::root = first;
    Logic::AddScalesForChord();
    return FinishDiagramCommand(args);
}

Registrar registrar({"scales", "scales [--library FILE] [--tuning T] [--output FILE] NOTE...",
                     "      The Diagrams window after a clear and the S key: every listed scale\n"
                     "      of the library, on every root from C to B, that holds all the notes\n"
                     "      given, one \"ROOT SCALE\" a line.\n",
                     DiagramOptions(), Run});

} // namespace
} // namespace Cli
