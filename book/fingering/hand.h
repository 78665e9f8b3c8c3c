// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "logic/chordsearch.h"
#include "model/globals.h"
#include "model/instrument.h"

#include <array>
#include <vector>

// How a hand holds a fingering: which finger presses each string, where a
// finger lies flat as a barre, how far the hand stretches and how many
// strings sound. Chord diagrams draw the finger numbers from it and the
// playability ranking counts its fingers.
namespace Book {

// A typical guitar scale, nut to saddle.
constexpr double kScaleLengthMm = 648.0;

// Distance of fret n's wire from the nut on a scale of scalemm.
double FretPositionMm(int fret, double scalemm = kScaleLengthMm);

// One finger laid flat across neighbouring strings at one fret.
struct Barre {
    int fret = 0;
    int lowstring = 0;  // the lowest-sounding string it covers (6 is the low E)
    int highstring = 0; // the highest-sounding one
    int finger = 0;     // 1 index, 2 middle, 3 ring, 4 little
    bool operator==(const Barre&) const = default;
};

struct Hand {
    // The fewest fingers that hold the shape: strings pressed at one fret
    // share a finger laid flat across them when every string between them is
    // pressed there or higher (an open or unplayed string under it would be
    // stopped). The fret of each such shared finger, low frets first.
    int fewestfingers = 0;
    std::vector<int> sharedfrets;

    // The fingering a teacher writes: each pressed string gets its own
    // finger, given out from the lowest fret up (the lower string first
    // within a fret), one finger a fret where the fingers left allow. A
    // shared fret is laid as a barre only when four strings lie at it or the
    // hand would need more than four fingers, the lowest fret first.
    // finger[s] is 0 for an open or unplayed string.
    bool playable = false; // four fingers are enough
    std::array<int, Instruments::kMaxStrings + 1> finger{};
    std::vector<Barre> barres;
    int fingers = 0; // fingers the hand uses, a barre counted once

    int pressed = 0;      // strings pressed
    int open = 0;         // open strings played
    int strings = 0;      // strings played
    int innermuted = 0;   // unplayed strings between played ones
    int lowestfret = 0;   // lowest pressed fret, 0 when none is pressed
    int highestfret = 0;  // highest pressed fret
    int stretchfrets = 0; // frets from the lowest pressed to the highest, both counted
    double stretchmm = 0; // their length along the neck
};

// frets indexed by string 1..strings: -1 not played, 0 open, 1..24 pressed;
// the stretch measured on a neck of scalemm.
Hand AnalyseHand(const Logic::Fingering& frets, int strings = Globals::kStrings,
                 double scalemm = kScaleLengthMm);

} // namespace Book
