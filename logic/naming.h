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

// How a chord is named: from its root ("C7"), or over its bass, the bass
// taken off and the rest named from the next note up ("Em7/C").
enum class NameKind { FromRoot = 1, OverBass = 2 };

// The parts of the name ChordName gives; nothing when no name fits.
std::optional<ChordParts> ChordPartsOf(NoteSet notes, int root, NameKind kind);
// What follows the root's name ("m7", "aug", the sign 0xBA); nothing when
// no name fits. It depends on nothing but its two arguments.
std::optional<std::string> ChordQuality(NoteSet intervals, int notecount);

// The chord symbol of `notes` read against `root`, named from it or over it
// as the bass. "None" when no name fits.
// Code page 1252; the diminished-seventh sign is the byte 0xBA.
std::string ChordName(NoteSet notes, int root, NameKind kind);

// Names chordset over root: from the root into the Chord box and chordname,
// over the bass into the Inversion box. Callers name from the root first.
void NameChord(NameKind kind);

} // namespace Logic
