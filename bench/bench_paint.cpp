// SPDX-License-Identifier: GPL-3.0-or-later
// A full repaint of the main window on a headless canvas, as the window does
// when it is first shown or restored: the board, the keyboard, the labels and
// the chord or the scale. It must stay far below one screen frame (16.7 ms).
#include "bench/headless_main.h"
#include "canvas/canvas.h"
#include "gfx/gfx.h"
#include "logic/paint.h"
#include "logic/search.h"
#include "model/chordfile.h"
#include "model/globals.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

// The shipped library, so the scale list and the chord names are real ones.
bool LoadShippedLibrary() {
    Globals::ClearAll();
    return !Globals::LoadChordFile(std::string(SORVANTO_DATA_DIR) + "/chords.cfg");
}

// The first paint also names C major and runs the fingering search.
void BM_FirstPaint(benchmark::State& state) {
    Canvas canvas;
    Gfx::canvas = &canvas;
    if (!LoadShippedLibrary()) state.SkipWithError("chords.cfg not found");
    for (auto _ : state) {
        Globals::SetDefaults();
        Logic::ResetSearch();
        Logic::PaintMainWindow();
    }
    Gfx::canvas = nullptr;
}
BENCHMARK(BM_FirstPaint)->Unit(benchmark::kMicrosecond);

// A later paint in chord mode: the chord of the dots on the board, redrawn.
void BM_ChordModeRepaint(benchmark::State& state) {
    Canvas canvas;
    Gfx::canvas = &canvas;
    if (!LoadShippedLibrary()) state.SkipWithError("chords.cfg not found");
    Globals::SetDefaults();
    Logic::PaintMainWindow();
    for (auto _ : state) Logic::PaintMainWindow();
    Gfx::canvas = nullptr;
}
BENCHMARK(BM_ChordModeRepaint)->Unit(benchmark::kMicrosecond);

// A paint in scale mode: every scale note over the neck and the keyboard.
void BM_ScaleModeRepaint(benchmark::State& state) {
    Canvas canvas;
    Gfx::canvas = &canvas;
    if (!LoadShippedLibrary()) state.SkipWithError("chords.cfg not found");
    Globals::SetDefaults();
    Logic::PaintMainWindow();
    Globals::mode = Globals::Mode::Scale;
    for (auto _ : state) Logic::PaintMainWindow();
    Gfx::canvas = nullptr;
}
BENCHMARK(BM_ScaleModeRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

SORVANTO_HEADLESS_BENCHMARK_MAIN()
