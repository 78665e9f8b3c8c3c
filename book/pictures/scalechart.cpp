// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/pictures/scalechart.h"

#include "book/pictures/svg.h"
#include "model/notes.h"

#include <algorithm>

namespace Book {
namespace {

// Draws a scale on an instrument's neck and returns the picture as SVG text. LayOut first brings
// the chart's strings and frets into range and fixes the picture's size. The layout's methods then
// turn string and fret numbers into coordinates, mirroring x for a left-handed chart, which needs
// the width to be set already. ScaleChartSvg draws from those coordinates in painting order:
// background, strings, wires, inlays, and the dots last so that they cover the lines beneath them.
constexpr double kLeft = 30;       // room for the string names
constexpr double kOpenColumn = 34; // the open strings, left of the nut
constexpr double kFretWidth = 40;
constexpr double kRight = 14;
constexpr double kNeckTop = 44;
constexpr double kStringGap = 22;
constexpr double kDotRadius = 9;
constexpr double kLabelSize = 10;

constexpr const char* kInk = "#000";
constexpr const char* kPaper = "#fff";
constexpr const char* kWire = "#555";
constexpr const char* kInlay = "#9a9a9a";

// WireX and LayOut both ask this, so the origin of the frets and the picture's width count the
// open column alike.
bool ShowsOpenStrings(int firstfret) {
    return firstfret == 0;
}

} // namespace

bool IsMarkerFret(int fret) {
    // The pattern repeats each octave, so 15 is treated like 3 and 24 like 12. Fret 0 also leaves
    // remainder 0, hence the separate test for fret > 0.
    const int f = fret % 12;
    return fret > 0 && (f == 0 || f == 3 || f == 5 || f == 7 || f == 9);
}

double ScaleChartLayout::StringY(int string) const {
    return kNeckTop + (string - 1) * kStringGap;
}

double ScaleChartLayout::WireX(int fret) const {
    // Charts from fret 0 and from fret 1 both begin with the cell of fret 1; only the open column
    // differs. From 0 the nut lies at 30 + 34 = 64 and wire 1 at 104; from 5, wire 4 lies at 30
    // and wire 5 at 70.
    const int firstcell = std::max(firstfret, 1);
    const double origin = kLeft + (ShowsOpenStrings(firstfret) ? kOpenColumn : 0);
    return Mirror(origin + (fret - firstcell + 1) * kFretWidth);
}

double ScaleChartLayout::DotX(int fret) const {
    // Fret 0 has no cell between two wires, so its dot sits in the middle of the open column, at
    // 47 before mirroring.
    if (fret == 0) return Mirror(kLeft + kOpenColumn / 2);
    return (WireX(fret - 1) + WireX(fret)) / 2;
}

double ScaleChartLayout::MarkerY() const {
    return StringY(strings) + 20;
}

double ScaleChartLayout::DotRadius() const {
    return kDotRadius;
}

ScaleChartLayout LayOut(const ScaleChart& chart) {
    ScaleChartLayout l;
    // Keeps string numbers within stringnames, which has kMaxStrings + 1 entries and is indexed
    // from 1.
    l.strings = std::clamp(chart.instrument.strings, 1, Instruments::kMaxStrings);
    l.firstfret = std::max(chart.firstfret, 0);
    // Leaves at least one cell to draw: 0 to 0 becomes 0 to 1, and 7 to 3 becomes 7 to 7.
    l.lastfret = std::max(chart.lastfret, std::max(l.firstfret, 1));
    l.lefthanded = chart.lefthanded;
    const int cells = l.lastfret - std::max(l.firstfret, 1) + 1;
    // Frets 0 to 15 make 15 cells, so the width is 30 + 34 + 600 + 14 = 678.
    l.width =
        kLeft + (ShowsOpenStrings(l.firstfret) ? kOpenColumn : 0) + cells * kFretWidth + kRight;
    // MarkerY reads strings, so this has to follow the clamp above. The 28 leaves room for the
    // fret numbers, written 18 below the markers.
    l.height = l.MarkerY() + 28;
    return l;
}

std::string ScaleChartSvg(const ScaleChart& chart) {
    const ScaleChartLayout l = LayOut(chart);
    Svg::Document doc(l.width, l.height, chart.title);
    doc.Rect(0, 0, l.width, l.height, kPaper);
    doc.Text(l.width / 2, 24, chart.title, 16, Svg::Anchor::Middle, kInk, true);

    const int firstcell = std::max(l.firstfret, 1);
    const double neckstart = l.WireX(firstcell - 1), neckend = l.WireX(l.lastfret);
    const Instruments::Instrument& inst = chart.instrument;
    for (int s = 1; s <= l.strings; ++s) {
        const double y = l.StringY(s);
        // A short string starts at its own first fret's wire.
        const int start = inst.firstfret[static_cast<std::size_t>(s)];
        // A string starting below the charted range runs from the chart's edge. One starting
        // beyond it is held to the last wire, so its line has no length instead of leaving the
        // neck.
        const double from = start >= firstcell ? l.WireX(std::min(start, l.lastfret)) : neckstart;
        // Strings get thicker towards the bass, as on the instrument.
        doc.Line(from, y, neckend, y, {kWire, 0.8 + 0.2 * s});
        const double namex = l.lefthanded ? l.width - kLeft / 2 : kLeft / 2;
        doc.CentredText(namex, y, chart.stringnames[static_cast<std::size_t>(s)], 11, kInk);
    }
    // There is one wire more than there are cells, because the first cell needs a wire on both
    // sides.
    for (int w = firstcell - 1; w <= l.lastfret; ++w) {
        const bool nut = w == 0;
        const double x = l.WireX(w);
        // The nut is a bar 6 wide on the side away from the frets. Rect takes the left edge, which
        // is x - 6 normally and x itself when mirrored.
        if (nut)
            doc.Rect(std::min(x, x + (l.lefthanded ? 6 : -6)), l.StringY(1) - 2, 6,
                     l.StringY(l.strings) - l.StringY(1) + 4, kInk);
        else
            doc.Line(x, l.StringY(1), x, l.StringY(l.strings), {kWire, 1.2});
    }

    // The inlays under the neck, numbered, and the first fret's number.
    for (int f = firstcell; f <= l.lastfret; ++f) {
        const double x = l.DotX(f), y = l.MarkerY();
        // Tested before IsMarkerFret, which also accepts these frets and would give them a single
        // inlay.
        if (f % 12 == 0) {
            doc.Circle(x - 6, y, 3.5, kInlay);
            doc.Circle(x + 6, y, 3.5, kInlay);
        } else if (IsMarkerFret(f)) {
            doc.Circle(x, y, 3.5, kInlay);
        }
        // A chart that starts up the neck also numbers its first cell, so from fret 6 the numbers
        // begin 6, 7, 9. A first cell of 1 needs none, as the nut shows the place.
        if (IsMarkerFret(f) || (f == firstcell && f > 1))
            doc.Text(x, y + 18, std::to_string(f), 10, Svg::Anchor::Middle, "#333");
    }

    for (int s = 1; s <= l.strings; ++s) {
        // Starts at firstfret, not firstcell, so that fret 0 gives the open strings their dots.
        for (int f = l.firstfret; f <= l.lastfret; ++f) {
            if (!inst.HasFret(s, f)) continue;
            const int note = inst.NoteAt(s, f);
            if (!chart.scale.has(note)) continue;
            const bool root = note == chart.root;
            const double x = l.DotX(f), y = l.StringY(s);
            doc.Circle(x, y, kDotRadius, root ? kInk : kPaper, {kInk, 1.5});
            const std::string& label = chart.labels[static_cast<std::size_t>(note)];
            // Three characters (b13, Abb) take a smaller size to stay inside.
            doc.CentredText(x, y, label, label.size() > 2 ? 8 : kLabelSize, root ? kPaper : kInk,
                            true);
        }
    }
    return doc.Finish();
}

} // namespace Book
