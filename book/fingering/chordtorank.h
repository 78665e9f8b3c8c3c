// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/noteset.h"

#include <string>

// The chord the ranking looks for fingerings of.
namespace Book {

struct ChordToRank {
    NoteSet notes;        // every note of the chord, the bass included
    int root = 0;         // 1..12
    int bass = 0;         // the lowest note wanted: the root, or a slash chord's bass
    NoteSet optional;     // notes a voicing may leave out (ChordOfNotes marks the usual)
    std::string bassname; // how the bass is written, for the reasons ("E"); empty: sharps
    // Whether another chord note may take the bass, at a cost (never for a
    // slash chord, whose bass is written).
    bool inversions = true;
    // Whether the bass is a note the chord above it does not have (the G
    // of Am/G), not one of its own notes moved down (the E of C/E).
    bool addedbass = false;
};

// The chord of notes over root with the notes chord books leave out marked
// optional: the fifth of a chord of four notes or more, a ninth or eleventh
// under a higher extension, and in chords of five notes or more the third
// and the seventh (at a much higher cost). A bass other than the root makes
// it a slash chord; else its inversions are candidates too.
ChordToRank ChordOfNotes(NoteSet notes, int root, int bass = 0);

} // namespace Book
