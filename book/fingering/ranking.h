// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "book/fingering/chordtorank.h"
#include "book/fingering/hand.h"
#include "book/fingering/playability.h"
#include "book/symbols/symbol.h"
#include "logic/chordsearch.h"
#include "model/instrument.h"
#include "model/neck.h"
#include "model/noteset.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// The best fingering first: every playable fingering of a chord, ranked by
// how hard it is for the hand. The candidates are the program's own
// fingerings, the shapes that leave upper strings unplayed, the voicings
// that leave out notes a chord book leaves out, and for two notes (a power
// chord) the shapes of those two notes.
namespace Book {

// The chord of a symbol as it is written (Cmaj7/G keeps its bass), with
// what the symbol lets a voicing leave out added to the usual; the bass of a
// slash chord spelt as written.
ChordToRank ChordOfSymbol(const ChordSymbol& symbol);

struct RankOptions {
    Instruments::Instrument instrument = Instruments::Guitar(); // as tuned, without the capo
    int capo = 0;                                               // 0 or the capo's fret, 1..11
    int maxfret = Neck::kFrets; // highest fret, counted from the capo
};

// The six-string guitar in a tuning of the program's (open notes of strings
// 1..6), each string in the octave nearest its standard one.
Instruments::Instrument GuitarInTuning(const std::array<int, Neck::kStrings + 1>& tuning);

struct RankedFingering {
    Logic::Fingering frets{}; // string 1..strings, counted from the capo: -1 not played, 0 open
    double cost = 0;
    std::vector<std::string> reasons; // the main reasons in words, as printed
    NoteSet leftout;                  // chord notes it does not sound
    Hand hand;
};

// Every playable fingering, cheapest first. Reads and writes no program
// state, so several threads may rank at once.
std::vector<RankedFingering> RankFingerings(const ChordToRank& chord, const RankOptions& options);

// The n cheapest of RankFingerings.
std::vector<RankedFingering> BestFingerings(const ChordToRank& chord, const RankOptions& options,
                                            std::size_t n);

// One candidate of a chord with how much it has of each thing the ranking
// weighs, for tools that fit and measure the weights.
struct Candidate {
    Logic::Fingering frets{};
    FeatureAmounts amounts{};
    int lowestfret = 0; // ties go to the lower hand,
    int strings = 0;    // then to more strings sounding,
};                      // then to the order found

// Every playable candidate of chord, in the order the ranking finds them.
std::vector<Candidate> CandidatesOf(const ChordToRank& chord, const RankOptions& options);

// "cost 3.0: open position, 3 fingers, root in the bass"
std::string CostText(const RankedFingering& f);

// One token a string from the highest-numbered (string 6 of the guitar) to
// string 1, x for a string not played: "x 3 2 0 1 0".
std::string FretsText(const Logic::Fingering& frets, int strings = Neck::kStrings);

} // namespace Book
