// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli diagram: the D key in chord mode for one fingering.
#include "cli/diagram_output.h"
#include "cli/music_args.h"
#include "logic/diagrams.h"
#include "model/globals.h"

#include <vector>

namespace Cli {
namespace {

int Run(const Args& args) {
    if (args.positional.size() != 1) UsageError("diagram needs one fingering, such as x32010");
    auto frets = FingeringOrUsageError(args.positional[0]);
    const Book::Spelling spelling = SpellingOrUsageError(args);
    BeginDiagramCommand(args, false);
    UseSpelling(spelling);
    Globals::fret = frets;
    Logic::AddChordDiagram();
    return FinishDiagramCommand(args);
}

std::vector<Option> Options() {
    auto options = DiagramOptions();
    for (auto& o : SpellingOptions()) options.push_back(o);
    return options;
}

Registrar registrar({"diagram",
                     "diagram [--library FILE] [--tuning T] [--output FILE] [--key K | --flats | "
                     "--sharps] FINGERING",
                     "      The Diagrams window after a clear and the D key in chord mode: the\n"
                     "      diagram of FINGERING, titled with its chord name. FINGERING is six\n"
                     "      values from string 6 to string 1, each x (not played) or a fret 0 to\n"
                     "      24: six characters (x32010), comma-separated (x,3,5,5,5,3) or\n"
                     "      blank-separated (\"x 3 5 5 5 3\"). The names keep the program's\n"
                     "      sharps; --key K writes them as the key does, --flats and --sharps\n"
                     "      one way.\n",
                     Options(), Run});

} // namespace
} // namespace Cli
