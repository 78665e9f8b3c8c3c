// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "logic/searchrules.h"

#include <vector>

// The fingering search with muted upper strings: the same placements and
// spans as the program's own search, but any upper string may also be left
// unplayed (x3x010 for C major), as long as every chord note still sounds.
// It keeps its results to itself: the program's search state, the board and
// the window's keys are not touched.
namespace Logic {

struct MutedPlacement {
    int bassstring = 0;
    int bassfret = 0;
    // The fingerings the program's own search finds here, in its order,
    // then those with a muted upper string, in the same counter order with
    // "not played" as the last value of each string.
    std::vector<Fingering> positions;
    int owncount = 0; // how many of positions lead: the program's own
};

// Searches one placement of the bass for chordset over root in the current
// tuning, leaving out what the filter drops when filteron is set.
MutedPlacement SearchPlacementWithMuted(int bassstring, int bassfret);

// Every placement that has fingerings, in the order the Right arrow visits
// them from the first one (frets up from 0, within a fret from string 6 up).
std::vector<MutedPlacement> FindPositionsWithMuted();

} // namespace Logic
