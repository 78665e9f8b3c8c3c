// SPDX-License-Identifier: GPL-3.0-or-later
// The fingering search on a headless canvas: the Shift key's search for every
// chord type of the shipped library over each root in standard tuning, its
// worst case, and one full round of the Right arrow through the chord with
// the most fingerings.
#include "bench/headless_main.h"
#include "canvas/canvas.h"
#include "gfx/gfx.h"
#include "logic/search.h"
#include "model/chordfile.h"
#include "model/globals.h"
#include "model/notes.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct ChordUnderTest {
    std::string name;
    NoteSet notes;
    int root;
};

std::vector<ChordUnderTest> chordsundertest;

NoteSet NotesOver(const Globals::chordrecord& type, int root) {
    NoteSet set;
    for (int i = 1; i <= 6; ++i) set.add(Notes::NoteOfInterval(type.notes[i], root));
    return set;
}

// Every chord type of the shipped library over each root; a few common types
// when the library cannot be read.
void LoadChords() {
    Globals::ClearAll();
    if (auto err = Globals::LoadChordFile(SORVANTO_DATA_DIR "/chords.cfg")) {
        std::fprintf(stderr, "chords.cfg not loaded (%s): using built-in chord types\n",
                     err->c_str());
        Globals::ClearAll();
        const std::vector<std::pair<const char*, std::array<int, 7>>> types = {
            {"Major", {0, 1, 5, 8, 1, 5, 8}}, {"Minor", {0, 1, 4, 8, 1, 4, 8}},
            {"7", {0, 1, 5, 8, 11, 1, 5}},    {"maj7", {0, 1, 5, 8, 12, 1, 5}},
            {"m7", {0, 1, 4, 8, 11, 1, 4}},   {"dim", {0, 1, 4, 7, 1, 4, 7}},
            {"aug", {0, 1, 5, 9, 1, 5, 9}},   {"sus4", {0, 1, 6, 8, 1, 6, 8}},
            {"9", {0, 1, 5, 8, 11, 3, 1}},    {"11", {0, 1, 5, 8, 11, 3, 6}},
            {"13", {0, 1, 5, 8, 11, 3, 10}},  {"m7b5", {0, 1, 4, 7, 11, 1, 4}},
        };
        for (const auto& [name, notes] : types) {
            ++Globals::chordcount;
            Globals::chords[Globals::chordcount] = {name, notes};
        }
    }
    Globals::SetDefaults();
    chordsundertest.clear();
    for (int c = 1; c <= Globals::chordcount; ++c)
        for (int root = 1; root <= 12; ++root)
            chordsundertest.push_back(
                {Globals::chords[c].name, NotesOver(Globals::chords[c], root), root});
}

void Select(const ChordUnderTest& c) {
    Globals::chordset = c.notes;
    Globals::root = c.root;
}

class CanvasFixture {
  public:
    CanvasFixture() {
        Gfx::canvas = &canvas;
        LoadChords();
        Logic::ResetSearch();
        Gfx::DrawFretboard();
    }
    ~CanvasFixture() { Gfx::canvas = nullptr; }

  private:
    Canvas canvas;
};

void BM_ShowChordOnFretboard(benchmark::State& state) {
    CanvasFixture fixture;
    Globals::filteron = state.range(0) != 0;
    std::size_t i = 0;
    for (auto _ : state) {
        Select(chordsundertest[i]);
        i = (i + 1) % chordsundertest.size();
        Logic::ShowChordOnFretboard();
        benchmark::DoNotOptimize(Logic::browse.poscount());
    }
    state.counters["chords"] = static_cast<double>(chordsundertest.size());
}
BENCHMARK(BM_ShowChordOnFretboard)
    ->ArgName("filter")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// Each chord timed on its own (the best of several runs, so that a stray
// interruption does not count); reports the slowest of them.
void BM_ShowChordOnFretboardWorst(benchmark::State& state) {
    CanvasFixture fixture;
    double worst = 0, total = 0;
    std::string worstname;
    for (auto _ : state) {
        worst = total = 0;
        for (const auto& c : chordsundertest) {
            double best = 1e9;
            for (int run = 0; run < 5; ++run) {
                Select(c);
                const auto t0 = std::chrono::steady_clock::now();
                Logic::ShowChordOnFretboard();
                const auto t1 = std::chrono::steady_clock::now();
                best = std::min(best, std::chrono::duration<double, std::micro>(t1 - t0).count());
            }
            total += best;
            if (best > worst) {
                worst = best;
                worstname = Globals::notename[c.root] + " " + c.name;
            }
        }
    }
    state.counters["worst_us"] = worst;
    state.counters["mean_us"] = total / static_cast<double>(chordsundertest.size());
    state.SetLabel("slowest: " + worstname);
}
BENCHMARK(BM_ShowChordOnFretboardWorst)->Iterations(1)->Unit(benchmark::kMillisecond);

// The hardest search of all, outside the library: a three-note chord whose
// every placement must be tried in full because none has a fingering
// (C C# D in standard tuning), and a placement that fills all 500 slots.
void BM_SearchExtremes(benchmark::State& state) {
    CanvasFixture fixture;
    if (state.range(0) == 0) {
        Globals::chordset = NoteSet::FromMask((1u << 1) | (1u << 2) | (1u << 3));
        Globals::root = 1;
        Globals::tuning = {0, 1, 1, 1, 1, 1, 1};
        state.SetLabel("C C# D, all strings C: 500 at the first placement");
    } else {
        // Six notes with the bass on string 6 only: every fret of the low
        // string is a placement to try.
        Globals::chordset = NoteSet::FromMask((1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) |
                                              (1u << 5) | (1u << 7));
        Globals::root = 1;
        state.SetLabel("C C# D D# E F#: six-note cluster");
    }
    for (auto _ : state) {
        Logic::ShowChordOnFretboard();
        benchmark::DoNotOptimize(Logic::browse.poscount());
    }
    state.counters["positions"] = Logic::browse.poscount();
}
BENCHMARK(BM_SearchExtremes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Right arrow through every placement of the library chord with the most
// fingerings, back to its first placement.
void BM_RightArrowRound(benchmark::State& state) {
    CanvasFixture fixture;
    std::size_t best = 0;
    int mostpositions = -1, placements = 0;
    for (std::size_t i = 0; i < chordsundertest.size(); ++i) {
        Select(chordsundertest[i]);
        Logic::ShowChordOnFretboard();
        if (Logic::browse.poscount() == 0) continue;
        const int s0 = Logic::browse.bassstring, f0 = Logic::browse.bassfret;
        int total = 0, n = 0;
        do {
            total += Logic::browse.poscount();
            ++n;
            Logic::FindPositions(Logic::SearchStep::Next);
        } while (Logic::browse.bassstring != s0 || Logic::browse.bassfret != f0);
        if (total > mostpositions) mostpositions = total, best = i, placements = n;
    }
    Select(chordsundertest[best]);
    Logic::ShowChordOnFretboard();
    for (auto _ : state)
        for (int p = 0; p < placements; ++p) Logic::FindPositions(Logic::SearchStep::Next);
    state.counters["positions"] = mostpositions;
    state.counters["placements"] = placements;
    state.SetLabel(Globals::notename[chordsundertest[best].root] + " " +
                   chordsundertest[best].name);
}
BENCHMARK(BM_RightArrowRound)->Unit(benchmark::kMicrosecond);

} // namespace

SORVANTO_HEADLESS_BENCHMARK_MAIN()
