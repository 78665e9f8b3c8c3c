// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli chart: the D key in scale mode.
#include "cli/diagram_output.h"
#include "cli/music_args.h"
#include "cli/printable.h"
#include "logic/diagrams.h"
#include "logic/glue.h"
#include "logic/scale.h"
#include "model/cp1252.h"
#include "model/globals.h"

#include <vector>

namespace Cli {
namespace {

int Run(const Args& args) {
    if (args.positional.size() != 2)
        UsageError("chart needs a root and the name of a scale, such as: chart A \"Major\"");
    const int root = NoteOrUsageError(args.positional[0]);
    const Book::Spelling spelling = SpellingOrUsageError(args, {WrittenNote(args.positional[0])});
    BeginDiagramCommand(args, true);
    UseSpelling(spelling);
    std::vector<std::string> names;
    for (int k = 1; k <= Globals::scalecount; ++k)
        names.push_back(Utf8(Globals::scales[static_cast<std::size_t>(k)].name));
    const int found = NameOrUsageError(names, args.positional[1], "scale") + 1;
    Globals::mode = 2;
    Globals::root = root;
    Globals::userscale = false;
    Logic::Headless().scaleindex = found - 1;
    Logic::ShowScale();
    Logic::AddScaleChart();
    return FinishDiagramCommand(args);
}

std::vector<Option> Options() {
    auto options = DiagramOptions();
    for (auto& o : SpellingOptions()) options.push_back(o);
    return options;
}

Registrar
    registrar({"chart",
               "chart [--library FILE] [--tuning T] [--output FILE] [--key K | --flats | "
               "--sharps] ROOT SCALE",
               "      The Diagrams window after a clear and the D key in scale mode: the\n"
               "      listed scale named SCALE over ROOT charted on every string from fret 0\n"
               "      to 24. A name with blanks goes in quotes; it may be written in any\n"
               "      case and cut short while only one scale begins so (\"minor pent\").\n"
               "      The notes are written as ROOT was (Bb, not A#), else with sharps;\n"
               "      --key K writes them as the key does, --flats and --sharps one way.\n",
               Options(), Run});

} // namespace
} // namespace Cli
