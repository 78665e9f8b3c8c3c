// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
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
    // Whether it is the six-string guitar in its standard tuning.
    bool IsStandardGuitar() const;
    bool operator==(const Instrument&) const = default;
};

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

// The six-string guitar in standard tuning.
Instrument Guitar();

// instrument with the open pitches of tuning (highest-numbered string
// first); nothing when the count differs from its strings.
std::optional<Instrument> Retuned(const Instrument& instrument, const std::vector<int>& pitches);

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
