// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/ranking.h"

#include "book/candidates.h"
#include "book/playability.h"
#include "model/notes.h"

#include <algorithm>
#include <cstdio>

namespace Book {
namespace {

using Globals::kStrings;

// The note sets to search: the whole chord, then the chord without one or
// two of its optional notes, never leaving out both its third and its
// seventh, and keeping three notes at least.
std::vector<NoteSet> VoicingNoteSets(const ChordToRank& chord, int bass) {
    // The root and the bass are kept out of this list, so no set below loses either of them.
    std::vector<int> optional;
    for (int n = 1; n <= 12; ++n)
        if (chord.optional.has(n) && n != bass && n != chord.root) optional.push_back(n);
    std::vector<NoteSet> sets;
    // A chord with more notes than strings cannot sound whole, so only its reduced sets are tried.
    // The minimum of three notes does not apply here, which lets a two-note chord through.
    if (chord.notes.count() <= kStrings) sets.push_back(chord.notes);
    const std::size_t k = optional.size();
    // Each bit of m stands for one optional note to leave out: with three of them, m = 5 drops the
    // first and the third. It starts at 1 because 0 would be the whole chord again.
    for (std::uint32_t m = 1; m < (1u << k); ++m) {
        if (std::popcount(m) > 2) continue;
        NoteSet set = chord.notes;
        int defining = 0; // thirds and sevenths left out
        for (std::size_t i = 0; i < k; ++i) {
            if (!(m >> i & 1u)) continue;
            set.remove(optional[i]);
            const int semitones = Notes::IntervalOf(optional[i], chord.root) - 1;
            if (semitones == 3 || semitones == 4 || semitones == 10 || semitones == 11) ++defining;
        }
        // A four-note chord can therefore lose one note and a five-note chord two. The upper limit
        // still matters here, as a chord may have too many notes even after the removals.
        if (defining > 1 || set.count() < 3 || set.count() > kStrings) continue;
        sets.push_back(set);
    }
    return sets;
}

void AddRated(const std::vector<Logic::Fingering>& shapes, const ChordToRank& chord,
              const std::array<int, 7>& opennotes, int maxfret,
              std::vector<RankedFingering>& ranked) {
    for (const Logic::Fingering& frets : shapes) {
        // Entry 0 is not a string, so the search starts at 1. Muted strings are negative and do
        // not raise the maximum.
        if (*std::max_element(frets.begin() + 1, frets.end()) > maxfret) continue;
        Playability p = RateFingering(frets, chord, opennotes);
        if (!p.playable) continue;
        RankedFingering r;
        r.frets = frets;
        r.frets[0] = 0;
        r.cost = p.cost;
        r.leftout = p.leftout;
        // Only the hand is moved out of p; its parts are still read on the next line.
        r.hand = std::move(p.hand);
        for (const CostPart& part : p.parts) r.reasons.push_back(part.words);
        ranked.push_back(std::move(r));
    }
}

bool Cheaper(const RankedFingering& a, const RankedFingering& b) {
    // Costs are sums of doubles, so two equal ones may differ in their last digits. Within this
    // margin the lower position wins, then the shape with more strings.
    constexpr double kSame = 1e-9;
    if (a.cost < b.cost - kSame) return true;
    if (b.cost < a.cost - kSame) return false;
    if (a.hand.lowestfret != b.hand.lowestfret) return a.hand.lowestfret < b.hand.lowestfret;
    return a.hand.strings > b.hand.strings;
}

} // namespace

ChordToRank ChordOfNotes(NoteSet notes, int root, int bass) {
    ChordToRank chord;
    chord.root = root;
    // A bass of 0 means that none was named, and the root takes its place.
    chord.bass = bass ? bass : root;
    // notes is a copy, so the caller's set stays as it was. Both notes go in before the count
    // below, which decides what becomes optional.
    notes.add(root);
    notes.add(chord.bass);
    chord.notes = notes;
    const auto has = [&](int semitones) { return notes.has(Notes::Wrap12(root + semitones)); };
    const auto mark = [&](int semitones) { chord.optional.add(Notes::Wrap12(root + semitones)); };
    const int count = notes.count();
    const bool seventh = has(10) || has(11);
    // C E G keeps its fifth, while C E G Bb may leave out the G.
    if (has(7) && count >= 4) mark(7);
    // A ninth under an eleventh or a thirteenth, an eleventh under a thirteenth.
    if (seventh && has(2) && (has(5) || has(9))) mark(2);
    // Without a third the fourth is not marked, since nothing else would take the third's place.
    if (seventh && has(5) && has(9) && (has(3) || has(4))) mark(5);
    // Third and seventh may both be marked, but VoicingNoteSets does not drop the two together.
    // Beside a major third, the note three semitones up is left unmarked.
    if (count >= 5) {
        if (has(4))
            mark(4);
        else if (has(3))
            mark(3);
        if (has(10))
            mark(10);
        else if (has(11))
            mark(11);
    }
    // Undoes marks made above on notes that must sound: in C7 over G, the fifth was marked but is
    // also the bass.
    chord.optional.remove(root);
    chord.optional.remove(chord.bass);
    chord.inversions = chord.bass == root;
    return chord;
}

std::vector<RankedFingering> RankFingerings(const ChordToRank& chord, const RankOptions& options) {
    std::vector<RankedFingering> ranked;
    if (!chord.notes.has(chord.bass) || !chord.notes.has(chord.root)) return ranked;
    const int capo = std::clamp(options.capo, 0, 11);
    // Frets are counted from the capo, so a capo at 3 leaves three frets fewer to use.
    const int maxfret = std::min(options.maxfret, Globals::kFrets - capo);
    std::array<int, 7> opennotes = options.tuning;
    // Raising the open notes lets the rest of the search ignore the capo: an open E, 5, with a
    // capo at 3 becomes 8, a G.
    for (int s = 1; s <= kStrings; ++s) opennotes[s] = Notes::Wrap12(options.tuning[s] + capo);

    // The written bass first, then the other chord notes when they may take it.
    std::vector<int> basses{chord.bass};
    if (chord.inversions && chord.bass == chord.root)
        for (int n = 1; n <= 12; ++n)
            if (chord.notes.has(n) && n != chord.bass) basses.push_back(n);
    // The shapes are searched for the reduced set but rated against the whole chord, so each note
    // left out is charged and reported.
    for (int bass : basses)
        for (const NoteSet& set : VoicingNoteSets(chord, bass))
            AddRated(ShapesOf(set, bass, opennotes), chord, opennotes, maxfret, ranked);
    // Stable, so full ties keep the search order: the written bass before the others, and for each
    // bass the whole chord before its reductions.
    std::stable_sort(ranked.begin(), ranked.end(), Cheaper);
    return ranked;
}

std::vector<RankedFingering> BestFingerings(const ChordToRank& chord, const RankOptions& options,
                                            std::size_t n) {
    std::vector<RankedFingering> ranked = RankFingerings(chord, options);
    // Resizing without the test would pad a short list with empty fingerings.
    if (ranked.size() > n) ranked.resize(n);
    return ranked;
}

std::string CostText(const RankedFingering& f) {
    char cost[32];
    std::snprintf(cost, sizeof cost, "cost %.1f", f.cost);
    std::string out = cost;
    // The position, the fingers and the bass, then the dearest of the rest.
    constexpr std::size_t kShown = 6;
    // A colon follows the cost and commas part the reasons, as in "cost 3.5: open position, 2
    // fingers, root in the bass".
    for (std::size_t i = 0; i < f.reasons.size() && i < kShown; ++i)
        out += (i ? ", " : ": ") + f.reasons[i];
    return out;
}

std::string FretsText(const Logic::Fingering& frets) {
    std::string out;
    // Runs from the bass string to string 1, as chord shapes are usually written: x 3 2 0 1 0. The
    // spaces keep frets of two digits apart.
    for (int s = kStrings; s >= 1; --s) {
        if (s != kStrings) out += ' ';
        out += frets[s] < 0 ? "x" : std::to_string(frets[s]);
    }
    return out;
}

} // namespace Book
