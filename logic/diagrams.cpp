// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/diagrams.h"

#include "logic/diagramtext.h"
#include "logic/entry.h"
#include "logic/glue.h"
#include "logic/search.h"
#include "model/globals.h"
#include "model/notes.h"
#include "model/selection.h"

#include <algorithm>

namespace Logic {
namespace {

constexpr int kBandLines = 6;
// Bands start this far apart: six lines and two empty ones between.
constexpr int kBandStep = 8;
// A band takes diagrams until its title line is longer than this.
constexpr int kBandWidth = 65;
constexpr int kTitleWidth = 10;
// Two columns of label, then the six strings.
constexpr int kStringColumns = 8;

// Every text output first shows the window (clearing it when it was hidden)
// and hands the focus back to the main window.
void Opening() {
    Glue().ShowDiagramWindow();
    Glue().ReturnKeyboardFocus();
}

// Lists and charts go below the last band: 8 lines below its title line.
void LeaveBand() {
    if (diagramsText.Count() > Globals::diagline) {
        Globals::diagline += kBandStep;
        diagramsText.Append("");
        diagramsText.Append("");
    }
}

void InsertLine(const std::string& text) {
    diagramsText.Insert(Globals::diagline, text);
    ++Globals::diagline;
}

} // namespace

std::string TitleField(const std::string& name) {
    int length = static_cast<int>(name.size());
    int lead = 4;
    if (length > 2) lead -= (length - 2 + 1) / 2;
    std::string field(static_cast<std::size_t>(std::max(lead, 0)), ' ');
    field += name + " ";
    if (field.size() < kTitleWidth) field.resize(kTitleWidth, ' ');
    return field;
}

int DiagramStartFret(const std::array<int, 7>& frets) {
    int lowest = Globals::kFrets;
    int highest = 0;
    bool open = false;
    for (int s = 1; s <= Globals::kStrings; ++s) {
        int f = frets[static_cast<std::size_t>(s)];
        if (f >= 1) lowest = std::min(lowest, f);
        highest = std::max(highest, f);
        if (f == 0) open = true;
    }
    // Open strings and nothing above fret 4: the diagram starts at the nut.
    return open && highest <= 4 ? 1 : lowest;
}

std::string StartLabel(int start) {
    if (start <= 1) return "  ";
    if (start <= 9) return std::to_string(start) + " ";
    return std::to_string(start);
}

std::array<std::string, 6> ChordDiagramPieces(const std::array<int, 7>& frets,
                                              const std::string& name) {
    std::array<std::string, 6> pieces;
    pieces[0] = TitleField(name);
    const std::string tail(pieces[0].size() - kStringColumns, ' ');

    // String 6, the lowest, stands on the left.
    pieces[1] = "  ";
    for (int s = Globals::kStrings; s >= 1; --s)
        pieces[1] += frets[static_cast<std::size_t>(s)] == -1 ? 'x' : ' ';
    pieces[1] += tail;

    const int start = DiagramStartFret(frets);
    for (int row = 0; row < 4; ++row) {
        std::string& line = pieces[static_cast<std::size_t>(2 + row)];
        line = row == 0 ? StartLabel(start) : "  ";
        for (int s = Globals::kStrings; s >= 1; --s)
            line += frets[static_cast<std::size_t>(s)] == start + row ? 'O' : '|';
        line += tail;
    }
    return pieces;
}

void AddDiagramToBand(const std::array<std::string, 6>& pieces) {
    using Globals::diagline;
    if (static_cast<int>(diagramsText.LineView(diagline).size()) > kBandWidth) {
        diagline += kBandStep;
        diagramsText.Append("");
        diagramsText.Append("");
    }
    for (int i = 0; i < kBandLines; ++i)
        diagramsText.AddToLine(diagline + i, pieces[static_cast<std::size_t>(i)]);
}

void AddChordDiagram() {
    Opening();
    ChordFromFrets();
    Globals::chordready = true;
    AddDiagramToBand(ChordDiagramPieces(Globals::fret, Globals::chordname));
}

void AddAllDiagrams() {
    ChordFromFrets();
    Globals::chordready = true;
    FindPositions(SearchStep::First);
    if (browse.poscount() == 0) return; // no fingering anywhere: nothing written, window not shown
    // Every fingering of every placement, as Up and Right show them in turn;
    // then the board is back on the first, where Right would come round to.
    const std::vector<ChordPlacement> found = browse.found;
    for (const ChordPlacement& placement : found)
        for (int i = 1; i <= static_cast<int>(placement.positions.size()); ++i) {
            ShowFoundPosition(placement, i);
            AddChordDiagram();
        }
    FindPositions(SearchStep::First);
}

std::vector<std::string> ScalesForChordLines(NoteSet notes) {
    using namespace Globals;
    std::vector<std::string> lines;
    for (int r = 1; r <= 12; ++r) {
        for (int k = 1; k <= scalecount; ++k) {
            NoteSet scale;
            for (int i = 1; i <= 12; ++i)
                scale.add(Notes::NoteOfInterval(
                    scales[static_cast<std::size_t>(k)].notes[static_cast<std::size_t>(i)], r));
            bool holds = true;
            for (int n = 1; n <= 12; ++n)
                if (notes.has(n) && !scale.has(n)) holds = false;
            if (holds)
                lines.push_back(notename[static_cast<std::size_t>(r)] + " " +
                                scales[static_cast<std::size_t>(k)].name);
        }
    }
    return lines;
}

void AddScalesForChord() {
    Opening();
    LeaveBand();
    for (const auto& line : ScalesForChordLines(Globals::chordset)) InsertLine(line);
    diagramsText.Append("");
    diagramsText.Append("");
    Globals::diagline += 2;
}

std::string ScaleChartTitle() {
    using namespace Globals;
    std::string title = "  " + notename[static_cast<std::size_t>(root)];
    if (userscale) return title + " user";
    // Item i of the Basic Scales list shows scales[i + 1]; an empty list has no name to give.
    const int k = scaleitem + 1;
    if (k >= 1 && k <= scalecount) title += " " + scales[static_cast<std::size_t>(k)].name;
    return title;
}

std::vector<std::string> ScaleChartLines(const std::string& title,
                                         const std::array<int, 7>& opennotes, NoteSet scale) {
    using Globals::notename;
    std::vector<std::string> lines{title, ""};
    std::string header = "  ";
    for (int f = 0; f <= Globals::kFrets; ++f) {
        std::string cell = std::to_string(f);
        cell.resize(3, ' ');
        header += cell;
    }
    lines.push_back(header);
    lines.push_back("");
    for (int s = 1; s <= Globals::kStrings; ++s) {
        std::string line = "  ";
        for (int f = 0; f <= Globals::kFrets; ++f) {
            const int n = Notes::NoteAtFret(opennotes[static_cast<std::size_t>(s)], f);
            const std::string& name = notename[static_cast<std::size_t>(n)];
            if (!scale.has(n))
                line += "  |";
            else if (name.size() == 1)
                line += name + " |";
            else
                line += name + "|";
        }
        lines.push_back(line);
    }
    return lines;
}

void AddScaleChart() {
    Opening();
    LeaveBand();
    for (const auto& line : ScaleChartLines(ScaleChartTitle(), Globals::tuning, Globals::scaleset))
        InsertLine(line);
    InsertLine("");
    InsertLine("");
}

} // namespace Logic
