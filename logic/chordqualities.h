// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <span>
#include <string_view>

// The chord qualities a chord book knows, in one table: what the readings of
// a fingering choose from and what the chord symbol reader looks its
// symbols up in. Degrees are spelt as chord books spell them ("1 b3 5 b7").
namespace Logic {

// One degree of a chord: its spelling, its number (b9 is a 9th) and its
// distance above the root.
struct ChordDegree {
    std::string_view token; // "b9"
    int number;             // 9
    int semitones;          // 1
    const char* name;       // "flat 9th"
    bool core;              // root, third (or what replaces it), fifth, seventh: not an extension
};

// The degree spelt token, or nullptr.
const ChordDegree* FindDegree(std::string_view token);

enum ChordQualityFlag : unsigned {
    kCommonQuality = 1, // a plain triad or one of the standard sevenths
    kSusQuality = 2,    // the third is replaced
    kAlteredQuality = 4 // the fifth is raised or lowered away from a plain chord
};

struct ChordQuality {
    const char* symbol;    // what follows the root: "", "m7b5", "6/9"
    const char* longname;  // "half-diminished 7th"
    const char* degrees;   // blank-separated degree tokens, from the root up
    const char* omittable; // the degrees a voicing may leave out
    unsigned flags;
    const char* allowed = ""; // degrees a voicing may add without changing the chord
};

// Simplest first: the order breaks ties between readings that are otherwise equal.
std::span<const ChordQuality> ChordQualities();

// Calls f with each blank-separated degree of a quality's degree text.
template <typename F> void ForEachDegree(std::string_view text, F f) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) {
            if (const ChordDegree* d = FindDegree(text.substr(start, end - start))) f(*d);
        }
        start = end + 1;
    }
}

} // namespace Logic
