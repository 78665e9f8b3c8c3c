// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/strings.h"

#include "gfx/board.h"
#include "gfx/gfx.h"
#include "model/globals.h"

#include <string>

namespace Logic {

// Draws and removes what stands for one string on the board, placing text on the row from
// Board::TextRow. ShowString and HideString choose between dot and name by the current fret[s].
void WriteOpenStringName(int s) {
    std::string name = Globals::notename[Globals::tuning[s]];
    if (name.size() < 2) name += ' ';
    Gfx::WriteText(Board::kOpenStringX, Board::TextRow(s), name);
}

void BlankOpenStringName(int s) {
    Gfx::WriteText(Board::kOpenStringX, Board::TextRow(s), "  ");
}

void WriteTuningName(int s) {
    Gfx::WriteText(Board::kTuningX, Board::TextRow(s), Globals::notename[Globals::tuning[s]]);
}

void BlankTuningName(int s) {
    Gfx::WriteText(Board::kTuningX, Board::TextRow(s), "  ");
}

void ShowString(int s) {
    const int f = Globals::fret[s];
    if (f > 0)
        Gfx::DrawDot(f, s);
    else if (f == 0)
        WriteOpenStringName(s);
}

// Call it before fret[s] changes: after a change from 3 to 0 it would blank the name and leave the
// dot at 3.
void HideString(int s) {
    const int f = Globals::fret[s];
    if (f > 0)
        Gfx::EraseDot(f, s);
    else if (f == 0)
        BlankOpenStringName(s);
}

} // namespace Logic
