// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "logic/chordsearch.h"

#include <vector>

// The window's browsing of the fingering search: the placement of the bass
// on the board and the fingering shown there. Shift searches from the first
// placement, Right and Left go to the next and previous placement that has
// fingerings, Up and Down step through the fingerings of the one shown.
namespace Logic {

// Where FindPositions starts looking.
enum class SearchStep {
    First = 1,    // from the first placement of the neck
    Next = 2,     // from the one after the placement shown
    Previous = 3, // from the one before it
};

struct SearchCursor {
    // The search of the chord last browsed, kept while its input stays the same.
    SearchInput input;
    std::vector<ChordPlacement> found;
    bool searched = false;

    int notecount = 0;
    int bassstring = 0; // 7 (or 0) stands before the first string of bassfret
    int bassfret = 0;
    // The fingerings of the placement shown, as the arrows browse them.
    std::vector<Fingering> positions;
    int posindex = 0; // 1-based; 0 before the first is shown

    int poscount() const { return static_cast<int>(positions.size()); }
    // positions[i] of the placement shown, i from 1.
    const Fingering& Position(int i) const { return positions[static_cast<std::size_t>(i - 1)]; }
};

// The window's browsing state.
extern SearchCursor browse;

// The window's chord as a search: the chord, bass, tuning and filter on show.
SearchInput WindowSearchInput();

// Puts the browsing back to its start values (nothing searched).
void ResetSearch();

void ShowChordOnFretboard();
void FindPositions(SearchStep step);
void NextPosition();
void PrevPosition();
// Shows fingering i (from 1) of a placement the search found, as the arrows
// would have shown it.
void ShowFoundPosition(const ChordPlacement& placement, int i);

} // namespace Logic
