// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/readings.h"

#include "logic/chordqualities.h"
#include "model/notes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <sstream>
#include <string_view>
#include <tuple>

namespace Logic {
namespace {

const NoteNames kSharps = [] {
    NoteNames names;
    for (int n = 1; n <= 12; ++n) names[n] = Notes::kSharpNames[n];
    return names;
}();

// A quality as the search uses it: the semitones above the root as bits 0..11.
struct Quality {
    const ChordQuality* text = nullptr;
    int index = 0;
    std::uint16_t tones = 0;
    std::uint16_t omittable = 0;
    std::uint16_t allowed = 0;
    std::uint16_t core = 0;
    std::array<const char*, 12> degreenames{};
    std::vector<int> order; // the semitones in the order the degrees are spelt
};

const std::vector<Quality>& Qualities() {
    static const std::vector<Quality> table = [] {
        std::vector<Quality> t;
        int index = 0;
        for (const auto& q : ChordQualities()) {
            Quality c;
            c.text = &q;
            c.index = index++;
            ForEachDegree(q.degrees, [&](const ChordDegree& d) {
                c.tones |= static_cast<std::uint16_t>(1u << d.semitones);
                c.degreenames[static_cast<std::size_t>(d.semitones)] = d.name;
                if (d.core) c.core |= static_cast<std::uint16_t>(1u << d.semitones);
                c.order.push_back(d.semitones);
            });
            ForEachDegree(q.omittable, [&](const ChordDegree& d) {
                c.omittable |= static_cast<std::uint16_t>(1u << d.semitones);
            });
            ForEachDegree(q.allowed, [&](const ChordDegree& d) {
                c.allowed |= static_cast<std::uint16_t>(1u << d.semitones);
                c.degreenames[static_cast<std::size_t>(d.semitones)] = d.name;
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
    std::uint16_t extra;          // the allowed degrees that sound
    bool bassinchord;
    // Ranking: unexplained notes, tier, omissions, the bass's degree, quality,
    // distance of the root above the bass.
    std::tuple<int, int, int, int, int, int> key;
};

Candidate MakeCandidate(int r, int b, const Quality& q, std::uint16_t missing, std::uint16_t added,
                        std::uint16_t extra, bool bassinchord) {
    const int omissions = std::popcount(missing);
    const bool rootposition = r == b;
    const bool plain = (q.text->flags & (kSusQuality | kAlteredQuality)) == 0;
    // A bass on an added 6th, 9th, 11th or 13th reads like one outside the
    // chord: G/A, not Gadd9/A.
    const bool corebass = bassinchord && (q.core >> ((b - r + 12) % 12) & 1);
    const bool complete = omissions == 0;
    const int bassdegree = (b - r + 12) % 12;
    const bool overthird = bassdegree == 3 || bassdegree == 4;
    const bool common = (q.text->flags & kCommonQuality) != 0;
    const bool sus = (q.text->flags & kSusQuality) != 0;
    // What voicings drop first; a sus chord over its fifth comes before a
    // reading that also lacks its ninth (C7sus4/G, not Gm11).
    const bool expected = missing == 1u << 7;
    int tier;
    if (rootposition && complete && plain)
        tier = 0;
    else if (!rootposition && corebass && complete && common && !overthird)
        tier = 1; // C/G, C7/Bb: a complete common chord over its fifth or seventh
    else if (rootposition && complete)
        tier = 2; // Gsus4, C7b5: whole, with its third replaced or its fifth altered
    else if (rootposition && plain && expected)
        tier = 3; // C7 or C6 without the fifth
    else if (!rootposition && corebass && complete && sus)
        tier = 4; // Csus4/G rather than G7sus4 without its fifth
    else if (rootposition && expected)
        tier = 5;
    else if (!rootposition && corebass && complete && common)
        tier = 6; // C/E, D/F#: over its third; but C E A over C is C6, not Am/C
    else if (rootposition)
        tier = 7;
    else
        tier = corebass ? 8 : 9;
    // Among inversions the fifth in the bass is the usual one, then the seventh.
    const int inversion = rootposition                           ? 0
                          : bassdegree == 7                      ? 1
                          : bassdegree == 10 || bassdegree == 11 ? 2
                          : overthird                            ? 3
                                                                 : 4;
    return {r,
            b,
            &q,
            missing,
            added,
            extra,
            bassinchord,
            {std::popcount(added), tier, omissions, inversion, q.index, (r - b + 12) % 12}};
}

Reading MakeReading(const Candidate& c, const NoteNames& names) {
    auto name = [&](int pc) { return names[static_cast<std::size_t>(pc + 1)]; };
    const Quality& q = *c.quality;
    Reading out;
    out.root = c.root + 1;
    out.bass = c.bass + 1;
    out.quality = q.text->symbol;
    out.bassinchord = c.bassinchord;
    out.name = name(c.root) + out.quality;
    if (c.root != c.bass) out.name += std::string("/") + name(c.bass);

    std::string text = q.text->longname;
    if (c.root != c.bass) {
        if (c.bassinchord)
            text += std::string(", ") +
                    q.degreenames[static_cast<std::size_t>((c.bass - c.root + 12) % 12)] +
                    " in the bass";
        else
            text += std::string(" over ") + name(c.bass);
    }
    for (int s = 0; s < 12; ++s)
        if (c.extra >> s & 1)
            text += std::string(", with ") + q.degreenames[static_cast<std::size_t>(s)];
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
            text += name(note);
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
            const bool bassinchord = ((q.tones | q.allowed) & bassbit) != 0;
            if (!bassinchord) sounding &= static_cast<std::uint16_t>(~bassbit);
            const auto missing = static_cast<std::uint16_t>(q.tones & ~sounding);
            const auto added = static_cast<std::uint16_t>(sounding & ~q.tones & ~q.allowed);
            const auto extra = static_cast<std::uint16_t>(sounding & q.allowed);
            if ((missing & ~q.omittable) || std::popcount(missing) > 2) continue;
            if (std::popcount(added) > 2) continue;
            if (std::popcount(static_cast<std::uint16_t>(q.tones & sounding)) < 2) continue;
            // A bass outside the chord stands under a complete chord of three notes or more.
            if (!bassinchord && (added || missing || std::popcount(q.tones) < 3)) continue;
            if (strict && missing && r != b0 && count > 2 &&
                (std::popcount(q.tones) < 5 || (missing & ~kRootAndFifth)))
                continue;
            found.push_back(MakeCandidate(r, b0, q, missing, added, extra, bassinchord));
        }
    }
}

} // namespace

std::vector<Reading> ChordReadings(NoteSet notes, int bass, const NoteNames* names) {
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
    for (const auto& c : found) readings.push_back(MakeReading(c, names ? *names : kSharps));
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
