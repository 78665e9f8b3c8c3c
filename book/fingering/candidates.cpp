// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/fingering/candidates.h"

#include <algorithm>

namespace Book {

// Both kinds of instrument go through one search request. Fewer than two notes, more notes than
// strings, or a bass outside the notes gives an empty list.
std::vector<Logic::Fingering> ShapesOf(NoteSet notes, int bass,
                                       const Instruments::Instrument& sounding, int maxfret) {
    std::vector<Logic::Fingering> shapes;
    if (notes.count() < 2 || notes.count() > sounding.strings || !notes.has(bass)) return shapes;
    Logic::SearchInput input;
    if (sounding.IsSixStringGuitar()) {
        for (int s = 1; s <= sounding.strings; ++s) input.tuning.push_back(sounding.OpenNote(s));
    } else {
        // Replaces the whole input, so the fields below must be set after it.
        input = Logic::InstrumentSearchInput(sounding);
    }
    input.notes = notes;
    input.root = bass;
    input.mutedupper = true;
    input.twonotes = true;
    input.reach = maxfret;
    // The fret limit is checked again on each shape, skipping the unused slot 0.
    for (const auto& p : Logic::SearchChord(input))
        for (const Logic::Fingering& frets : p.positions)
            if (*std::max_element(frets.begin() + 1, frets.end()) <= maxfret)
                shapes.push_back(frets);
    return shapes;
}

} // namespace Book
