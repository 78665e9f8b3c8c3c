// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/noteset.h"

#include <array>
#include <string>
#include <vector>

// Conventional readings of a chord, as a guitarist's chord book prints them
// (C/G, D/F#, C7 without its fifth), beside the program's own chord names.
namespace Logic {

struct Reading {
    int root = 0;                     // note number 1..12; it need not sound (a rootless shape)
    int bass = 0;                     // note number of the lowest note
    std::string quality;              // the symbol after the root: "", "m", "m7b5", "6/9", "5"
    std::string name;                 // root, quality and "/bass" when the bass is not the root
    std::string explanation;          // what the chord is, and what it leaves out or adds
    std::vector<std::string> omitted; // "root", "3rd", "5th", "9th"
    std::vector<int> added;           // notes the chord does not explain
    bool bassinchord = true;          // false for a bass outside the chord (D/C)
};

// The readings of notes over bass, best first: every note explained, then a
// complete triad or seventh over one of its own tones before a root-position
// reading that needs an omission, an altered fifth or a sus, otherwise root
// position first; then fewer omissions, then the simpler chord. A bass that
// is not among notes is added to them; an empty set has no readings.
// Names and explanations write note n as names[n], by default with sharps.
using NoteNames = std::array<std::string, 13>;
std::vector<Reading> ChordReadings(NoteSet notes, int bass, const NoteNames* names = nullptr);

// The first three readings, one a line: "C/G: major triad, 5th in the bass".
std::string ReadingsTooltip(NoteSet notes, int bass);

} // namespace Logic
