// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/search.h"

#include "gfx/gfx.h"
#include "logic/openstring.h"
#include "model/globals.h"
#include "model/notes.h"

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

// The chord's notes in ascending order in six slots, 0 in the unused ones.
std::array<int, 7> chordnotes{};
// The notes of the first notecount slots as bits 1..12 of one word, and
// whether one of those slots is empty (then no string can sound it).
std::uint16_t slotmask = 0;
bool emptyslot = true;

void BuildNoteTable() {
    for (int s = 1; s <= kStrings; ++s)
        for (int f = 0; f <= kFrets; ++f) fretnote[s][f] = Notes::Wrap12(Globals::tuning[s] + f);
}

void BuildChordNotes() {
    chordnotes.fill(0);
    int slot = 0;
    // A chord holds six notes at most; should it ever hold more, the six
    // lowest fill the slots and the rest is left out.
    for (int n = 1; n <= 12 && slot < kStrings; ++n)
        if (Globals::chordset.has(n)) chordnotes[++slot] = n;
    notecount = chordnotes[4] == 0 ? 3 : chordnotes[5] == 0 ? 4 : chordnotes[6] == 0 ? 5 : 6;
    slotmask = 0;
    emptyslot = false;
    for (int i = 1; i <= notecount; ++i) {
        if (chordnotes[i] == 0)
            emptyslot = true;
        else
            slotmask |= static_cast<std::uint16_t>(1u << chordnotes[i]);
    }
}

constexpr std::uint16_t Bit(int note) {
    return static_cast<std::uint16_t>(1u << note);
}

// Every played string sounds a chord note, and every chord note is sounded
// by an upper string or is the root the bass sounds.
bool Acceptable() {
    if (emptyslot) return false;
    std::uint16_t sounded = Bit(Globals::root);
    for (int s = 1; s <= bassstring; ++s) {
        const int f = candidate[s];
        if (f < 0 || f > kFrets) return false;
        const std::uint16_t b = Bit(fretnote[s][f]);
        if (!(slotmask & b)) return false;
        if (s < bassstring) sounded |= b;
    }
    return (sounded & slotmask) == slotmask;
}

bool AlreadyStored() {
    for (int p = poscount; p >= 1; --p)
        if (positions[p] == candidate) return true;
    return false;
}

void SetFretWindow() {
    if (bassfret == 0) {
        // An open bass lets the hand stand anywhere on the neck.
        fretsbelow = 0;
        fretsabove = kFrets;
    } else {
        fretsbelow = std::min(bassfret, 3);
        fretsabove = std::min(kFrets - bassfret, 3);
    }
    spanshiftmax = fretsbelow + fretsabove - 3;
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
            if (!(slotmask & Bit(fretnote[s][candidate[s]]))) off = s;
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
    if (emptyslot || !(slotmask & Bit(Globals::root))) return;
    for (;;) {
        if (Acceptable() && !AlreadyStored() && !(Globals::filteron && PositionIsPoor())) {
            positions[++poscount] = candidate;
            if (poscount == kMaxPositions) return;
        }
        if (!NextCandidate() && ++spanshift > spanshiftmax) return;
    }
}

// Takes away what string s shows: a dot, or an open-string name.
void TakeAwayString(int s) {
    const int f = Globals::fret[s];
    if (f > 0)
        Gfx::EraseDot(f, s);
    else if (f == 0)
        BlankOpenStringName(s);
}

void ShowPosition() {
    const int top = std::clamp(bassstring, 0, kStrings);
    for (int s = 1; s <= top; ++s) {
        TakeAwayString(s);
        const int f = positions[posindex][s];
        if (f > 0)
            Gfx::DrawDot(f, s);
        else if (f == 0)
            WriteOpenStringName(s);
        Globals::fret[s] = f;
    }
    for (int s = top + 1; s <= kStrings; ++s) {
        TakeAwayString(s);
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
    const int top = std::clamp(bassstring, 0, kStrings);
    int fretted = 0, open = 0, lowest = kFrets;
    for (int s = 1; s <= top; ++s) {
        if (candidate[s] >= 1) {
            ++fretted;
            lowest = std::min(lowest, candidate[s]);
        } else if (candidate[s] == 0) {
            ++open;
        }
    }
    int above = 0;
    for (int s = 1; s <= top; ++s)
        if (candidate[s] > lowest) ++above;
    const bool bassopen = bassfret == 0;
    bool passes = fretted <= 4 || (above <= 3 && (open == 0 || (open == 1 && bassopen)));
    // High up the neck open strings ring far from the hand: only the open
    // bass may stay open there.
    if (lowest >= 7 && open >= 1) passes = open == 1 && bassopen && above <= 3;
    return !passes;
}

void FindPositions(int kind) {
    if (!Globals::chordready) return;
    if (kind < 1 || kind > 3) return;
    BuildNoteTable();
    BuildChordNotes();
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
        TakeAwayString(s);
        Globals::fret[s] = -1;
    }
    FindPositions(1);
}

} // namespace Logic
