// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/neck.h"
#include "model/noteset.h"

#include <array>
#include <cstdint>
#include <string>

// The program-wide state. Every module reads and writes these variables
// directly; arrays are indexed from 1 where their domain starts at 1 (element 0
// is unused), and the scale table alone starts at 0 (slot 0 is the user scale).
// Strings hold single-byte code page 1252 text.
namespace Globals {

// A chord type (six interval values) or a tuning (six open notes, lowest string first).
struct chordrecord {
    std::string name;
    std::array<int, 7> notes{}; // 1..6
};

// A scale type: twelve interval values, repeats allowed.
struct scalerecord {
    std::string name;
    std::array<int, 13> notes{}; // 1..12
};

constexpr int kKeys = 41;
using Neck::kFrets;
using Neck::kStrings;
constexpr int kTableSize = 100;

extern std::array<std::uint8_t, kKeys + 1> keyon; // 1..41: 1 = lit
extern std::array<int, kStrings + 1> fret;        // 1..6: -1 muted, 0 open, 1..24
extern std::array<std::string, 13> notename;      // 1..12
extern std::array<int, kStrings + 1> tuning;      // 1..6: open note of each string
extern NoteSet chordset;
extern NoteSet scaleset;
extern bool chordready;
extern int root; // 1..12
// What the board and the lists work on.
enum class Mode { None, Chord, Scale };

extern Mode mode;
extern bool userscale;
extern bool firstpaint;
extern std::string chordname;
extern int diagline;
extern bool filteron;

extern std::array<chordrecord, kTableSize + 1> chords;  // 1..100
extern std::array<scalerecord, kTableSize + 1> scales;  // 0..100
extern std::array<chordrecord, kTableSize + 1> tunings; // 1..100
extern int chordcount;
extern int scalecount; // listed scales: entries read less one
extern int tuningcount;

using Neck::kStandardTuning;
constexpr std::array<int, kStrings + 1> kDefaultFingering{0, 0, 1, 0, 2, 3, -1};

// Puts the state into its start condition; leaves the library tables alone.
void SetDefaults();

// Zero values everywhere, tables included: the state before the library is read.
void ClearAll();

// The note sounded by string s, or 0 when it is not played.
int SoundingNote(int s);

// Applies tuning record t: tuning[s] = tunings[t].notes[7 - s].
void ApplyTuning(const chordrecord& t);

} // namespace Globals
