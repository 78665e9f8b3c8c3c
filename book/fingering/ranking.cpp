// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/fingering/ranking.h"

#include "book/fingering/candidates.h"
#include "book/fingering/playability.h"
#include "model/notes.h"

#include <algorithm>
#include <cstdio>
#include <queue>

namespace Book {
namespace {

using Instruments::Instrument;

// The note sets to search on strings strings: the whole chord, then the
// chord without one or two of its optional notes, never leaving out both its
// third and its seventh, and keeping three notes at least. With rootless
// the root may go as well: on an instrument that sounds no bass a chord of
// more notes than strings leaves it to the bass player.
std::vector<NoteSet> VoicingNoteSets(const ChordToRank& chord, int bass, int strings,
                                     bool rootless) {
    std::vector<int> optional;
    for (int n = 1; n <= 12; ++n)
        if (chord.optional.has(n) && n != bass && n != chord.root) optional.push_back(n);
    if (rootless) optional.push_back(chord.root);
    std::vector<NoteSet> sets;
    if (chord.notes.count() <= strings) sets.push_back(chord.notes);
    const std::size_t k = optional.size();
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
        if (defining > 1 || set.count() < 3 || set.count() > strings) continue;
        sets.push_back(set);
    }
    return sets;
}

// A candidate's cost and what breaks ties, before its words are made.
struct Scored {
    Logic::Fingering frets;
    double cost = 0;
    int lowestfret = 0;
    int strings = 0;
    std::size_t order = 0; // found so: the program's order
};

// The costs of the cheapest `keep` candidates so far, dearest on top; a
// candidate whose lower bound is dearer than all of them cannot be among
// the first `keep`.
class Cutoff {
  public:
    explicit Cutoff(std::size_t keep) : keep(keep) {}
    bool Beyond(double lowerbound) const {
        constexpr double kSame = 1e-9;
        return keep > 0 && best.size() == keep && lowerbound > best.top() + kSame;
    }
    void Offer(double cost) {
        if (keep == 0) return;
        best.push(cost);
        if (best.size() > keep) best.pop();
    }

  private:
    std::size_t keep; // 0: keep everything
    std::priority_queue<double> best;
};

void AddScored(const std::vector<Logic::Fingering>& shapes, const ChordToRank& chord,
               const Instrument& sounding, Cutoff& cutoff, std::vector<Scored>& scored) {
    for (const Logic::Fingering& frets : shapes) {
        if (cutoff.Beyond(CostLowerBound(frets, chord, sounding))) continue;
        const Hand hand = HandOn(frets, sounding);
        const auto cost = FingeringCost(frets, chord, sounding, hand);
        if (!cost) continue;
        cutoff.Offer(*cost);
        scored.push_back({frets, *cost, hand.lowestfret, hand.strings, scored.size()});
    }
}

bool Cheaper(const Scored& a, const Scored& b) {
    constexpr double kSame = 1e-9;
    if (a.cost < b.cost - kSame) return true;
    if (b.cost < a.cost - kSame) return false;
    if (a.lowestfret != b.lowestfret) return a.lowestfret < b.lowestfret;
    if (a.strings != b.strings) return a.strings > b.strings;
    return a.order < b.order;
}

Instrument Sounding(const RankOptions& options) {
    return Instruments::WithCapo(options.instrument, std::clamp(options.capo, 0, 11));
}

// Every playable candidate with its cost, in the order they were found; with
// keep, only those that may be among the cheapest keep.
std::vector<Scored> ScoreCandidates(const ChordToRank& chord, const RankOptions& options,
                                    std::size_t keep) {
    std::vector<Scored> scored;
    Cutoff cutoff(keep);
    if (!chord.notes.has(chord.bass) || !chord.notes.has(chord.root)) return scored;
    const Instrument sounding = Sounding(options);
    const int strings = sounding.strings;
    const int maxfret = std::min({options.maxfret, Neck::kFrets - std::clamp(options.capo, 0, 11),
                                  sounding.frets - std::clamp(options.capo, 0, 11)});
    // The written bass first, then the other chord notes when they may take it.
    std::vector<int> basses{chord.bass};
    if (chord.inversions && chord.bass == chord.root)
        for (int n = 1; n <= 12; ++n)
            if (chord.notes.has(n) && n != chord.bass) basses.push_back(n);
    // Each voicing costs at least what it leaves out, and an inversion what
    // its bass costs: the cheapest go first, and a search that cannot beat
    // the best few found is skipped. Inversions with every note: leaving
    // notes out as well would only find what costs more still.
    struct Search {
        NoteSet notes;
        int bass = 0;
        double atleast = 0;
    };
    std::vector<Search> searches;
    // An instrument that sounds no bass has any note of a voicing lowest.
    const bool soundsabass = SoundsABass(sounding);
    const bool rootless = !soundsabass && chord.notes.count() > strings && chord.bass == chord.root;
    for (const NoteSet& set : VoicingNoteSets(chord, chord.bass, strings, rootless)) {
        double atleast = 0;
        for (int n = 1; n <= 12; ++n)
            if (chord.notes.has(n) && !set.has(n)) atleast += LeavingOut(n, chord, sounding).cost;
        if (set.has(chord.bass)) searches.push_back({set, chord.bass, atleast});
        if (soundsabass || set == chord.notes || (!chord.inversions && set.has(chord.bass)))
            continue;
        for (int n = 1; n <= 12; ++n)
            if (set.has(n) && n != chord.bass) searches.push_back({set, n, atleast});
    }
    if (chord.notes.count() <= strings)
        for (std::size_t b = 1; b < basses.size(); ++b)
            searches.push_back({chord.notes, basses[b], Bass(basses[b], chord, soundsabass).cost});
    std::stable_sort(searches.begin(), searches.end(),
                     [](const Search& a, const Search& b) { return a.atleast < b.atleast; });
    for (const Search& search : searches) {
        if (cutoff.Beyond(search.atleast)) continue;
        AddScored(ShapesOf(search.notes, search.bass, sounding, maxfret), chord, sounding, cutoff,
                  scored);
    }
    return scored;
}

// The first n of scored, cheapest first, with their reasons in words.
std::vector<RankedFingering> Ranked(std::vector<Scored> scored, std::size_t n,
                                    const ChordToRank& chord, const RankOptions& options) {
    n = std::min(n, scored.size());
    std::partial_sort(scored.begin(), scored.begin() + static_cast<std::ptrdiff_t>(n), scored.end(),
                      Cheaper);
    const Instrument sounding = Sounding(options);
    std::vector<RankedFingering> ranked;
    ranked.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        Playability p = RateFingering(scored[i].frets, chord, sounding);
        RankedFingering r;
        r.frets = scored[i].frets;
        r.frets[0] = 0;
        r.cost = p.cost;
        r.leftout = p.leftout;
        r.hand = std::move(p.hand);
        for (const CostPart& part : p.parts) r.reasons.push_back(part.words);
        ranked.push_back(std::move(r));
    }
    return ranked;
}

} // namespace

