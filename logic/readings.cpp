// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/readings.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <sstream>
#include <string_view>
#include <tuple>

namespace Logic {
namespace {

constexpr std::array<const char*, 12> kNoteNames = {"C",  "C#", "D",  "D#", "E",  "F",
                                                    "F#", "G",  "G#", "A",  "A#", "B"};

enum Flag : unsigned {
    kCommon = 1,  // a plain triad or one of the standard sevenths
    kSus = 2,     // the third is replaced
    kAltered = 4, // the fifth is raised or lowered away from a plain chord
};

struct Degree {
    std::string_view token;
    int semitones;
    const char* name;
    bool core; // root, third (or what replaces it), fifth, seventh: not an extension
};

// The chord-book spellings of the degrees and the names they go by.
constexpr Degree kDegrees[] = {
    {"1", 0, "root", true},       {"b9", 1, "flat 9th", false},    {"2", 2, "2nd", true},
    {"9", 2, "9th", false},       {"b3", 3, "3rd", true},          {"#9", 3, "sharp 9th", false},
    {"3", 4, "3rd", true},        {"4", 5, "4th", true},           {"11", 5, "11th", false},
    {"b5", 6, "flat 5th", true},  {"#11", 6, "sharp 11th", false}, {"5", 7, "5th", true},
    {"#5", 8, "sharp 5th", true}, {"b13", 8, "flat 13th", false},  {"6", 9, "6th", false},
    {"13", 9, "13th", false},     {"bb7", 9, "7th", true},         {"b7", 10, "7th", true},
    {"7", 11, "7th", true}};

struct QualityText {
    const char* symbol;
    const char* longname;
    const char* degrees;   // blank-separated degree tokens
    const char* omittable; // the degrees a voicing may leave out
    unsigned flags;
};

// Simplest first: the order breaks ties between readings that are otherwise equal.
constexpr QualityText kQualities[] = {
    {"5", "power chord", "1 5", "", 0},
    {"", "major triad", "1 3 5", "5", kCommon},
    {"m", "minor triad", "1 b3 5", "5", kCommon},
    {"7", "dominant 7th", "1 3 5 b7", "3 5", kCommon},
    {"m7", "minor 7th", "1 b3 5 b7", "5", kCommon},
    {"maj7", "major 7th", "1 3 5 7", "3 5", kCommon},
    {"sus4", "suspended 4th", "1 4 5", "", kSus}, // a bare fourth is an inverted fifth
    {"sus2", "suspended 2nd", "1 2 5", "5", kSus},
    {"sus4(add9)", "suspended 4th with added 9th", "1 4 5 9", "5", kSus},
    {"dim", "diminished triad", "1 b3 b5", "b3", kCommon},
    {"aug", "augmented triad", "1 3 #5", "", kCommon},
    {"6", "major 6th", "1 3 5 6", "5", 0},
    {"m6", "minor 6th", "1 b3 5 6", "5", 0},
    {"add9", "major triad with added 9th", "1 3 5 9", "5", 0},
    {"m(add9)", "minor triad with added 9th", "1 b3 5 9", "5", 0},
    {"dim7", "diminished 7th", "1 b3 b5 bb7", "", kCommon},
    {"m7b5", "half-diminished 7th", "1 b3 b5 b7", "", kCommon},
    {"9", "dominant 9th", "1 3 5 b7 9", "1 5", 0},
    {"m9", "minor 9th", "1 b3 5 b7 9", "1 5", 0},
    {"maj9", "major 9th", "1 3 5 7 9", "1 5", 0},
    {"7sus4", "dominant 7th, suspended 4th", "1 4 5 b7", "5", kSus},
    {"m(maj7)", "minor triad with major 7th", "1 b3 5 7", "5", 0},
    {"6/9", "major 6th with added 9th", "1 3 5 6 9", "5", 0},
    {"m6/9", "minor 6th with added 9th", "1 b3 5 6 9", "5", 0},
    {"add11", "major triad with added 11th", "1 3 5 11", "5", 0},
    {"11", "dominant 11th", "1 3 5 b7 9 11", "3 5 9", 0},
    {"m11", "minor 11th", "1 b3 5 b7 9 11", "5 9", 0},
    {"13", "dominant 13th", "1 3 5 b7 9 13", "5 9", 0},
    {"m13", "minor 13th", "1 b3 5 b7 9 13", "5 9", 0},
    {"maj13", "major 13th", "1 3 5 7 9 13", "5 9", 0},
    {"7b9", "dominant 7th, flat 9th", "1 3 5 b7 b9", "5", 0},
    {"7#9", "dominant 7th, sharp 9th", "1 3 5 b7 #9", "5", 0},
    {"7b5", "dominant 7th, flat 5th", "1 3 b5 b7", "", kAltered},
    {"7#5", "dominant 7th, sharp 5th", "1 3 #5 b7", "", kAltered},
    {"(b5)", "major triad, flat 5th", "1 3 b5", "", kAltered},
    {"maj7#5", "major 7th, sharp 5th", "1 3 #5 7", "", kAltered},
    {"9sus4", "dominant 9th, suspended 4th", "1 4 5 b7 9", "5", kSus},
    {"7sus2", "dominant 7th, suspended 2nd", "1 2 5 b7", "5", kSus},
    {"7#11", "dominant 7th, sharp 11th", "1 3 5 b7 #11", "5", 0},
    {"9#11", "dominant 9th, sharp 11th", "1 3 5 b7 9 #11", "5", 0},
    {"maj7#11", "major 7th, sharp 11th", "1 3 5 7 #11", "5", 0},
    {"7b13", "dominant 7th, flat 13th", "1 3 5 b7 b13", "", 0},
    {"13b9", "dominant 13th, flat 9th", "1 3 5 b7 b9 13", "5", 0},
    {"7#5b9", "dominant 7th, sharp 5th, flat 9th", "1 3 #5 b7 b9", "", kAltered},
    {"7#5#9", "dominant 7th, sharp 5th, sharp 9th", "1 3 #5 b7 #9", "", kAltered},
    {"7b5b9", "dominant 7th, flat 5th, flat 9th", "1 3 b5 b7 b9", "", kAltered},
    {"7b5#9", "dominant 7th, flat 5th, sharp 9th", "1 3 b5 b7 #9", "", kAltered},
};

// A quality as the search uses it: the semitones above the root as bits 0..11.
struct Quality {
    const QualityText* text = nullptr;
    int index = 0;
    std::uint16_t tones = 0;
    std::uint16_t omittable = 0;
    std::uint16_t core = 0;
    std::array<const char*, 12> degreenames{};
    std::vector<int> order; // the semitones in the order the degrees are spelt
};

const Degree& DegreeOf(std::string_view token) {
    for (const auto& d : kDegrees)
        if (d.token == token) return d;
    return kDegrees[0]; // the table above spells every degree it uses
}

template <typename F> void ForEachToken(std::string_view text, F f) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) f(text.substr(start, end - start));
        start = end + 1;
    }
}

