// SPDX-License-Identifier: GPL-3.0-or-later
// The A key for the chord with the most fingerings in the shipped library:
// every diagram written into the text and shown by the Diagrams window; the
// same press when a long session's text is already held, the memory such a
// session takes, and the command line's output of a large text.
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
#include "ui/diagrammemo.h"
#include "ui/form2.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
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
    if (Logic::browse.poscount() == 0) return 0;
    const int s = Logic::browse.bassstring, f = Logic::browse.bassfret;
    int total = 0;
    for (int guard = 0; guard < 6 * 25 + 1; ++guard) {
        total += Logic::browse.poscount();
        Logic::FindPositions(Logic::SearchStep::Next);
        if (Logic::browse.bassstring == s && Logic::browse.bassfret == f) break;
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
        for (int line = 3; line < Logic::diagramsText.Count(); line += 8)
            diagrams += static_cast<int>(Logic::diagramsText.Line(line).size()) /
                        static_cast<int>(Logic::TitleField(Globals::chordname).size());
    }
    state.counters["diagrams"] = diagrams;
    state.counters["lines"] = Logic::diagramsText.Count();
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
        Logic::FindPositions(Logic::SearchStep::First);
        const int s = Logic::browse.bassstring, f = Logic::browse.bassfret;
        for (int guard = 0; guard < 6 * 25 + 1; ++guard) {
            const int n = Logic::browse.poscount();
            for (int i = 0; i < n; ++i) {
                Logic::ChordFromFrets();
                Globals::chordready = true;
                Logic::NextPosition();
            }
            Logic::FindPositions(Logic::SearchStep::Next);
            if (Logic::browse.bassstring == s && Logic::browse.bassfret == f) break;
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
    state.counters["lines"] = Logic::diagramsText.Count();
}

// The resident memory of this process in bytes, 0 where the system does not tell.
double ResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb * 1024;
        }
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return 0;
}

constexpr double kMegabyte = 1024.0 * 1024.0;

// The Diagrams window shown as the program shows it, the text cleared and
// the busiest chord on the board.
struct ShownWindow {
    TForm2 form;
    FormGlue glue;
    ShownWindow() {
        glue.form = &form;
        Logic::SetGlue(&glue);
        form.show();
        QApplication::processEvents();
        SetChord(busiest);
        Logic::ClearDiagrams();
        QApplication::processEvents();
    }
    ~ShownWindow() { Logic::SetGlue(nullptr); }
    // A, and what the window thread then does before the user sees it.
    void PressA() {
        Logic::AddAllDiagrams();
        QApplication::processEvents(); // the coalesced refresh of the memo
        form.Memo1->viewport()->repaint();
    }
};

