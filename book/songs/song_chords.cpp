// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/songs/song_chords.h"

#include "book/fingering/playability.h"
#include "book/fingering/ranking.h"
#include "book/songs/chordpro_define.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace Book {

std::optional<Logic::Fingering>
BestSongFingering(const ChordSymbol& chord, const Instruments::Instrument& instrument, int capo) {
    ChordToRank rank = ChordOfSymbol(chord);
    // The song names its bass: the root, or the slash bass; an instrument
    // that sounds no bass plays its chords in any inversion.
    rank.inversions = !SoundsABass(instrument);
    RankOptions options;
    options.instrument = instrument;
    options.capo = capo;
    // No define reaches above the last row of a diagram at the highest base fret.
    options.maxfret = kMaxDefineBaseFret + kDefineFretRows - 1;
    // The best few almost always hold one a define can write; only when none
    // does are they all ranked.
    constexpr std::size_t kFew = 8;
    const auto few = BestFingerings(rank, options, kFew);
    for (const auto& f : few)
        if (FitsDefine(f.frets, instrument.strings)) return f.frets;
    if (few.size() < kFew) return std::nullopt;
    for (const auto& f : RankFingerings(rank, options))
        if (FitsDefine(f.frets, instrument.strings)) return f.frets;
    return std::nullopt;
}

std::vector<std::optional<Logic::Fingering>>
BestSongFingerings(const std::vector<ChordSymbol>& chords,
                   const Instruments::Instrument& instrument, int capo) {
    std::vector<std::optional<Logic::Fingering>> best(chords.size());
    // A thread takes the next chord not yet taken; each writes only its own.
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < chords.size();)
            best[i] = BestSongFingering(chords[i], instrument, capo);
    };
    // A few chords are ranked at once in this thread; a thread is started
    // only for many more, as the song of thousands of names has.
    constexpr std::size_t kChordsPerThread = 64;
    constexpr unsigned kMostThreads = 8;
    const unsigned threads = static_cast<unsigned>(
        std::min<std::size_t>({std::max(1u, std::thread::hardware_concurrency()), kMostThreads,
                               chords.size() / kChordsPerThread + 1}));
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (auto& h : helpers) h.join();
    return best;
}

std::optional<Logic::Fingering> SongFingerings::Best(const ChordSymbol& chord,
                                                     const Instruments::Instrument& instrument,
                                                     int capo) {
    // A symbol's text says all it is: the same text is the same chord.
    Key key{chord.text, instrument.name, Instruments::TuningText(instrument), capo};
    auto it = found.find(key);
    if (it == found.end())
        it = found.emplace(std::move(key), BestSongFingering(chord, instrument, capo)).first;
    return it->second;
}

std::vector<std::optional<Logic::Fingering>>
SongFingerings::Best(const std::vector<ChordSymbol>& chords,
                     const Instruments::Instrument& instrument, int capo) {
    const std::string tuning = Instruments::TuningText(instrument);
    const auto keyof = [&](const ChordSymbol& c) {
        return Key{c.text, instrument.name, tuning, capo};
    };
    std::vector<ChordSymbol> missing;
    for (const ChordSymbol& chord : chords)
        if (found.emplace(keyof(chord), std::nullopt).second) missing.push_back(chord);
    const auto ranked = BestSongFingerings(missing, instrument, capo);
    for (std::size_t i = 0; i < missing.size(); ++i) found[keyof(missing[i])] = ranked[i];
    std::vector<std::optional<Logic::Fingering>> best;
    for (const ChordSymbol& chord : chords) best.push_back(found[keyof(chord)]);
    return best;
}

} // namespace Book