const std::vector<Quality>& Qualities() {
    static const std::vector<Quality> table = [] {
        std::vector<Quality> t;
        int index = 0;
        for (const auto& q : kQualities) {
            Quality c;
            c.text = &q;
            c.index = index++;
            ForEachToken(q.degrees, [&](std::string_view tok) {
                const Degree& d = DegreeOf(tok);
                c.tones |= static_cast<std::uint16_t>(1u << d.semitones);
                c.degreenames[static_cast<std::size_t>(d.semitones)] = d.name;
                if (d.core) c.core |= static_cast<std::uint16_t>(1u << d.semitones);
                c.order.push_back(d.semitones);
            });
            ForEachToken(q.omittable, [&](std::string_view tok) {
                c.omittable |= static_cast<std::uint16_t>(1u << DegreeOf(tok).semitones);
            });
            t.push_back(c);
        }
        return t;
    }();
    return table;
}

// Pitch classes 0..11 (C = 0) moved down by r semitones.
std::uint16_t Rotate(std::uint16_t pcs, int r) {
    return static_cast<std::uint16_t>(((pcs >> r) | (pcs << (12 - r))) & 0xFFF);
}

struct Candidate {
    int root, bass; // pitch classes 0..11
    const Quality* quality;
    std::uint16_t missing, added; // semitones above the root
    bool bassinchord;
    // Ranking: unexplained notes, tier, omissions, quality, distance of the root above the bass.
    std::tuple<int, int, int, int, int> key;
};

Candidate MakeCandidate(int r, int b, const Quality& q, std::uint16_t missing, std::uint16_t added,
                        bool bassinchord) {
    const int omissions = std::popcount(missing);
    const bool rootposition = r == b;
    const bool flawed = omissions > 0 || (q.text->flags & (kSus | kAltered)) != 0;
    // A bass on an added 6th, 9th, 11th or 13th reads like one outside the
    // chord: G/A, not Gadd9/A.
    const bool corebass = bassinchord && (q.core >> ((b - r + 12) % 12) & 1);
    int tier;
    if (rootposition)
        tier = flawed ? 2 : 0;
    else if (corebass && omissions == 0 && (q.text->flags & kCommon))
        tier = 1; // C/G, D/F#: a complete common chord over one of its own tones
    else
        tier = corebass ? 3 : 4;
    return {r,
            b,
            &q,
            missing,
            added,
            bassinchord,
            {std::popcount(added), tier, omissions, q.index, (r - b + 12) % 12}};
}

