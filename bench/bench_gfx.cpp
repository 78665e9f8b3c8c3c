// SPDX-License-Identifier: GPL-3.0-or-later
// How long the drawing takes: a full repaint of the board, a scale over the
// neck, single dots, keys and text.
#include "bench/headless_main.h"
#include "canvas/canvas.h"
#include "gfx/gfx.h"
#include "model/globals.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

struct Drawing {
    Drawing() {
        Globals::SetDefaults();
        Gfx::canvas = &canvas;
        // Like the window: every change is handed on as a rectangle to show.
        canvas.onChanged = [this](const QRect& r) { area += r.width() * r.height(); };
    }
    ~Drawing() { Gfx::canvas = nullptr; }
    Canvas canvas;
    long long area = 0;
};

void BM_Repaint(benchmark::State& state) {
    Drawing d;
    for (auto _ : state) {
        Gfx::DrawFretboard();
        Gfx::DrawKeyboard();
        for (int s = 1; s <= 6; ++s) Gfx::WriteText(685, 23 * s + 12, "E");
        Gfx::WriteLabel(87, 358, "Basic Chords");
        Gfx::WriteChordBox("Cmaj7");
        Gfx::WriteInversionBox("Em/C");
        Gfx::WriteScaleBox("");
    }
    benchmark::DoNotOptimize(d.area);
}
BENCHMARK(BM_Repaint)->Unit(benchmark::kMicrosecond);

// What the scale display draws: 72 dots or erasures, then one block copy.
void BM_ScaleOverTheNeck(benchmark::State& state) {
    Drawing d;
    Gfx::DrawFretboard();
    for (auto _ : state) {
        for (int f = 1; f <= 12; ++f)
            for (int s = 1; s <= 6; ++s) ((f + s) % 2 ? Gfx::DrawDot : Gfx::EraseDot)(f, s);
        Gfx::CopyRect(354, 30, 677, 169, 30, 30, 353, 169);
    }
}
BENCHMARK(BM_ScaleOverTheNeck)->Unit(benchmark::kMicrosecond);

void BM_DrawAndEraseDot(benchmark::State& state) {
    Drawing d;
    Gfx::DrawFretboard();
    for (auto _ : state) {
        Gfx::DrawDot(5, 3);
        Gfx::EraseDot(5, 3);
    }
}
BENCHMARK(BM_DrawAndEraseDot)->Unit(benchmark::kMicrosecond);

void BM_LightAndUnlightKey(benchmark::State& state) {
    Drawing d;
    Gfx::DrawKeyboard();
    for (auto _ : state) {
        Gfx::LightKey(13);
        Gfx::UnlightKey(13);
    }
}
BENCHMARK(BM_LightAndUnlightKey)->Unit(benchmark::kMicrosecond);

void BM_NameBox(benchmark::State& state) {
    Drawing d;
    for (auto _ : state) Gfx::WriteChordBox("C#m7b5/G");
}
BENCHMARK(BM_NameBox)->Unit(benchmark::kMicrosecond);

} // namespace

SORVANTO_HEADLESS_BENCHMARK_MAIN()
