// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/fingering/candidates.h"

namespace Book {

std::vector<Logic::Fingering> ShapesOf(NoteSet notes, int bass, const std::array<int, 7>& tuning) {
    std::vector<Logic::Fingering> shapes;
    if (notes.count() < 2 || notes.count() > 6 || !notes.has(bass)) return shapes;
    Logic::SearchInput input;
    input.notes = notes;
    input.root = bass;
    input.tuning = Logic::OpenNotes(tuning);
    input.mutedupper = true;
    input.twonotes = true;
    for (const auto& p : Logic::SearchChord(input))
        shapes.insert(shapes.end(), p.positions.begin(), p.positions.end());
    return shapes;
}

} // namespace Book
