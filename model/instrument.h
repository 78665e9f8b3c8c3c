// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/noteset.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A fretted instrument as the chord book sees it: its strings with their open
// pitches, the frets, the scale length the hand stretches over, and a string
// that starts up the neck (the banjo's short fifth string). Strings are
// numbered as players number them: string 1 is the first (highest on the
// guitar), the last is the one nearest the player's chin. A re-entrant tuning
// (the ukulele's high G) tunes a higher-numbered string above a lower one, so
// the lowest string of a fingering need not sound its lowest note.
namespace Instruments {

// More than any built-in instrument has (the 7-string guitar).
constexpr int kMaxStrings = 8;

// A fingering: the fret of string 1..strings, -1 not played, 0 open; the
// strings past the instrument's last hold 0 and are never looked at.
using Frets = std::array<int, kMaxStrings + 1>;

// Pitches are MIDI numbers: 60 is C4, middle C; 69 is A4.
constexpr int kMiddleC = 60;

struct Instrument {
    std::string name = "guitar";
    int strings = 6;
    // The open pitch of string 1..strings; a short string's is the note it
    // sounds open, from its own nut up the neck.
    std::array<int, kMaxStrings + 1> pitch{0, 64, 59, 55, 50, 45, 40};
    // The fret a string starts at: 0 at the nut, 5 for the banjo's fifth
    // string, which is then stopped only at frets 6 and up.
    std::array<int, kMaxStrings + 1> firstfret{};
    double scalemm = 648.0; // nut to saddle
    int frets = 24;

    // The note 1..12 (1 = C) string s sounds open.
    int OpenNote(int s) const;
    // Whether string s can sound at fret f: open, or stopped above its start.
    bool HasFret(int s, int f) const;
    // The pitch string s sounds at fret f (0 = open), for a fret it has.
    int PitchAt(int s, int f) const;
    // The note 1..12 string s sounds at fret f.
    int NoteAt(int s, int f) const;
    // Whether some string is tuned above the string numbered one below it.
    bool IsReentrant() const;
    // Whether it is a six-string guitar as the program knows it: six strings
    // from the nut, each tuned below the one after it (string 6 lowest), 24
    // frets. Its fingerings are the program's own, whatever the tuning.
    bool IsSixStringGuitar() const;
    bool operator==(const Instrument&) const = default;
};

// What a fingering sounds: its notes, and its bass. On an instrument whose
// open strings rise from the last to string 1 (guitar, bass, mandolin) the
// bass is the highest-numbered string played, as chord books name shapes
// (x x 10 0 8 0 is C, its open G notwithstanding); on a re-entrant tuning
// (the ukulele's high G, the banjo's short fifth string) it is the lowest
// pitch, which need not be the highest-numbered string's.
struct Sounded {
    NoteSet notes;
    int bass = 0;       // 1..12, 0 when nothing sounds
    int bassstring = 0; // the string that sounds it
    int basspitch = 0;
};
Sounded SoundOf(const Frets& frets, const Instrument& instrument);

// A tuning an instrument is often played in: its open pitches from the
// highest-numbered string down to string 1, as players write them.
struct NamedTuning {
    std::string name;
    std::vector<int> pitches;
};

struct BuiltIn {
    std::string name;        // as --instrument takes it: "ukulele"
    std::string description; // one line: "4 strings, G4 C4 E4 A4 (re-entrant), 380 mm"
    Instrument instrument;   // in its first tuning
    std::vector<NamedTuning> tunings;
};

// Every built-in instrument, the guitar first.
const std::vector<BuiltIn>& BuiltIns();
// The built-in of that exact name, or nothing.
const BuiltIn* FindBuiltIn(std::string_view name);

// The six-string guitar in standard tuning.
Instrument Guitar();

// Whether the instrument is a built-in one in its first, usual tuning (the
// guitar in standard tuning, the ukulele with its high G).
bool IsUsualTuning(const Instrument& instrument);

// instrument with the open pitches of tuning (highest-numbered string
// first); nothing when the count differs from its strings.
std::optional<Instrument> Retuned(const Instrument& instrument, const std::vector<int>& pitches);

// The instrument as it sounds with a capo on fret capo: every open pitch
// raised by it, frets then counted from the capo.
Instrument WithCapo(const Instrument& instrument, int capo);

// The pitch of note (1..12) nearest to near, the lower one when two are as
// near: gives a tuning written without octaves the octaves of the strings it
// retunes (drop D keeps its D below the guitar's low E).
int NearestPitch(int note, int near);

// A note with its octave, as scientific pitch writes it: G4, Bb2, c#3, F#-1
// is not taken (octaves 0 to 9). The letter in either case, then '#' or 'b'.
std::optional<int> ReadPitch(std::string_view text);
// A pitch as ReadPitch reads it, with sharps: "G4", "C#3".
std::string PitchText(int pitch);

// The open pitches (highest-numbered string first) joined by blanks:
// "G4 C4 E4 A4".
std::string TuningText(const Instrument& instrument);

} // namespace Instruments
