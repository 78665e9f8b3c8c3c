// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "logic/chordsearch.h"

#include <string>
#include <vector>

// What makes a fingering easy or hard to play, for positions --explain: the
// hand's analysis and the program's filter put in words.
namespace Cli {

struct Explanation {
    bool holdable = true;           // a four-finger hand holds it
    int fingers = 0;                // as the ranking counts them, a barre as one finger
    std::vector<int> barres;        // the fret of each barre, low frets first
    int stretchfrets = 0;           // frets from the lowest pressed to the highest, both counted
    double stretchmm = 0;           // their length along the neck
    int strings = 0;                // strings played
    bool dropped = false;           // the program's filter leaves it out
    std::vector<std::string> rules; // the filter's rules that drop it
};

// frets as the search stores them (strings above bassstring not played).
Explanation Explain(const Logic::Fingering& frets, int bassstring, int bassfret);

// "fingers 2 (barre at fret 3, barre at fret 5); stretch 3 frets (91.8 mm);
// 5 strings; filter keeps it"
std::string ExplanationText(const Explanation& e);

} // namespace Cli
