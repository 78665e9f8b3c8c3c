// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/globals.h"
#include "model/selection.h"

#include "model/notes.h"

namespace Globals {

// Holds the state the rest of the program shares: the board, the current chord and scale, and the
// library tables with their counts. SetDefaults gives the playing state its starting values but
// leaves the library alone, while ClearAll empties the library too. SoundingNote and ApplyTuning
// work on the same fret and tuning arrays.
std::array<std::uint8_t, kKeys + 1> keyon{};
std::array<int, kStrings + 1> fret{};
std::array<std::string, 13> notename{};
std::array<int, kStrings + 1> tuning{};
NoteSet chordset;
NoteSet scaleset;
bool chordready = false;
int root = 0;
Mode mode = Mode::None;
int scaleitem = 0;
bool userscale = false;
bool firstpaint = false;
std::string chordname;
int diagline = 0;
bool filteron = false;

std::array<chordrecord, kTableSize + 1> chords{};
std::array<scalerecord, kTableSize + 1> scales{};
std::array<chordrecord, kTableSize + 1> tunings{};
int chordcount = 0;
int scalecount = 0;
int tuningcount = 0;

void SetDefaults() {
    keyon.fill(0);
    fret = kDefaultFingering;
    for (int n = 0; n <= 12; ++n) notename[n] = Notes::kSharpNames[n];
    tuning = kStandardTuning;
    chordset.clear();
    scaleset.clear();
    chordready = false;
    root = 1;
    mode = Mode::Chord;
    userscale = false;
    firstpaint = true;
    chordname.clear();
    diagline = 0;
    filteron = false;
}

void ClearAll() {
    keyon.fill(0);
    fret.fill(0);
    notename.fill(std::string());
    tuning.fill(0);
    chordset.clear();
    scaleset.clear();
    chordready = false;
    root = 0;
    mode = Mode::None;
    userscale = false;
    firstpaint = false;
    chordname.clear();
    diagline = 0;
    filteron = false;
    // The library reader appends to the name fields, so old names left here would run into the new
    // ones.
    chords.fill(chordrecord{});
    scales.fill(scalerecord{});
    tunings.fill(chordrecord{});
    chordcount = scalecount = tuningcount = 0;
}

// Returns 0 for a string not played, which stays distinct from the notes 1 to 12.
int SoundingNote(int s) {
    if (fret[s] < 0) return 0;
    return Notes::NoteAtFret(tuning[s], fret[s]);
}

// A tuning record lists the strings in reverse: string 1 takes notes[6] and string 6 takes
// notes[1].
void ApplyTuning(const chordrecord& t) {
    for (int s = 1; s <= kStrings; ++s) tuning[s] = t.notes[7 - s];
}

} // namespace Globals
