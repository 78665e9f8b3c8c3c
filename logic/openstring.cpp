// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/openstring.h"

#include "gfx/gfx.h"
#include "model/globals.h"

namespace Logic {

void WriteOpenStringName(int s) {
    // Taken as a copy, so the padding blank below stays out of the shared notename table that
    // chord and scale names read.
    std::string name = Globals::notename[Globals::tuning[s]];
    if (name.size() < 2) name += ' ';
    Gfx::WriteText(7, StringRow(s), name);
}

void BlankOpenStringName(int s) {
    Gfx::WriteText(7, StringRow(s), "  ");
}

} // namespace Logic
