// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli positions: every fingering of a chord, placement by placement.
#include "cli/command.h"
#include "cli/music_args.h"
#include "gfx/canvas.h"
#include "gfx/gfx.h"
#include "logic/search.h"
#include "model/globals.h"

#include <iostream>
#include <string>

namespace {

// One stored position from string 6 to string 1, x for a string not played.
std::string Fingering(int p) {
    std::string out;
    for (int s = 6; s >= 1; --s) {
        const int f = Logic::positions[p][s];
        if (s != 6) out += ' ';
        out += s > Logic::bassstring || f < 0 ? "x" : std::to_string(f);
    }
    return out;
}

int RunPositions(const Cli::Args& args) {
    if (args.positional.empty()) Cli::UsageError("positions needs the notes of a chord");
    Globals::SetDefaults();
    int first = 0;
    NoteSet notes = Cli::NotesOrUsageError(args.positional, first, true);
    Cli::ApplyTuningOption(args);
    Globals::chordset = notes;
    Globals::root = first;
    Globals::filteron = args.Has("--filter");

    Cli::EnsureHeadlessGui();
    Canvas canvas;
    Gfx::canvas = &canvas;
    Logic::ResetSearch();
    Logic::ShowChordOnFretboard(); // the Shift key's search

    std::string out;
    if (Logic::poscount > 0) {
        const int startstring = Logic::bassstring, startfret = Logic::bassfret;
        do {
            out += "bass string " + std::to_string(Logic::bassstring) + " fret " +
                   std::to_string(Logic::bassfret) + ": " + std::to_string(Logic::poscount) + "\n";
            for (int p = 1; p <= Logic::poscount; ++p) out += Fingering(p) + "\n";
            Logic::FindPositions(2); // the Right arrow
        } while (Logic::poscount > 0 &&
                 (Logic::bassstring != startstring || Logic::bassfret != startfret));
    }
    Gfx::canvas = nullptr;
    std::cout << out << std::flush;
    return 0;
}

Cli::Registrar reg({
    "positions",
    "positions [--library FILE] [--tuning T] [--filter] NOTE...",
    "    Finds every fingering of the chord made of the notes, the first note being\n"
    "    the root in the bass, as the program's search does. Prints each placement\n"
    "    of the bass that has fingerings, in the order the Right arrow visits them\n"
    "    from the first one, as a line 'bass string S fret F: N' followed by its N\n"
    "    fingerings, one a line, from string 6 to string 1 (x = not played), for\n"
    "    example x 3 2 0 1 0. Prints nothing when the chord has no fingering.\n"
    "    A chord has at most six different notes. T is six notes from string 6 to\n"
    "    string 1 joined by commas (D,A,D,G,B,E) or the name of a tuning in the\n"
    "    library, which is read only then; the default is standard tuning.",
    {{"--library", true, "the chord library for a tuning name (default chords.cfg)"},
     {"--tuning", true, "six notes from string 6 to string 1, or a tuning name"},
     {"--filter", false, "leave out the fingerings that are hard to play"}},
    RunPositions,
});

} // namespace
