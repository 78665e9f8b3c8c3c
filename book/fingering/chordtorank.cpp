// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/fingering/chordtorank.h"

#include "model/notes.h"

namespace Book {

ChordToRank ChordOfNotes(NoteSet notes, int root, int bass) {
    ChordToRank chord;
    chord.root = root;
    chord.bass = bass ? bass : root;
    // Root and bass join before the count, so a slash bass can carry a triad over a threshold:
    // Am/G counts four notes, and its fifth becomes optional.
    notes.add(root);
    notes.add(chord.bass);
    chord.notes = notes;
    const auto has = [&](int semitones) { return notes.has(Notes::Wrap12(root + semitones)); };
    const auto mark = [&](int semitones) { chord.optional.add(Notes::Wrap12(root + semitones)); };
    const int count = notes.count();
    const bool seventh = has(10) || has(11);
    if (has(7) && count >= 4) mark(7);
    // A ninth under an eleventh or a thirteenth, an eleventh under a thirteenth.
    if (seventh && has(2) && (has(5) || has(9))) mark(2);
    if (seventh && has(5) && has(9) && (has(3) || has(4))) mark(5);
    if (count >= 5) {
        // With both thirds present only the major one is marked; the minor one, heard as a sharp
        // ninth, stays required.
        if (has(4))
            mark(4);
        else if (has(3))
            mark(3);
        if (has(10))
            mark(10);
        else if (has(11))
            mark(11);
    }
    chord.optional.remove(root);
    // The marks above ignore the bass: C7/G has its fifth marked, yet G is the written bass and
    // must stay.
    chord.optional.remove(chord.bass);
    chord.inversions = chord.bass == root;
    return chord;
}

} // namespace Book
