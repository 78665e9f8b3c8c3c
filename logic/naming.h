// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/noteset.h"

#include <optional>
#include <string>

namespace Logic {

// What a chord symbol is made of: the pitch it is named from, the chord's
// notes above it as interval values (1 the root itself .. 12 the major
// seventh, as Notes::IntervalOf gives them) and how many notes the name
// counts; over the bass (kind 2) also the bass after the slash.
struct ChordParts {
    int root = 0;
    NoteSet intervals;
    int notecount = 0;
    int bass = 0; // 0 for kind 1
};

// The parts of the name ChordName gives; nothing when no name fits.
std::optional<ChordParts> ChordPartsOf(NoteSet notes, int root, int kind);
// What follows the root's name ("m7", "aug", the sign 0xBA); nothing when
// no name fits. It depends on nothing but its two arguments.
std::optional<std::string> ChordQuality(NoteSet intervals, int notecount);

// The chord symbol of `notes` read against `root`: kind 1 names it from the
// root, kind 2 over its bass (root is the bass). "None" when no name fits.
// Code page 1252; the diminished-seventh sign is the byte 0xBA.
std::string ChordName(NoteSet notes, int root, int kind);

// Names chordset over root: kind 1 into the Chord box and chordname, kind 2
// into the Inversion box. Callers call kind 1, then kind 2.
void NameChord(int kind);

} // namespace Logic
