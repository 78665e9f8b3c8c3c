// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/searchrules.h"

#include "model/notes.h"

#include <algorithm>

namespace Logic {

using Globals::kFrets;
using Globals::kStrings;

// The walk from 1 to 12 leaves the slots ascending and without gaps. The notes 1, 5 and 8 give
// notecount 3 and emptyslot false; 1 and 8 alone also give 3, but slot 3 stays 0 and emptyslot
// turns true.
ChordSlots SlotsOf(NoteSet chord) {
    ChordSlots c;
    int slot = 0;
    for (int n = 1; n <= 12 && slot < kStrings; ++n)
        if (chord.has(n)) c.notes[++slot] = n;
    // Because the slots fill from the front, the first zero among slots 4 to 6 settles the count.
    c.notecount = c.notes[4] == 0 ? 3 : c.notes[5] == 0 ? 4 : c.notes[6] == 0 ? 5 : 6;
    c.emptyslot = false;
    for (int i = 1; i <= c.notecount; ++i) {
        if (c.notes[i] == 0)
            c.emptyslot = true;
        else
            c.mask |= NoteBit(c.notes[i]);
    }
    return c;
}

FretNotes FretNotesOf(const std::array<int, kStrings + 1>& tuning) {
    FretNotes notes{};
    for (int s = 1; s <= kStrings; ++s)
        for (int f = 0; f <= kFrets; ++f) notes[s][f] = Notes::Wrap12(tuning[s] + f);
    return notes;
}

// With the bass at fret 2, below is 2, above is 3 and maxshift is 2, so spans start at frets 0, 1
// and 2.
FretWindow FretWindowOf(int bassfret) {
    FretWindow w;
    if (bassfret == 0) {
        w.below = 0;
        w.above = kFrets;
    } else {
        w.below = std::min(bassfret, 3);
        w.above = std::min(kFrets - bassfret, 3);
    }
    // A span reaches three frets past its start; taking off 3 keeps the last one from passing
    // bassfret + above.
    w.maxshift = w.below + w.above - 3;
    return w;
}

bool FingeringIsPoor(const Fingering& frets, int bassstring, int bassfret) {
    // A bassstring of 7 would index past the six strings.
    const int top = std::clamp(bassstring, 0, kStrings);
    int fretted = 0, open = 0, lowest = kFrets;
    for (int s = 1; s <= top; ++s) {
        if (frets[s] >= 1) {
            ++fretted;
            lowest = std::min(lowest, frets[s]);
        } else if (frets[s] == 0) {
            ++open;
        }
    }
    // Strings at the lowest fret are left out, as one finger can lie across them: 1 3 3 2 1 1 has
    // six fretted strings but only three above fret 1, so it passes.
    int above = 0;
    for (int s = 1; s <= top; ++s)
        if (frets[s] > lowest) ++above;
    const bool bassopen = bassfret == 0;
    bool passes = fretted <= 4 || (above <= 3 && (open == 0 || (open == 1 && bassopen)));
    // High up the neck open strings ring far from the hand: only the open
    // bass may stay open there.
    if (lowest >= 7 && open >= 1) passes = open == 1 && bassopen && above <= 3;
    return !passes;
}

bool FingeringIsPoor(const std::array<int, Globals::kStrings + 1>& frets, int bassstring,
                     int bassfret) {
    return FingeringIsPoor(FingeringOf(frets), bassstring, bassfret);
}

std::array<int, Globals::kStrings + 1> SixStrings(const Fingering& frets) {
    std::array<int, Globals::kStrings + 1> six{};
    std::copy(frets.begin(), frets.begin() + six.size(), six.begin());
    return six;
}

Fingering FingeringOf(const std::array<int, Globals::kStrings + 1>& frets) {
    Fingering f{};
    std::copy(frets.begin(), frets.end(), f.begin());
    return f;
}

} // namespace Logic