// Presses A until at least `lines` lines are held, as a long session leaves
// the text; then each timed press is undone (out of the timing) so that
// every press meets the same text.
void PressWithLinesHeld(benchmark::State& state, bool withwindow) {
    std::unique_ptr<ShownWindow> window;
    if (withwindow) window = std::make_unique<ShownWindow>();
    SetChord(busiest);
    Logic::ClearDiagrams();
    auto press = [&] {
        if (window)
            window->PressA();
        else
            Logic::AddAllDiagrams();
    };
    while (Logic::diagramsText.Count() < state.range(0)) press();
    QApplication::processEvents();

    // A press writes from the title line of the last band on.
    const int band = Globals::diagline;
    const int held = Logic::diagramsText.Count();
    std::vector<std::string> tail;
    for (int i = band; i < held; ++i) tail.push_back(Logic::diagramsText.Line(i));

    for (auto _ : state) {
        press();
        state.PauseTiming();
        state.counters["lines_per_press"] = Logic::diagramsText.Count() - held;
        while (Logic::diagramsText.Count() > band)
            Logic::diagramsText.Delete(Logic::diagramsText.Count() - 1);
        for (const auto& line : tail) Logic::diagramsText.Append(line);
        Globals::diagline = band;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["held"] = held;
    state.counters["rss_MB"] = ResidentBytes() / kMegabyte;
}

void BM_PressWithLinesHeld(benchmark::State& state) {
    PressWithLinesHeld(state, true);
}
// The same procedures without a window, as the command line runs them.
void BM_PressTextOnlyWithLinesHeld(benchmark::State& state) {
    PressWithLinesHeld(state, false);
}

// 100 presses of A in a window that was just shown: how much the resident
// memory grew, beside the size of the text as Save writes it and beside what
// a text document holding that text again would add. Registered
// first, so that no earlier benchmark has left freed memory to reuse.
void BM_MemoryOf100Presses(benchmark::State& state) {
    for (auto _ : state) {
        ShownWindow window;
        const double before = ResidentBytes();
        for (int press = 0; press < 100; ++press) window.PressA();
        const double grown = ResidentBytes() - before;
        const double text = static_cast<double>(Logic::diagramsText.SavedBytes().size());
        state.counters["rss_start_MB"] = before / kMegabyte;
        state.counters["rss_grown_MB"] = grown / kMegabyte;
        state.counters["text_MB"] = text / kMegabyte;
        state.counters["grown_per_text"] = grown / text;
        state.counters["lines"] = Logic::diagramsText.Count();

        // Beside it, what the same text costs once more in a text document
        // shown by a plain text view, as the window's memo once held it.
        const double beforeview = ResidentBytes();
        {
            QPlainTextEdit view;
            view.setReadOnly(true);
            view.setLineWrapMode(QPlainTextEdit::NoWrap);
            view.document()->setUndoRedoEnabled(false);
            view.resize(640, 480);
            view.show();
            view.setPlainText(window.form.Memo1->toPlainText());
            view.moveCursor(QTextCursor::End);
            QApplication::processEvents();
            view.viewport()->repaint();
            const double document = ResidentBytes() - beforeview;
            state.counters["document_MB"] = document / kMegabyte;
            state.counters["document_per_text"] = document / text;
        }
    }
}

// The command line's outputs of a text of state.range(0) lines in bands of
// diagrams: the bytes of --output and the UTF-8 text it prints. Time per
// line stays the same at any length when each is built in one pass.
void CommandLineOutput(benchmark::State& state, std::string (Logic::DiagramText::*output)() const) {
    SetChord(busiest);
    Logic::ClearDiagrams();
    const auto pieces = Logic::ChordDiagramPieces(Globals::fret, Globals::chordname);
    while (Logic::diagramsText.Count() < state.range(0)) Logic::AddDiagramToBand(pieces);
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string out = (Logic::diagramsText.*output)();
        size = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    const double lines = Logic::diagramsText.Count();
    state.counters["lines"] = lines;
    state.counters["MB"] = static_cast<double>(size) / kMegabyte;
    state.counters["per_line"] = benchmark::Counter(
        lines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SavedBytes(benchmark::State& state) {
    CommandLineOutput(state, &Logic::DiagramText::SavedBytes);
}
void BM_PrintedText(benchmark::State& state) {
    CommandLineOutput(state, &Logic::DiagramText::Utf8Text);
}

// The fastest of the repetitions: the machine's other load only ever adds time.
double Fastest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

BENCHMARK(BM_MemoryOf100Presses)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_AllDiagramsShown)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_WalkWithoutText)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_AllDiagramsShownFiltered)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(BM_AllDiagramsTextOnly)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_DisplayOnly)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_PressWithLinesHeld)
    ->Unit(benchmark::kMillisecond)
    ->ArgName("held")
    ->Arg(0)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(50000)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(BM_PressTextOnlyWithLinesHeld)
    ->Unit(benchmark::kMillisecond)
    ->ArgName("held")
    ->Arg(0)
    ->Arg(100000)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(BM_SavedBytes)->Unit(benchmark::kMillisecond)->ArgName("lines")->Arg(1000)->Arg(100000);
BENCHMARK(BM_PrintedText)->Unit(benchmark::kMillisecond)->ArgName("lines")->Arg(1000)->Arg(100000);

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
