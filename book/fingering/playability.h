// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "book/fingering/chordtorank.h"
#include "book/fingering/hand.h"
#include "logic/searchrules.h"
#include "model/instrument.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// The cost of one fingering of a chord and its reasons, each weighed by
// book/fingering/weights.h.
namespace Book {

// Each thing the ranking weighs. A fingering has so much of each (fingers
// put down, millimetres of stretch, notes left out), and its cost is the sum
// of those amounts, each times its weight in book/fingering/weights.h: a cost linear in
// the weights, which lets tools/weights fit them to chord books.
enum class Feature {
    Finger,
    Barre,
    StretchMm,
    FretUp,
    FretAboveTwelfth,
    MutedInside,
    MutedBesideOpen,
    TopNotPlayed,
    LowerBassInReach,
    LowSecond,
    LowFourth,
    Thin,
    OpenFarFromHand,
    Inversion,
    FifthUnderRoot,
    NoRoot,
    NoFifth,
    NoInnerExtension,
    NoThirdOrSeventh,
    BarreString,
    RingBarreString,
    AddedBassDoubled,
    FingerSpread,
    Straddle,
    PowerChordHigh,
    Count
};
constexpr int kFeatureCount = static_cast<int>(Feature::Count);
using FeatureAmounts = std::array<double, kFeatureCount>;

// The weight of feature as book/fingering/weights.h sets it, and the weight's name there
// ("kFinger").
double WeightOf(Feature feature);
const char* WeightName(Feature feature);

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

// frets counted from the capo; sounding is the instrument as it sounds with
// the capo on (its open pitches raised by the capo's fret).
Playability RateFingering(const Logic::Fingering& frets, const ChordToRank& chord,
                          const Instruments::Instrument& sounding);

// The hand that holds frets on the instrument: its strings, its scale.
Hand HandOn(const Logic::Fingering& frets, const Instruments::Instrument& instrument);

// The cost alone, for a hand already analysed; nothing when no hand can
// play frets. Ranks every candidate without making its words.
std::optional<double> FingeringCost(const Logic::Fingering& frets, const ChordToRank& chord,
                                    const Instruments::Instrument& sounding, const Hand& hand);

// How much of each feature frets have, held as hand; nothing when no hand can
// play them. The cost is their sum weighed by WeightOf.
std::optional<FeatureAmounts> FingeringFeatures(const Logic::Fingering& frets,
                                                const ChordToRank& chord,
                                                const Instruments::Instrument& sounding,
                                                const Hand& hand);

// A cost that frets cannot go below, worked out without the hand: lets the
// search for the best few skip what cannot beat them.
double CostLowerBound(const Logic::Fingering& frets, const ChordToRank& chord,
                      const Instruments::Instrument& sounding);

// What leaving note out of chord costs on instrument, and its words ("no
// fifth").
CostPart LeavingOut(int note, const ChordToRank& chord, const Instruments::Instrument& instrument);

// Whether the instrument has strings low enough for its lowest note to be
// heard as a bass (the guitar's, not the ukulele's).
bool SoundsABass(const Instruments::Instrument& instrument);

// What bass under chord costs, and its words ("root in the bass", "third in
// the bass"); nothing on an instrument that sounds no bass.
CostPart Bass(int bass, const ChordToRank& chord, bool soundsabass = true);

} // namespace Book
