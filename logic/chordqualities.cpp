// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/chordqualities.h"

namespace Logic {
namespace {

// The chord-book spellings of the degrees and the names they go by.
constexpr ChordDegree kDegrees[] = {{"1", 1, 0, "root", true},
                                    {"b9", 9, 1, "flat 9th", false},
                                    {"2", 2, 2, "2nd", true},
                                    {"9", 9, 2, "9th", false},
                                    {"b3", 3, 3, "3rd", true},
                                    {"#9", 9, 3, "sharp 9th", false},
                                    {"3", 3, 4, "3rd", true},
                                    {"4", 4, 5, "4th", true},
                                    {"11", 11, 5, "11th", false},
                                    {"b5", 5, 6, "flat 5th", true},
                                    {"#11", 11, 6, "sharp 11th", false},
                                    {"5", 5, 7, "5th", true},
                                    {"#5", 5, 8, "sharp 5th", true},
                                    {"b13", 13, 8, "flat 13th", false},
                                    {"6", 6, 9, "6th", false},
                                    {"13", 13, 9, "13th", false},
                                    {"bb7", 7, 9, "7th", true},
                                    {"b7", 7, 10, "7th", true},
                                    {"7", 7, 11, "7th", true}};

// The 13th chords may also sound the 11th that the full stack of thirds holds.
constexpr ChordQuality kQualities[] = {
    {"5", "power chord", "1 5", "", 0},
    {"", "major triad", "1 3 5", "5", kCommonQuality},
    {"m", "minor triad", "1 b3 5", "5", kCommonQuality},
    {"7", "dominant 7th", "1 3 5 b7", "3 5", kCommonQuality},
    {"m7", "minor 7th", "1 b3 5 b7", "5", kCommonQuality},
    {"maj7", "major 7th", "1 3 5 7", "3 5", kCommonQuality},
    {"sus4", "suspended 4th", "1 4 5", "", kSusQuality}, // a bare fourth is an inverted fifth
    {"sus2", "suspended 2nd", "1 2 5", "5", kSusQuality},
    {"sus4(add9)", "suspended 4th with added 9th", "1 4 5 9", "5", kSusQuality},
    {"dim", "diminished triad", "1 b3 b5", "b3", kCommonQuality},
    {"aug", "augmented triad", "1 3 #5", "", kCommonQuality},
    {"6", "major 6th", "1 3 5 6", "5", kCommonQuality},
    {"m6", "minor 6th", "1 b3 5 6", "5", kCommonQuality},
    {"add9", "major triad with added 9th", "1 3 5 9", "5", 0},
    {"m(add9)", "minor triad with added 9th", "1 b3 5 9", "5", 0},
    {"dim7", "diminished 7th", "1 b3 b5 bb7", "", kCommonQuality},
    {"m7b5", "half-diminished 7th", "1 b3 b5 b7", "", kCommonQuality},
    {"9", "dominant 9th", "1 3 5 b7 9", "1 5", 0},
    {"m9", "minor 9th", "1 b3 5 b7 9", "1 5", 0},
    {"maj9", "major 9th", "1 3 5 7 9", "1 5", 0},
    {"7sus4", "dominant 7th, suspended 4th", "1 4 5 b7", "5", kSusQuality},
    {"m(maj7)", "minor triad with major 7th", "1 b3 5 7", "5", 0},
    {"6/9", "major 6th with added 9th", "1 3 5 6 9", "5", kCommonQuality},
    {"m6/9", "minor 6th with added 9th", "1 b3 5 6 9", "5", kCommonQuality},
    {"add11", "major triad with added 11th", "1 3 5 11", "5", 0},
    {"11", "dominant 11th", "1 3 5 b7 9 11", "3 5 9", 0},
    {"m11", "minor 11th", "1 b3 5 b7 9 11", "5 9", 0},
    {"maj11", "major 11th", "1 3 5 7 9 11", "5 9", 0},
    {"13", "dominant 13th", "1 3 5 b7 9 13", "5 9", 0, "11"},
    {"m13", "minor 13th", "1 b3 5 b7 9 13", "5 9", 0, "11"},
    {"maj13", "major 13th", "1 3 5 7 9 13", "5 9", 0, "11"},
    {"7b9", "dominant 7th, flat 9th", "1 3 5 b7 b9", "5", 0},
    {"7#9", "dominant 7th, sharp 9th", "1 3 5 b7 #9", "5", 0},
    {"7b5", "dominant 7th, flat 5th", "1 3 b5 b7", "", kAlteredQuality},
    {"7#5", "dominant 7th, sharp 5th", "1 3 #5 b7", "", kAlteredQuality},
    {"(b5)", "major triad, flat 5th", "1 3 b5", "", kAlteredQuality},
    {"maj7#5", "major 7th, sharp 5th", "1 3 #5 7", "", kAlteredQuality},
    {"9sus4", "dominant 9th, suspended 4th", "1 4 5 b7 9", "5", kSusQuality},
    {"7sus2", "dominant 7th, suspended 2nd", "1 2 5 b7", "5", kSusQuality},
    {"7#11", "dominant 7th, sharp 11th", "1 3 5 b7 #11", "5", 0},
    {"9#11", "dominant 9th, sharp 11th", "1 3 5 b7 9 #11", "5", 0},
    {"maj7#11", "major 7th, sharp 11th", "1 3 5 7 #11", "5", 0},
    {"7b13", "dominant 7th, flat 13th", "1 3 5 b7 b13", "", 0},
    {"13b9", "dominant 13th, flat 9th", "1 3 5 b7 b9 13", "5", 0},
    {"7#5b9", "dominant 7th, sharp 5th, flat 9th", "1 3 #5 b7 b9", "", kAlteredQuality},
    {"7#5#9", "dominant 7th, sharp 5th, sharp 9th", "1 3 #5 b7 #9", "", kAlteredQuality},
    {"7b5b9", "dominant 7th, flat 5th, flat 9th", "1 3 b5 b7 b9", "", kAlteredQuality},
    {"7b5#9", "dominant 7th, flat 5th, sharp 9th", "1 3 b5 b7 #9", "", kAlteredQuality},
    {"m(maj9)", "minor 9th with major 7th", "1 b3 5 7 9", "1 5", 0},
    {"m(maj11)", "minor 11th with major 7th", "1 b3 5 7 9 11", "5 9", 0},
    {"9#5", "dominant 9th, sharp 5th", "1 3 #5 b7 9", "", kAlteredQuality},
    {"9b5", "dominant 9th, flat 5th", "1 3 b5 b7 9", "", kAlteredQuality},
    {"m(maj7)b5", "diminished triad with major 7th", "1 b3 b5 7", "", kAlteredQuality},
    {"maj7b5", "major 7th, flat 5th", "1 3 b5 7", "", kAlteredQuality},
    {"m7#5", "minor 7th, sharp 5th", "1 b3 #5 b7", "", kAlteredQuality},
    {"13sus4", "dominant 13th, suspended 4th", "1 4 5 b7 9 13", "5 9", kSusQuality},
    {"maj9#11", "major 9th, sharp 11th", "1 3 5 7 9 #11", "5", 0},
    {"m11b5", "half-diminished 11th", "1 b3 b5 b7 9 11", "9", kAlteredQuality},
};

} // namespace

// Matches the whole token exactly, so spellings of the same pitch stay apart: "2" and "9" both lie
// 2 semitones above the root, yet "2" gives number 2 with core set and "9" gives number 9 without
// it. "6", "13" and "bb7" share 9 semitones in the same way, so code that compares semitones alone
// loses the difference. The pointer leads into a constant table that lives as long as the program;
// callers may keep it and must not free it.
const ChordDegree* FindDegree(std::string_view token) {
    // The reference matters: the address returned has to be that of the table row, as a copy made
    // in the loop would be gone after the return. No token occurs twice in kDegrees, so the order
    // of its rows does not affect the result.
    for (const auto& d : kDegrees)
        if (d.token == token) return &d;
    // ForEachDegree skips a token that gets nullptr and goes on with the next, so a misspelt
    // degree drops out without an error: "1 b3 b10" would yield just the root and the minor third.
    // A new spelling needs its row in kDegrees before a quality uses it.
    return nullptr;
}

// Hands out a view of the constant table, not a copy, so it stays valid for the whole run. Row
// order carries meaning, so place a new row by its simplicity. For example, m7 on A and 6 on C
// hold the same four notes, A C E G; m7 stands earlier in the table, which decides when nothing
// else separates the two readings.
std::span<const ChordQuality> ChordQualities() {
    // The span takes its length from the array, so a new row needs no count changed. A row that
    // ends at its flags gets the struct's default "" for allowed. Keep unused texts as "" and not
    // null: ForEachDegree does nothing on an empty text, but a string_view cannot be built from a
    // null pointer.
    return kQualities;
}

} // namespace Logic
