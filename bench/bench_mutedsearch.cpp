// SPDX-License-Identifier: GPL-3.0-or-later
// The search with muted upper strings (positions --allow-muted): every
// placement of every chord type of the shipped library over each root in
// standard tuning, beside the program's own search walked the same way.
#include "bench/headless_main.h"
#include "canvas/canvas.h"
#include "gfx/gfx.h"
#include "logic/chordsearch.h"
#include "logic/search.h"
#include "model/chordfile.h"
#include "model/globals.h"
#include "model/notes.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The program's chord, with muted upper strings allowed.
Logic::SearchInput MutedSearchInput() {
    Logic::SearchInput input = Logic::WindowSearchInput();
    input.mutedupper = true;
    return input;
}

struct ChordUnderTest {
    NoteSet notes;
    int root;
};

std::vector<ChordUnderTest> LibraryChords() {
    Globals::ClearAll();
    if (auto err = Globals::LoadChordFile(SORVANTO_DATA_DIR "/chords.cfg")) {
        std::fprintf(stderr, "cannot load the shipped chords.cfg: %s\n", err->c_str());
        std::exit(1);
    }
    Globals::SetDefaults();
    std::vector<ChordUnderTest> chords;
    for (int c = 1; c <= Globals::chordcount; ++c)
        for (int root = 1; root <= 12; ++root) {
            NoteSet set;
            for (int i = 1; i <= 6; ++i)
                set.add(Notes::NoteOfInterval(Globals::chords[c].notes[i], root));
            chords.push_back({set, root});
        }
    return chords;
}

// One pass over the whole library, every placement of every chord.
void BM_MutedSearchWholeLibrary(benchmark::State& state) {
    const auto chords = LibraryChords();
    Globals::filteron = state.range(0) != 0;
    std::size_t shapes = 0;
    for (auto _ : state) {
        shapes = 0;
        for (const auto& c : chords) {
            Globals::chordset = c.notes;
            Globals::root = c.root;
            for (const auto& p : Logic::SearchChord(MutedSearchInput()))
                shapes += p.positions.size();
        }
        benchmark::DoNotOptimize(shapes);
    }
    state.counters["chords"] = static_cast<double>(chords.size());
    state.counters["shapes"] = static_cast<double>(shapes);
    state.counters["per_chord_us"] = benchmark::Counter(
        static_cast<double>(chords.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(BM_MutedSearchWholeLibrary)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The program's own search through the same placements (the Right arrow
// round of positions), drawing on a headless board as it goes.
void BM_ProgramSearchWholeLibrary(benchmark::State& state) {
    const auto chords = LibraryChords();
    Canvas canvas;
    Gfx::canvas = &canvas;
    Globals::filteron = state.range(0) != 0;
    std::size_t shapes = 0;
    for (auto _ : state) {
        shapes = 0;
        for (const auto& c : chords) {
            Globals::chordset = c.notes;
            Globals::root = c.root;
            Logic::ResetSearch();
            Logic::ShowChordOnFretboard();
            if (Logic::browse.poscount() == 0) continue;
            const int s = Logic::browse.bassstring, f = Logic::browse.bassfret;
            do {
                shapes += static_cast<std::size_t>(Logic::browse.poscount());
                Logic::FindPositions(Logic::SearchStep::Next);
            } while (Logic::browse.bassstring != s || Logic::browse.bassfret != f);
        }
        benchmark::DoNotOptimize(shapes);
    }
    state.counters["shapes"] = static_cast<double>(shapes);
    Gfx::canvas = nullptr;
}
BENCHMARK(BM_ProgramSearchWholeLibrary)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

SORVANTO_HEADLESS_BENCHMARK_MAIN()
