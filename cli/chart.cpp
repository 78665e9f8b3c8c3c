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

namespace Cli {
namespace {

int Run(const Args& args) {
    if (args.positional.size() != 2)
        UsageError("chart needs a root and the name of a scale, such as: chart A \"Major\"");
    const int root = NoteOrUsageError(args.positional[0]);
    BeginDiagramCommand(args, true);
    const std::string wanted = Cp1252::FromUtf8(args.positional[1]);
    int found = 0;
    for (int k = 1; k <= Globals::scalecount && !found; ++k)
        if (Globals::scales[static_cast<std::size_t>(k)].name == wanted) found = k;
    if (!found)
        UsageError("unknown scale " + Quoted(args.positional[1]) +
                   " (not a listed scale of the library)");
    Globals::mode = 2;
    Globals::root = root;
    Globals::userscale = false;
    Logic::Headless().scaleindex = found - 1;
    Logic::ShowScale();
    Logic::AddScaleChart();
    return FinishDiagramCommand(args);
}

Registrar
    registrar({"chart", "chart [--library FILE] [--tuning T] [--output FILE] ROOT SCALE",
               "      The Diagrams window after a clear and the D key in scale mode: the\n"
               "      listed scale named SCALE over ROOT charted on every string from fret 0\n"
               "      to 24. A name with blanks goes in quotes.\n",
               DiagramOptions(), Run});

} // namespace
} // namespace Cli
