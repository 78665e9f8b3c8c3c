// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli diagram: the D key in chord mode for one fingering.
#include "cli/diagram_output.h"
#include "cli/music_args.h"
#include "logic/diagrams.h"
#include "model/globals.h"

namespace Cli {
namespace {

int Run(const Args& args) {
    if (args.positional.size() != 1) UsageError("diagram needs one fingering, such as x32010");
    auto frets = FingeringOrUsageError(args.positional[0]);
    BeginDiagramCommand(args, false);
    Globals::fret = frets;
    Logic::AddChordDiagram();
    return FinishDiagramCommand(args);
}

Registrar registrar({"diagram", "diagram [--library FILE] [--tuning T] [--output FILE] FINGERING",
                     "      The Diagrams window after a clear and the D key in chord mode: the\n"
                     "      diagram of FINGERING, titled with its chord name. FINGERING is six\n"
                     "      values from string 6 to string 1, each x (not played) or a fret 0 to\n"
                     "      24: six characters (x32010) or comma-separated (x,3,5,5,5,3).\n",
                     DiagramOptions(), Run});

} // namespace
} // namespace Cli
