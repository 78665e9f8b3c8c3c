// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "book/fingering/chordtorank.h"
#include "book/fingering/hand.h"
#include "logic/searchrules.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// The cost of one fingering of a chord and its reasons, each weighed by
// book/weights.h.
namespace Book {

struct CostPart {
    double cost = 0;
    std::string words; // "3 fingers", "no fifth"
};

struct Playability {
    bool playable = false; // a hand can hold it
    double cost = 0;
    // What always stands first (the hand's position, its fingers, the bass),
    // then what else costs, the dearest first.
    std::vector<CostPart> parts;
    NoteSet leftout;
    Hand hand;
};

// frets counted from the capo; opennotes are the notes the open strings
// sound with the capo on (string 1..6).
Playability RateFingering(const Logic::Fingering& frets, const ChordToRank& chord,
                          const std::array<int, 7>& opennotes);

// The cost alone, for a hand already analysed; nothing when no hand can
// play frets. Ranks every candidate without making its words.
std::optional<double> FingeringCost(const Logic::Fingering& frets, const ChordToRank& chord,
                                    const std::array<int, 7>& opennotes, const Hand& hand);

// A cost that frets cannot go below, worked out without the hand: lets the
// search for the best few skip what cannot beat them.
double CostLowerBound(const Logic::Fingering& frets, const ChordToRank& chord,
                      const std::array<int, 7>& opennotes);

// What leaving note out of chord costs, and its words ("no fifth").
CostPart LeavingOut(int note, const ChordToRank& chord);

// What bass under chord costs, and its words ("root in the bass", "third in
// the bass").
CostPart Bass(int bass, const ChordToRank& chord);

} // namespace Book