Reading MakeReading(const Candidate& c) {
    const Quality& q = *c.quality;
    Reading out;
    out.root = c.root + 1;
    out.bass = c.bass + 1;
    out.quality = q.text->symbol;
    out.bassinchord = c.bassinchord;
    out.name = std::string(kNoteNames[static_cast<std::size_t>(c.root)]) + out.quality;
    if (c.root != c.bass)
        out.name += std::string("/") + kNoteNames[static_cast<std::size_t>(c.bass)];

    std::string text = q.text->longname;
    if (c.root != c.bass) {
        if (c.bassinchord)
            text += std::string(", ") +
                    q.degreenames[static_cast<std::size_t>((c.bass - c.root + 12) % 12)] +
                    " in the bass";
        else
            text += std::string(" over ") + kNoteNames[static_cast<std::size_t>(c.bass)];
    }
    for (int s : q.order) {
        if (c.missing >> s & 1) {
            out.omitted.push_back(q.degreenames[static_cast<std::size_t>(s)]);
            text += std::string(", no ") + out.omitted.back();
        }
    }
    for (int s = 0; s < 12; ++s) {
        if (c.added >> s & 1) {
            int note = (c.root + s) % 12;
            text += out.added.empty() ? ", adds " : " and ";
            text += kNoteNames[static_cast<std::size_t>(note)];
            out.added.push_back(note + 1);
        }
    }
    out.explanation = text;
    return out;
}

// Every reading of the pitch classes pcs over bass b0. A chord spells its
// notes with at most two of its own left out, and at least two of them must
// sound; at most two notes may stay unexplained. With strict set, a chord over
// another bass leaves nothing out but for two notes and for the extended
// chords, whose voicings drop the root or the fifth as a rule.
void Collect(std::uint16_t pcs, int b0, bool strict, std::vector<Candidate>& found) {
    constexpr std::uint16_t kRootAndFifth = 1u << 0 | 1u << 7;
    const int count = std::popcount(pcs);
    for (int r = 0; r < 12; ++r) {
        const std::uint16_t rel = Rotate(pcs, r);
        const int b = (b0 - r + 12) % 12;
        const std::uint16_t bassbit = static_cast<std::uint16_t>(1u << b);
        for (const Quality& q : Qualities()) {
            std::uint16_t sounding = rel;
            const bool bassinchord = (q.tones & bassbit) != 0;
            if (!bassinchord) sounding &= static_cast<std::uint16_t>(~bassbit);
            const auto missing = static_cast<std::uint16_t>(q.tones & ~sounding);
            const auto added = static_cast<std::uint16_t>(sounding & ~q.tones);
            if ((missing & ~q.omittable) || std::popcount(missing) > 2) continue;
            if (std::popcount(added) > 2) continue;
            if (std::popcount(static_cast<std::uint16_t>(q.tones & sounding)) < 2) continue;
            // A bass outside the chord stands under a complete chord of three notes or more.
            if (!bassinchord && (added || missing || std::popcount(q.tones) < 3)) continue;
            if (strict && missing && r != b0 && count > 2 &&
                (std::popcount(q.tones) < 5 || (missing & ~kRootAndFifth)))
                continue;
            found.push_back(MakeCandidate(r, b0, q, missing, added, bassinchord));
        }
    }
}

} // namespace

std::vector<Reading> ChordReadings(NoteSet notes, int bass) {
    if (bass < 1 || bass > 12 || notes.empty()) return {};
    notes.add(bass);
    std::uint16_t pcs = 0;
    for (int n = 1; n <= 12; ++n)
        if (notes.has(n)) pcs |= static_cast<std::uint16_t>(1u << (n - 1));

    // Notes left unexplained and looser voicings only when nothing better is found.
    std::vector<Candidate> found;
    found.reserve(64);
    Collect(pcs, bass - 1, true, found);
    if (found.empty()) Collect(pcs, bass - 1, false, found);
    const bool explained =
        std::any_of(found.begin(), found.end(), [](const Candidate& c) { return c.added == 0; });
    if (explained) std::erase_if(found, [](const Candidate& c) { return c.added != 0; });
    std::sort(found.begin(), found.end(),
              [](const Candidate& a, const Candidate& b) { return a.key < b.key; });

    std::vector<Reading> readings;
    readings.reserve(found.size());
    for (const auto& c : found) readings.push_back(MakeReading(c));
    return readings;
}

std::string ReadingsTooltip(NoteSet notes, int bass) {
    auto readings = ChordReadings(notes, bass);
    std::string text;
    for (std::size_t i = 0; i < readings.size() && i < 3; ++i) {
        if (i) text += '\n';
        text += readings[i].name + ": " + readings[i].explanation;
    }
    return text;
}

} // namespace Logic
