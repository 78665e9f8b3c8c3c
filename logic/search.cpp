// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/search.h"

#include "logic/searchrules.h"
#include "logic/strings.h"
#include "model/globals.h"
#include "model/notes.h"

#include <algorithm>

namespace Logic {

SearchCursor browse;

namespace {

using Globals::kFrets;
using Globals::kStrings;

int NoteAt(int s, int f) {
    return Notes::NoteAtFret(browse.input.tuning[static_cast<std::size_t>(s - 1)], f);
}

// Searches the window's chord unless the result on hand is of the same input.
void Search() {
    SearchInput input = WindowSearchInput();
    if (!browse.searched || !(input == browse.input)) {
        browse.found = SearchChord(input);
        browse.input = std::move(input);
        browse.searched = true;
    }
    browse.notecount = SlotsOf(browse.input.notes).notecount;
}

void AdvanceBass() {
    int& bassstring = browse.bassstring;
    int& bassfret = browse.bassfret;
    if (bassfret < 0 || bassfret > kFrets) bassfret = 0;
    // Never searched: start before the first placement, as First does.
    if (bassstring < 1 || bassstring > 7) bassstring = 7;
    // A placement left on a string below notecount (the chord gained notes
    // since it was searched) counts as the end of its fret: the walk goes on
    // at the next fret, string 6.
    // Each string holds every note within frets 0 to 11, so this ends within
    // one lap; the bound only guards against a root outside 1..12.
    for (int step = 0; step < 2 * 7 * (kFrets + 1); ++step) {
        if (bassstring <= browse.notecount) {
            bassstring = 7;
            bassfret = bassfret == kFrets ? 0 : bassfret + 1;
        }
        --bassstring;
        if (NoteAt(bassstring, bassfret) == Globals::root) return;
    }
}

void RetreatBass() {
    int& bassstring = browse.bassstring;
    int& bassfret = browse.bassfret;
    if (bassfret < 0 || bassfret > kFrets) bassfret = 0;
    // Never searched: start after the last placement of the neck.
    if (bassstring < 1 || bassstring > 7) bassstring = 7;
    // The reverse of AdvanceBass: a stale string below notecount re-enters
    // at the last placement of its own fret.
    if (bassstring < browse.notecount - 1) bassstring = browse.notecount - 1;
    for (int step = 0; step < 2 * 7 * (kFrets + 1); ++step) {
        if (bassstring >= kStrings) {
            bassstring = browse.notecount - 1;
            bassfret = bassfret == 0 ? kFrets : bassfret - 1;
        }
        ++bassstring;
        if (NoteAt(bassstring, bassfret) == Globals::root) return;
    }
}

// The fingerings the search found at the placement on the board.
void LoadPlacement() {
    browse.posindex = 0;
    browse.positions.clear();
    for (const ChordPlacement& p : browse.found)
        if (p.bassstring == browse.bassstring && p.bassfret == browse.bassfret) {
            browse.positions.assign(p.positions.begin(), p.positions.end());
            return;
        }
}

void ShowPosition() {
    const int top = std::clamp(browse.bassstring, 0, kStrings);
    const Fingering& shown = browse.Position(browse.posindex);
    for (int s = 1; s <= top; ++s) {
        HideString(s);
        Globals::fret[s] = shown[s];
        ShowString(s);
    }
    for (int s = top + 1; s <= kStrings; ++s) {
        HideString(s);
        Globals::fret[s] = -1;
    }
}

bool PlacementIsValid() {
    return browse.bassstring >= browse.notecount && browse.bassstring <= kStrings &&
           browse.bassfret >= 0 && browse.bassfret <= kFrets;
}

} // namespace

SearchInput WindowSearchInput() {
    SearchInput input;
    input.notes = Globals::chordset;
    input.root = Globals::root;
    input.tuning = OpenNotes(Globals::tuning);
    input.filter = Globals::filteron;
    return input;
}

void ResetSearch() {
    browse = SearchCursor{};
}

void FindPositions(SearchStep step) {
    if (!Globals::chordready) return;
    Search();
    if (step == SearchStep::First) {
        browse.bassfret = 0;
        browse.bassstring = 7;
        AdvanceBass();
    } else if (step == SearchStep::Next) {
        AdvanceBass();
    } else {
        RetreatBass();
    }
    const int startstring = browse.bassstring, startfret = browse.bassfret;
    // The walk is a cycle through the placements that sound the root, so it
    // comes back to where it started when no placement has a fingering.
    for (;;) {
        if (!PlacementIsValid()) {
            browse.positions.clear(); // no string sounds the root: nothing to search
            break;
        }
        LoadPlacement();
        if (browse.poscount() > 0) break;
        if (step == SearchStep::Previous)
            RetreatBass();
        else
            AdvanceBass();
        if (browse.bassstring == startstring && browse.bassfret == startfret) break;
    }
    NextPosition();
}

void NextPosition() {
    if (!Globals::chordready || browse.poscount() <= 0) return;
    if (++browse.posindex > browse.poscount() || browse.posindex < 1) browse.posindex = 1;
    ShowPosition();
}

void PrevPosition() {
    if (!Globals::chordready || browse.poscount() <= 0) return;
    if (--browse.posindex < 1 || browse.posindex > browse.poscount())
        browse.posindex = browse.poscount();
    ShowPosition();
}

void ShowFoundPosition(const ChordPlacement& placement, int i) {
    browse.bassstring = placement.bassstring;
    browse.bassfret = placement.bassfret;
    browse.positions = placement.positions;
    browse.posindex = i;
    ShowPosition();
}

void ShowChordOnFretboard() {
    if (Globals::chordset.count() >= 3) Globals::chordready = true;
    for (int s = 1; s <= kStrings; ++s) {
        HideString(s);
        Globals::fret[s] = -1;
    }
    FindPositions(SearchStep::First);
}

} // namespace Logic
