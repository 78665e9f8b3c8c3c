// SPDX-License-Identifier: GPL-3.0-or-later
// Chord naming: every non-empty note set over each of the twelve roots, read
// from the root (the Chord box) and over the bass (the Inversion box).
#include "logic/naming.h"
#include "model/globals.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void NameEverySet(benchmark::State& state, Logic::NameKind kind) {
    Globals::SetDefaults();
    std::int64_t names = 0;
    for (auto _ : state) {
        for (unsigned m = 1; m < 4096; ++m) {
            const NoteSet set = NoteSet::FromMask(static_cast<std::uint16_t>(m << 1));
            for (int root = 1; root <= 12; ++root)
                benchmark::DoNotOptimize(Logic::ChordName(set, root, kind));
        }
        names += 4095 * 12;
    }
    state.SetItemsProcessed(names);
    // Seconds per name, shown by the reporter in its own unit.
    state.counters["per_name"] = benchmark::Counter(
        static_cast<double>(names), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_NameFromRoot(benchmark::State& state) {
    NameEverySet(state, Logic::NameKind::FromRoot);
}
void BM_NameOverBass(benchmark::State& state) {
    NameEverySet(state, Logic::NameKind::OverBass);
}
BENCHMARK(BM_NameFromRoot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameOverBass)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
