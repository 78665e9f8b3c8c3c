// SPDX-License-Identifier: GPL-3.0-or-later
// The playability ranking: every candidate of every chord type of the shipped
// library over each root in standard tuning ranked, and the best fingering of
// one chord at a time, the slowest chord of the library reported beside the
// mean (best must answer within a millisecond in-process).
#include "book/fingering/ranking.h"
#include "book/symbols/symbol.h"
#include "model/chordfile.h"
#include "model/globals.h"
#include "model/notes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

std::vector<Book::ChordToRank> LibraryChords() {
    Globals::ClearAll();
    if (auto err = Globals::LoadChordFile(SORVANTO_DATA_DIR "/chords.cfg")) {
        std::fprintf(stderr, "cannot load the shipped chords.cfg: %s\n", err->c_str());
        std::exit(1);
    }
    Globals::SetDefaults();
    std::vector<Book::ChordToRank> chords;
    for (int c = 1; c <= Globals::chordcount; ++c)
        for (int root = 1; root <= 12; ++root) {
            NoteSet set;
            for (int i = 1; i <= 6; ++i)
                set.add(Notes::NoteOfInterval(Globals::chords[c].notes[i], root));
            if (set.count() >= 2) chords.push_back(Book::ChordOfNotes(set, root));
        }
    return chords;
}

const std::vector<Book::ChordToRank>& Chords() {
    static const std::vector<Book::ChordToRank> chords = LibraryChords();
    return chords;
}

void RankEveryLibraryChord(benchmark::State& state) {
    std::size_t ranked = 0;
    for (auto _ : state) {
        ranked = 0;
        for (const auto& chord : Chords()) ranked += Book::RankFingerings(chord, {}).size();
        benchmark::DoNotOptimize(ranked);
    }
    state.counters["chords"] = static_cast<double>(Chords().size());
    state.counters["fingerings"] = static_cast<double>(ranked);
}
BENCHMARK(RankEveryLibraryChord)->Unit(benchmark::kMillisecond);

// best for one chord, each chord of the library in turn; the slowest one's
// time in microseconds as a counter.
void BestOfOneChord(benchmark::State& state) {
    double slowest = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& chord = Chords()[i++ % Chords().size()];
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Book::BestFingerings(chord, {}, 1));
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
    }
    state.counters["slowest_us"] = slowest;
}
BENCHMARK(BestOfOneChord)->Unit(benchmark::kMicrosecond);

// best for each of the sixty chords a beginner to intermediate guitarist
// meets most (the teacher's table of the tests), read as symbols, one at a
// time; the slowest one's time as a counter.
void BestOfTheTeachersSixty(benchmark::State& state) {
    static const char* const kSixty[] = {
        "C",     "D",     "E",     "F",     "G",     "A",     "B",     "Bb",    "Ab",    "Db",
        "F#",    "Am",    "Dm",    "Em",    "Bm",    "F#m",   "C#m",   "Cm",    "Gm",    "Fm",
        "Bbm",   "G#m",   "C7",    "D7",    "E7",    "G7",    "A7",    "B7",    "F7",    "Bb7",
        "Am7",   "Dm7",   "F#m7",  "Cmaj7", "Fmaj7", "Amaj7", "Dmaj7", "Emaj7", "Dsus4", "Dsus2",
        "Asus4", "Asus2", "Esus4", "Cadd9", "G/B",   "D/F#",  "C/G",   "C/E",   "Am/G",  "E5",
        "A5",    "G5",    "C5",    "F5",    "C6",    "A6",    "E6",    "Am6",   "E9",    "C9"};
    std::vector<Book::ChordToRank> chords;
    for (const char* name : kSixty)
        chords.push_back(Book::ChordOfSymbol(*Book::ReadChordSymbol(name).symbol));
    double slowest = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& chord = chords[i++ % chords.size()];
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Book::BestFingerings(chord, {}, 1));
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
    }
    state.counters["slowest_us"] = slowest;
}
BENCHMARK(BestOfTheTeachersSixty)->Unit(benchmark::kMicrosecond);

void BestOfCMajorWithACapo(benchmark::State& state) {
    NoteSet c;
    for (int n : {1, 5, 8}) c.add(n);
    Book::RankOptions capo;
    capo.capo = 3;
    for (auto _ : state)
        benchmark::DoNotOptimize(Book::BestFingerings(Book::ChordOfNotes(c, 1), capo, 1));
}
BENCHMARK(BestOfCMajorWithACapo)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
