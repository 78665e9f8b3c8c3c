// SPDX-License-Identifier: GPL-3.0-or-later
// The A key for the chord with the most fingerings in the shipped library:
// every diagram written into the text and shown by the Diagrams window.
#include "canvas/canvas.h"
#include "gfx/gfx.h"
#include "logic/diagrams.h"
#include "logic/diagramtext.h"
#include "logic/entry.h"
#include "logic/glue.h"
#include "logic/search.h"
#include "model/chordfile.h"
#include "model/globals.h"
#include "model/notes.h"
#include "ui/form2.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct Chord {
    int type = 1;
    int root = 1;
    int fingerings = 0;
};
Chord busiest;

void SetChord(const Chord& c) {
    Globals::chordset.clear();
    for (int k = 1; k <= 6; ++k)
        Globals::chordset.add(Notes::NoteOfInterval(Globals::chords[c.type].notes[k], c.root));
    Globals::root = c.root;
    Logic::ShowChordOnFretboard(); // as the Shift key leaves the board
}

// Every fingering of every placement, counted as the A key walks them.
int CountFingerings() {
    if (Logic::poscount == 0) return 0;
    const int s = Logic::bassstring, f = Logic::bassfret;
    int total = 0;
    for (int guard = 0; guard < 6 * 25 + 1; ++guard) {
        total += Logic::poscount;
        Logic::FindPositions(2);
        if (Logic::bassstring == s && Logic::bassfret == f) break;
    }
    return total;
}

void FindBusiestChord() {
    for (int type = 1; type <= Globals::chordcount; ++type)
        for (int root = 1; root <= 12; ++root) {
            Chord c{type, root, 0};
            SetChord(c);
            c.fingerings = CountFingerings();
            if (c.fingerings > busiest.fingerings) busiest = c;
        }
}

// The window shows the text; the glue shows the window as the program's does.
struct FormGlue : Logic::HeadlessGlue {
    TForm2* form = nullptr;
    void ShowDiagramWindow() override { form->show(); }
};

void AllDiagrams(benchmark::State& state, bool withwindow, bool filter) {
    Globals::filteron = filter;
    std::unique_ptr<TForm2> form;
    FormGlue glue;
    if (withwindow) {
        form = std::make_unique<TForm2>();
        glue.form = form.get();
        Logic::SetGlue(&glue);
        form->show();
    }
    int diagrams = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SetChord(busiest);
        Logic::ClearDiagrams();
        QApplication::processEvents();
        state.ResumeTiming();

        Logic::AddAllDiagrams();
        if (form) {
            QApplication::processEvents(); // the coalesced refresh of the memo
            form->Memo1->viewport()->repaint();
        }
        diagrams = 0;
        for (int line = 3; line < Logic::memo.Count(); line += 8)
            diagrams += static_cast<int>(Logic::memo.Line(line).size()) /
                        static_cast<int>(Logic::TitleField(Globals::chordname).size());
    }
    state.counters["diagrams"] = diagrams;
    state.counters["lines"] = Logic::memo.Count();
    Logic::SetGlue(nullptr);
    Globals::filteron = false;
}

void BM_AllDiagramsShown(benchmark::State& state) {
    AllDiagrams(state, true, false);
}
void BM_AllDiagramsShownFiltered(benchmark::State& state) {
    AllDiagrams(state, true, true);
}
void BM_AllDiagramsTextOnly(benchmark::State& state) {
    AllDiagrams(state, false, false);
}
// The same walk over the board, fingering by fingering, without writing any
// text: what the search and the drawing of the dots cost on their own.
void BM_WalkWithoutText(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        SetChord(busiest);
        state.ResumeTiming();
        Logic::ChordFromFrets();
        Globals::chordready = true;
        Logic::FindPositions(1);
        const int s = Logic::bassstring, f = Logic::bassfret;
        for (int guard = 0; guard < 6 * 25 + 1; ++guard) {
            const int n = Logic::poscount;
            for (int i = 0; i < n; ++i) {
                Logic::ChordFromFrets();
                Globals::chordready = true;
                Logic::NextPosition();
            }
            Logic::FindPositions(2);
            if (Logic::bassstring == s && Logic::bassfret == f) break;
        }
    }
}

// Showing a finished text of that size in the window: the refresh that
// follows the last change, and the repaint.
void BM_DisplayOnly(benchmark::State& state) {
    TForm2 form;
    form.show();
    SetChord(busiest);
    Logic::ClearDiagrams();
    Logic::AddAllDiagrams();
    for (auto _ : state) {
        form.SyncMemo();
        form.Memo1->viewport()->repaint();
    }
    state.counters["lines"] = Logic::memo.Count();
}

// The fastest of the repetitions: the machine's other load only ever adds time.
double Fastest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

BENCHMARK(BM_AllDiagramsShown)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_WalkWithoutText)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_AllDiagramsShownFiltered)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(BM_AllDiagramsTextOnly)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_DisplayOnly)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    Globals::ClearAll();
    if (auto err = Globals::LoadChordFile(SORVANTO_DATA_DIR "/chords.cfg")) {
        std::fprintf(stderr, "cannot load the shipped library: %s\n", err->c_str());
        return 1;
    }
    Globals::SetDefaults();
    Canvas canvas;
    Gfx::canvas = &canvas;
    FindBusiestChord();
    std::printf("Busiest chord: %s over %s, %d fingerings (of %d chord types)\n",
                Globals::chords[busiest.type].name.c_str(), Globals::notename[busiest.root].c_str(),
                busiest.fingerings, Globals::chordcount);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Gfx::canvas = nullptr;
    return 0;
}