ChordToRank ChordOfSymbol(const ChordSymbol& symbol) {
    ChordToRank chord = ChordOfNotes(symbol.notes, symbol.Root(), symbol.bass);
    const NoteSet omit = symbol.MayOmit(false);
    for (int n = 1; n <= 12; ++n)
        if (omit.has(n) && n != chord.root && n != chord.bass) chord.optional.add(n);
    if (symbol.slash) {
        chord.bassname = symbol.slash->Text();
        chord.addedbass =
            std::none_of(symbol.degrees.begin(), symbol.degrees.end(), [&](const SymbolDegree& d) {
                return Notes::Wrap12(symbol.Root() + d.semitones) == symbol.bass;
            });
    }
    return chord;
}

std::vector<RankedFingering> RankFingerings(const ChordToRank& chord, const RankOptions& options) {
    std::vector<Scored> scored = ScoreCandidates(chord, options, 0);
    const std::size_t all = scored.size();
    return Ranked(std::move(scored), all, chord, options);
}

std::vector<RankedFingering> BestFingerings(const ChordToRank& chord, const RankOptions& options,
                                            std::size_t n) {
    return Ranked(ScoreCandidates(chord, options, n), n, chord, options);
}

std::vector<Candidate> CandidatesOf(const ChordToRank& chord, const RankOptions& options) {
    const Instrument sounding = Sounding(options);
    std::vector<Candidate> out;
    for (const Scored& s : ScoreCandidates(chord, options, 0)) {
        const Hand hand = HandOn(s.frets, sounding);
        if (auto amounts = FingeringFeatures(s.frets, chord, sounding, hand))
            out.push_back({s.frets, *amounts, s.lowestfret, s.strings});
    }
    return out;
}

std::string CostText(const RankedFingering& f) {
    char cost[32];
    std::snprintf(cost, sizeof cost, "cost %.1f", f.cost);
    std::string out = cost;
    // The position, the fingers and the bass, then the dearest of the rest.
    constexpr std::size_t kShown = 6;
    for (std::size_t i = 0; i < f.reasons.size() && i < kShown; ++i)
        out += (i ? ", " : ": ") + f.reasons[i];
    return out;
}

Instrument GuitarInTuning(const std::array<int, Neck::kStrings + 1>& tuning) {
    Instrument guitar = Instruments::Guitar();
    for (int s = Neck::kStrings; s >= 1; --s) {
        guitar.pitch[s] = Instruments::NearestPitch(tuning[s], guitar.pitch[s]);
        // Each string at or above the one below it, as the program's searches take them.
        if (s < Neck::kStrings && guitar.pitch[s] < guitar.pitch[s + 1]) guitar.pitch[s] += 12;
    }
    return guitar;
}

std::string FretsText(const Logic::Fingering& frets, int strings) {
    std::string out;
    for (int s = strings; s >= 1; --s) {
        if (s != strings) out += ' ';
        out += frets[s] < 0 ? "x" : std::to_string(frets[s]);
    }
    return out;
}

} // namespace Book
