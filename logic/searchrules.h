// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/globals.h"
#include "model/instrument.h"
#include "model/noteset.h"

#include <array>
#include <cstdint>

// What the fingering search and its browsing share: the chord in its slots, the note under
// every fret, the frets a hand may span around the bass, and the filter.
namespace Logic {

// Indexed by string 1..6 on the guitar, 1..strings on another instrument:
// -1 not played, 0 open, else the fret pressed. The strings past the
// instrument's last hold 0, as a Fingering{} does, and are never looked at.
using Fingering = Instruments::Frets;

// The program's six strings of a fingering, and back.
std::array<int, Globals::kStrings + 1> SixStrings(const Fingering& frets);
Fingering FingeringOf(const std::array<int, Globals::kStrings + 1>& frets);

constexpr std::uint16_t NoteBit(int note) {
    return static_cast<std::uint16_t>(1u << note);
}

// The chord's notes in ascending order in six slots, 0 in the unused ones.
// A chord holds six notes at most; should it hold more, the six lowest fill
// the slots. notecount is at least three, so a chord of two notes keeps an
// empty slot, and no string can sound an empty slot.
struct ChordSlots {
    std::array<int, 7> notes{}; // 1..6
    int notecount = 3;
    std::uint16_t mask = 0; // the notes of the first notecount slots, as NoteBit
    bool emptyslot = true;  // one of the first notecount slots is empty
};
ChordSlots SlotsOf(NoteSet chord);

// The note (1..12) each string sounds at each fret, [1..6][0..24].
using FretNotes = std::array<std::array<int, Globals::kFrets + 1>, Globals::kStrings + 1>;
FretNotes FretNotesOf(const std::array<int, Globals::kStrings + 1>& tuning);

// Where the hand's four-fret spans may start around a bass at bassfret:
// from bassfret - below, shifted up one fret at a time, maxshift times. An
// open bass lets the hand stand anywhere on the neck.
struct FretWindow {
    int below = 0;
    int above = 0;
    int maxshift = 0;
};
FretWindow FretWindowOf(int bassfret);

// The filter: whether the fingering (strings 1 to bassstring) is hard to
// play with the bass at bassfret, as the F key's filter drops it.
bool FingeringIsPoor(const Fingering& frets, int bassstring, int bassfret);
bool FingeringIsPoor(const std::array<int, Globals::kStrings + 1>& frets, int bassstring,
                     int bassfret);

} // namespace Logic
