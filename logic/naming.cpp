// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/naming.h"

#include "gfx/gfx.h"
#include "model/globals.h"

namespace Logic {

std::string ChordName(NoteSet, int, int) { return "None"; }

void NameChord(int kind) {
    using namespace Globals;
    std::string name = ChordName(chordset, root, kind);
    if (kind == 1) {
        Gfx::WriteChordBox(name);
        chordname = name;
    } else {
        Gfx::WriteInversionBox(name);
    }
}

} // namespace Logic
