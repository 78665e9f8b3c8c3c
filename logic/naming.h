// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/noteset.h"

#include <string>

namespace Logic {

// The chord symbol of `notes` read against `root`: kind 1 names it from the
// root, kind 2 over its bass (root is the bass). "None" when no name fits.
// Code page 1252; the diminished-seventh sign is the byte 0xBA.
std::string ChordName(NoteSet notes, int root, int kind);

// Names chordset over root: kind 1 into the Chord box and chordname, kind 2
// into the Inversion box. Callers call kind 1, then kind 2.
void NameChord(int kind);

} // namespace Logic
