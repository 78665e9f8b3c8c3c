// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/search.h"

#include "logic/searchrules.h"
#include "logic/strings.h"
#include "model/globals.h"

#include <algorithm>
#include <cstdint>

namespace Logic {

int notecount = 0;
int bassfret = 0;
int bassstring = 0;
int fretsbelow = 0;
int fretsabove = 0;
int spanshift = 0;
int spanshiftmax = 0;
int stepstring = 0;
int posindex = 0;
int poscount = 0;
std::array<int, 7> candidate{};
std::array<std::array<int, 25>, 7> fretnote{};
std::array<std::array<int, 7>, kMaxPositions + 1> positions{};

namespace {

using Globals::kFrets;
using Globals::kStrings;

// The chord of the search under way.
ChordSlots slots;

// Every played string sounds a chord note, and every chord note is sounded
// by an upper string or is the root the bass sounds.
bool Acceptable() {
    if (slots.emptyslot) return false;
    std::uint16_t sounded = NoteBit(Globals::root);
    for (int s = 1; s <= bassstring; ++s) {
        const int f = candidate[s];
        if (f < 0 || f > kFrets) return false;
        const std::uint16_t b = NoteBit(fretnote[s][f]);
        if (!(slots.mask & b)) return false;
        if (s < bassstring) sounded |= b;
    }
    return (sounded & slots.mask) == slots.mask;
}

bool AlreadyStored() {
    for (int p = poscount; p >= 1; --p)
        if (positions[p] == candidate) return true;
    return false;
}

void SetFretWindow() {
    const FretWindow window = FretWindowOf(bassfret);
    fretsbelow = window.below;
    fretsabove = window.above;
    spanshiftmax = window.maxshift;
}

int SpanStart() {
    return bassfret - fretsbelow + spanshift;
}

// Steps the counter to the next candidate whose upper strings all sound
// chord notes; false when the span is exhausted (every upper string open).
// A string off the chord rules out every setting of the faster strings
// below it, so those are skipped in one carry.
bool NextCandidate() {
    for (;;) {
        stepstring = 1;
        StepCandidate();
        if (stepstring >= bassstring) return false;
        int off = 0;
        for (int s = bassstring - 1; s >= 1 && !off; --s)
            if (!(slots.mask & NoteBit(fretnote[s][candidate[s]]))) off = s;
        if (!off) return true;
        for (int s = 1; s < off; ++s) candidate[s] = SpanStart() + 3;
    }
}

// Every fingering of the current placement, span by span, up to 500.
void SearchPlacement() {
    SetFretWindow();
    spanshift = 0;
    posindex = 0;
    poscount = 0;
    candidate.fill(-1);
    for (int s = 1; s < bassstring; ++s) candidate[s] = 0;
    candidate[bassstring] = bassfret;
    // Nothing can be found when a chord note is missing from the slots or
    // the bass does not sound a chord note.
    if (slots.emptyslot || !(slots.mask & NoteBit(Globals::root))) return;
    for (;;) {
        if (Acceptable() && !AlreadyStored() && !(Globals::filteron && PositionIsPoor())) {
            positions[++poscount] = candidate;
            if (poscount == kMaxPositions) return;
        }
        if (!NextCandidate() && ++spanshift > spanshiftmax) return;
    }
}

void ShowPosition() {
    const int top = std::clamp(bassstring, 0, kStrings);
    for (int s = 1; s <= top; ++s) {
        HideString(s);
        Globals::fret[s] = positions[posindex][s];
        ShowString(s);
    }
    for (int s = top + 1; s <= kStrings; ++s) {
        HideString(s);
        Globals::fret[s] = -1;
    }
}

bool PlacementIsValid() {
    return bassstring >= notecount && bassstring <= kStrings && bassfret >= 0 && bassfret <= kFrets;
}

} // namespace

void ResetSearch() {
    notecount = bassfret = bassstring = fretsbelow = fretsabove = 0;
    spanshift = spanshiftmax = stepstring = posindex = poscount = 0;
    candidate.fill(0);
    for (auto& row : fretnote) row.fill(0);
    for (auto& p : positions) p.fill(0);
}

void AdvanceBass() {
    if (bassfret < 0 || bassfret > kFrets) bassfret = 0;
    // Never searched: start before the first placement, as kind 1 does.
    if (bassstring < 1 || bassstring > 7) bassstring = 7;
    // A placement left on a string below notecount (the chord gained notes
    // since it was searched) counts as the end of its fret: the walk goes on
    // at the next fret, string 6.
    // Each string holds every note within frets 0 to 11, so this ends within
    // one lap; the bound only guards against a root outside 1..12.
    for (int step = 0; step < 2 * 7 * (kFrets + 1); ++step) {
        if (bassstring <= notecount) {
            bassstring = 7;
            bassfret = bassfret == kFrets ? 0 : bassfret + 1;
        }
        --bassstring;
        if (fretnote[bassstring][bassfret] == Globals::root) return;
    }
}

void RetreatBass() {
    if (bassfret < 0 || bassfret > kFrets) bassfret = 0;
    // Never searched: start after the last placement of the neck.
    if (bassstring < 1 || bassstring > 7) bassstring = 7;
    // The reverse of AdvanceBass: a stale string below notecount re-enters
    // at the last placement of its own fret.
    if (bassstring < notecount - 1) bassstring = notecount - 1;
    for (int step = 0; step < 2 * 7 * (kFrets + 1); ++step) {
        if (bassstring >= kStrings) {
            bassstring = notecount - 1;
            bassfret = bassfret == 0 ? kFrets : bassfret - 1;
        }
        ++bassstring;
        if (fretnote[bassstring][bassfret] == Globals::root) return;
    }
}

void StepCandidate() {
    if (bassstring > kStrings) return;
    const int start = SpanStart();
    const int first = start == 0 ? 1 : start; // fret 0 is never a pressed fret
    while (stepstring >= 1 && stepstring < bassstring) {
        int& f = candidate[stepstring];
        f = f == 0 ? first : f + 1;
        if (f <= start + 3) return;
        f = 0;
        ++stepstring;
    }
}

bool PositionIsPoor() {
    return FingeringIsPoor(candidate, bassstring, bassfret);
}

void FindPositions(int kind) {
    if (!Globals::chordready) return;
    if (kind < 1 || kind > 3) return;
    fretnote = FretNotesOf(Globals::tuning);
    slots = SlotsOf(Globals::chordset);
    notecount = slots.notecount;
    if (kind == 1) {
        bassfret = 0;
        bassstring = 7;
        AdvanceBass();
    } else if (kind == 2) {
        AdvanceBass();
    } else {
        RetreatBass();
    }
    const int startstring = bassstring, startfret = bassfret;
    // The walk is a cycle through the placements that sound the root, so it
    // comes back to where it started when no placement has a fingering.
    for (;;) {
        if (!PlacementIsValid()) {
            poscount = 0; // no string sounds the root: nothing to search
            break;
        }
        SearchPlacement();
        if (poscount > 0) break;
        if (kind == 3)
            RetreatBass();
        else
            AdvanceBass();
        if (bassstring == startstring && bassfret == startfret) break;
    }
    NextPosition();
}

void NextPosition() {
    if (!Globals::chordready || poscount <= 0) return;
    if (++posindex > poscount || posindex < 1) posindex = 1;
    ShowPosition();
}

void PrevPosition() {
    if (!Globals::chordready || poscount <= 0) return;
    if (--posindex < 1 || posindex > poscount) posindex = poscount;
    ShowPosition();
}

void ShowChordOnFretboard() {
    if (Globals::chordset.count() >= 3) Globals::chordready = true;
    for (int s = 1; s <= kStrings; ++s) {
        HideString(s);
        Globals::fret[s] = -1;
    }
    FindPositions(1);
}

} // namespace Logic
