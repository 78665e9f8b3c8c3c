// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "logic/chordsearch.h"
#include "model/instrument.h"
#include "model/neck.h"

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
    // The fingering a teacher writes, and whether a four-finger hand holds
    // it at all. Fingers follow the frets across the strings: a lower fret
    // takes a lower finger, and within a fret the string nearer the bass
    // does, so no finger reaches over another. Finger 1 lies flat as a barre
    // over strings that share the lowest fret when it reaches the top string
    // (F, Bm, the small F's 1-1-2-3) or covers four strings; finger 3
    // lies flat over three strings or more at a higher fret (the A shape,
    // x 1 3 3 3 1). A barre only covers strings pressed at its fret or
    // higher: an open string under it would be stopped. Another assignment
    // is tried when that one needs more than four fingers, a barre under
    // finger 2 or 4, four fingers side by side in one fret, or a finger
    // beside another at its fret, two frets or more behind the next one and
    // on a higher string (x 1 0 3 3 1: finger 2 at fret 1 on the top string
    // under fingers 3 and 4 at fret 3); when none holds, the shape is not
    // playable.
    // finger[s] is 0 for an open or unplayed string.
    bool playable = false;
    std::array<int, Instruments::kMaxStrings + 1> finger{};
    std::vector<Barre> barres; // low frets first
    int fingers = 0;           // fingers the hand puts down, a barre counted once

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
Hand AnalyseHand(const Logic::Fingering& frets, int strings = Neck::kStrings,
                 double scalemm = kScaleLengthMm);

} // namespace Book
