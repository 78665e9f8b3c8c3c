// SPDX-License-Identifier: GPL-3.0-or-later
// ShowScale on a headless canvas: one whole redraw of the neck, the keyboard
// and the Scale box, as on every list step or key click in scale mode.
#include "bench/headless_main.h"
#include "canvas/canvas.h"
#include "gfx/gfx.h"
#include "logic/glue.h"
#include "logic/scale.h"
#include "model/globals.h"
#include "model/selection.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <initializer_list>

namespace {

void SetUpScales() {
    Globals::ClearAll();
    Globals::SetDefaults();
    Globals::mode = Globals::Mode::Scale;
    auto fill = [](int slot, const char* name, std::initializer_list<int> notes) {
        Globals::scales[slot].name = name;
        int j = 1;
        for (int n : notes) Globals::scales[slot].notes[j++] = n;
        while (j <= 12) Globals::scales[slot].notes[j++] = 1;
    };
    fill(0, "User scale", {1});
    fill(1, "Major", {1, 3, 5, 6, 8, 10, 12});
    fill(2, "Minor pent.", {1, 4, 6, 8, 11});
    fill(3, "Chromatic", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    Globals::scalecount = 3;
}

void BM_ShowScaleListed(benchmark::State& state) {
    Canvas canvas;
    Gfx::canvas = &canvas;
    SetUpScales();
    Globals::scaleitem = static_cast<int>(state.range(0));
    Gfx::DrawFretboard();
    Gfx::DrawKeyboard();
    int root = 1;
    for (auto _ : state) {
        Globals::root = root;
        root = root % 12 + 1;
        Logic::ShowScale();
    }
    Gfx::canvas = nullptr;
}
BENCHMARK(BM_ShowScaleListed)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A user scale: the same drawing plus the search through the listed scales.
void BM_ShowScaleUser(benchmark::State& state) {
    Canvas canvas;
    Gfx::canvas = &canvas;
    SetUpScales();
    Globals::userscale = true;
    Globals::scales[0] = Globals::scales[3]; // chromatic: matched by the last listed scale
    Gfx::DrawFretboard();
    Gfx::DrawKeyboard();
    for (auto _ : state) Logic::ShowScale();
    Gfx::canvas = nullptr;
}
BENCHMARK(BM_ShowScaleUser)->Unit(benchmark::kMicrosecond);

} // namespace

SORVANTO_HEADLESS_BENCHMARK_MAIN()
