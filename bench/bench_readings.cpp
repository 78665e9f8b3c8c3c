// SPDX-License-Identifier: GPL-3.0-or-later
// How long one chord takes to read, over every note set and every bass.
#include "logic/readings.h"

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace {

// Every non-empty set of the twelve notes with each of its notes as the bass,
// and with the eleven others too (a bass outside the set is added to it).
std::vector<std::pair<NoteSet, int>> AllChords() {
    std::vector<std::pair<NoteSet, int>> all;
    for (unsigned mask = 1; mask < 4096; ++mask)
        for (int bass = 1; bass <= 12; ++bass)
            all.emplace_back(NoteSet::FromMask(static_cast<std::uint16_t>(mask << 1)), bass);
    return all;
}

// One reading per iteration, cycling through all 4,095 sets and 12 basses.
void BM_ChordReadings(benchmark::State& state) {
    const auto all = AllChords();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [notes, bass] = all[i];
        benchmark::DoNotOptimize(Logic::ChordReadings(notes, bass));
        if (++i == all.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChordReadings);

// The whole sweep of 49,140 readings per iteration.
void BM_AllSetsAndBasses(benchmark::State& state) {
    const auto all = AllChords();
    for (auto _ : state)
        for (const auto& [notes, bass] : all)
            benchmark::DoNotOptimize(Logic::ChordReadings(notes, bass));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(all.size()));
}
BENCHMARK(BM_AllSetsAndBasses)->Unit(benchmark::kMillisecond);

// The tooltip over the Chord box: the readings of a common shape.
void BM_Tooltip(benchmark::State& state) {
    NoteSet cmajor = NoteSet::FromMask(1u << 1 | 1u << 5 | 1u << 8);
    for (auto _ : state) benchmark::DoNotOptimize(Logic::ReadingsTooltip(cmajor, 8));
}
BENCHMARK(BM_Tooltip);

} // namespace

BENCHMARK_MAIN();
