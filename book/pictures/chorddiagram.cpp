// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/pictures/chorddiagram.h"

#include "book/pictures/svg.h"

#include <algorithm>

namespace Book {
namespace {

// Turns chord boxes into SVG, one to a picture or many on a sheet. LayOut first fixes every
// position from the diagram, then DrawChordDiagram paints with that layout through the painter
// interface, so the picture's size is known before anything is drawn. Later shapes cover earlier
// ones, which is why the paper comes first and the dots come after the wires. For a sheet, Place
// edits copies of the diagrams and lays them out, and each box is then drawn from its own origin
// inside a shifted group.
constexpr int kLeastRows = 4;
constexpr double kStringGap = 20;
constexpr double kFretGap = 26;
constexpr double kSide = 36;        // room beside the box for the start fret
constexpr double kFretLabelGap = 6; // from the box to its start fret label
constexpr double kNameHeight = 30;
constexpr double kCapoLineHeight = 14;
constexpr double kMarksHeight = 22;
constexpr double kTuningHeight = 20;
constexpr double kBottom = 10;
constexpr double kDotRadius = 8.5;
constexpr double kNameSize = 18;
constexpr double kLabelSize = 11;

constexpr const char* kInk = "#000";
constexpr const char* kPaper = "#fff";
constexpr const char* kWire = "#444";
constexpr const char* kCapo = "#7a7a7a";

// Skips element 0, as strings count from 1. LayOut reserves the tuning's height by this same test
// that DrawTuning draws by, so the two must go on sharing it.
bool HasTuning(const ChordDiagram& d) {
    return std::any_of(d.tuning.begin() + 1, d.tuning.end(),
                       [](const std::string& t) { return !t.empty(); });
}

// Counts the bytes that do not continue a UTF-8 sequence (10xxxxxx): "B♭" is four bytes but counts
// as 2.
std::size_t CodePoints(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// A long name shrinks to fit over the box rather than run past the picture.
double NameSize(std::string_view name, double width) {
    // Takes a character as 0.62 of the text size wide and keeps 4 units free at each side. On a
    // six-string box, 172 wide, 14 characters still get the full 18, while 15 get 164 / 9.3, about
    // 17.6. Counting at least one character keeps an empty name from dividing by zero.
    const double fits =
        (width - 8) / (0.62 * static_cast<double>(std::max<std::size_t>(CodePoints(name), 1)));
    return std::min(kNameSize, fits);
}

// A dot's text shrinks with its length so that "F#" or "b13" stays inside.
double DotLabelSize(std::string_view label) {
    const std::size_t n = CodePoints(label);
    return n <= 1 ? kLabelSize : n == 2 ? 9 : 7.5;
}

void DrawMarks(DiagramPainter& doc, const ChordDiagram& d, const DiagramLayout& l) {
    const double y = l.MarkY(), r = 4.5;
    const Pen pen{kInk, 1.6};
    for (int s = 1; s <= l.strings; ++s) {
        const double x = l.StringX(s);
        // A pressed string gets no mark here; its dot comes from DrawFingers.
        if (d.frets[static_cast<std::size_t>(s)] == 0) {
            doc.Circle(x, y, r, "none", pen);
        } else if (d.frets[static_cast<std::size_t>(s)] < 0) {
            doc.Line(x - r, y - r, x + r, y + r, pen);
            doc.Line(x - r, y + r, x + r, y - r, pen);
        }
    }
}

void DrawGrid(DiagramPainter& doc, const ChordDiagram& d, const DiagramLayout& l) {
    // Mirroring swaps which outer string lies left, so the edges are taken by position and not by
    // string number.
    const double left = std::min(l.StringX(l.strings), l.StringX(1));
    const double right = std::max(l.StringX(l.strings), l.StringX(1));
    const double bottom = l.WireY(l.rows);
    for (int s = 1; s <= l.strings; ++s) {
        // A short string starts at its own fret's wire.
        const int start = d.firstfret[static_cast<std::size_t>(s)];
        // With start 5 and the box beginning at fret 5, the line starts at row 1, the wire under
        // that fret. If the box begins at fret 7, the result is -1 and is clamped to 0: the string
        // runs the full height. A start of 0 also means full height.
        const int row = start > 0 ? std::clamp(start - l.firstfret + 1, 0, l.rows) : 0;
        doc.Line(l.StringX(s), l.WireY(row), l.StringX(s), bottom, {kWire, 1.2});
    }
    for (int row = 0; row <= l.rows; ++row)
        doc.Line(left, l.WireY(row), right, l.WireY(row), {kWire, 1.2});
    if (l.atnut && d.capo > 0) {
        // The capo clamps every string and stands out past the outer ones.
        doc.Rect(left - 7, l.top - 8, right - left + 14, 9, kCapo, {}, 3);
    } else if (l.atnut) {
        // Reaches 0.6 past the outer strings and below the top line, half the 1.2 wire width, so
        // that the nut covers the wires' edges.
        doc.Rect(left - 0.6, l.top - 6, right - left + 1.2, 6.6, kInk);
    } else {
        // Close to the box, so that "10fr" keeps inside the picture on
        // either side.
        const double y = l.DotY(l.firstfret) + 4;
        // The label stands beside the highest-numbered string, which mirroring moves to the right.
        if (l.lefthanded)
            doc.Text(right + kFretLabelGap, y, std::to_string(l.firstfret) + "fr", 12,
                     TextAnchor::Start);
        else
            doc.Text(left - kFretLabelGap, y, std::to_string(l.firstfret) + "fr", 12,
                     TextAnchor::End);
    }
}

// String numbers fall as the pitch rises, so lowstring is the larger number. The fret must match
// too: in 133211 with a barre at fret 1, strings 6, 2 and 1 are under it, but string 5 at fret 3
// needs a dot of its own.
bool UnderBarre(const ChordDiagram& d, int s) {
    const int f = d.frets[static_cast<std::size_t>(s)];
    return std::any_of(d.barres.begin(), d.barres.end(), [&](const DiagramBarre& b) {
        return b.fret == f && s <= b.lowstring && s >= b.highstring;
    });
}

void DrawTones(DiagramPainter& doc, const ChordDiagram& d, const DiagramLayout& l) {
    for (int s = 1; s <= l.strings; ++s) {
        const int f = d.frets[static_cast<std::size_t>(s)];
        if (f <= 0) continue;
        const double x = l.StringX(s), y = l.DotY(f);
        const std::string& label = d.labels[static_cast<std::size_t>(s)];
        const bool root = label == "R";
        // The radius gives up half the pen's width, so the ring's outer edge lies at kDotRadius,
        // as large as a finger dot.
        doc.Circle(x, y, kDotRadius - 0.8, root ? kInk : kPaper, {kInk, 1.6});
        doc.CentredText(x, y, label, DotLabelSize(label), root ? kPaper : kInk, root);
    }
}

void DrawFingers(DiagramPainter& doc, const ChordDiagram& d, const DiagramLayout& l) {
    if (d.tones) return DrawTones(doc, d, l);
    // Bars go down before the strings' labels, which would otherwise be hidden beneath them.
    for (const auto& b : d.barres) {
        const double x1 = std::min(l.StringX(b.lowstring), l.StringX(b.highstring));
        const double x2 = std::max(l.StringX(b.lowstring), l.StringX(b.highstring));
        const double y = l.DotY(b.fret);
        // Runs one dot radius past the outer strings and rounds its corners by the same radius, so
        // each end looks like half a dot.
        doc.Rect(x1 - kDotRadius, y - kDotRadius, x2 - x1 + 2 * kDotRadius, 2 * kDotRadius, kInk,
                 {}, kDotRadius);
        doc.CentredText((x1 + x2) / 2, y, b.label, DotLabelSize(b.label), kPaper, true);
    }
    for (int s = 1; s <= l.strings; ++s) {
        const int f = d.frets[static_cast<std::size_t>(s)];
        if (f <= 0) continue;
        const double x = l.StringX(s), y = l.DotY(f);
        // A string under a bar gets no dot, but its label is still written, on the bar. A numbered
        // bar therefore needs those labels empty, as DiagramOfFingering leaves them.
        if (!UnderBarre(d, s)) doc.Circle(x, y, kDotRadius, kInk);
        const std::string& label = d.labels[static_cast<std::size_t>(s)];
        doc.CentredText(x, y, label, DotLabelSize(label), kPaper, true);
    }
}

void DrawTuning(DiagramPainter& doc, const ChordDiagram& d, const DiagramLayout& l) {
    if (!HasTuning(d)) return;
    const double y = l.WireY(l.rows) + 15;
    for (int s = 1; s <= l.strings; ++s)
        doc.Text(l.StringX(s), y, d.tuning[static_cast<std::size_t>(s)], kLabelSize,
                 TextAnchor::Middle);
}

} // namespace

// l must come from LayOut for this same d: the capo line and the tuning are drawn on conditions
// that LayOut used to make room for them.
void DrawChordDiagram(DiagramPainter& doc, const ChordDiagram& d, const DiagramLayout& l) {
    doc.Text(l.width / 2, 22, d.name, NameSize(d.name, l.width), TextAnchor::Middle, kInk, true);
    if (d.capo > 0 && d.capoline)
        doc.Text(l.width / 2, kNameHeight + 8, "capo " + std::to_string(d.capo), kLabelSize,
                 TextAnchor::Middle);
    DrawMarks(doc, d, l);
    DrawGrid(doc, d, l);
    DrawFingers(doc, d, l);
    DrawTuning(doc, d, l);
}

double DiagramLayout::StringX(int string) const {
    // On six strings, string 6 is column 0 at x 36 and string 1 is column 5 at x 136; left-handed,
    // the two change places.
    const int column = lefthanded ? string - 1 : strings - string;
    return kSide + column * kStringGap;
}

double DiagramLayout::WireY(int row) const {
    return top + row * kFretGap;
}

double DiagramLayout::DotY(int fret) const {
    // Halfway between two wires: fret 3 in a box starting at fret 1 lies 2.5 gaps below the top
    // line.
    return WireY(fret - firstfret) + kFretGap / 2;
}

double DiagramLayout::MarkY() const {
    // The extra 3 units at the nut keep the marks clear of the capo bar: a circle then ends 8.7
    // above the top line, and the bar begins 8 above it.
    return top - kMarksHeight / 2 - (atnut ? 3 : 0);
}

double DiagramLayout::DotRadius() const {
    return kDotRadius;
}

DiagramLayout LayOut(const ChordDiagram& d) {
    DiagramLayout l;
    // Keeps every later string index inside the diagram's arrays.
    l.strings = std::clamp(d.strings, 1, Instruments::kMaxStrings);
    int lowest = 0, highest = 0;
    bool open = false;
    for (int s = 1; s <= l.strings; ++s) {
        const int f = d.frets[static_cast<std::size_t>(s)];
        if (f == 0) open = true;
        if (f <= 0) continue;
        // 0 stands for no pressed string yet, so the first one sets the value.
        lowest = lowest == 0 ? f : std::min(lowest, f);
        highest = std::max(highest, f);
    }
    // A shape near the nut is drawn from it; open strings keep the nut in
    // view one fret longer.
    l.atnut = highest <= kLeastRows || (open && highest <= kLeastRows + 1);
    l.firstfret = l.atnut ? 1 : lowest;
    // Frets 3 to 5 without an open string start at fret 3 and show 4 rows; with an open string the
    // box starts at the nut and shows 5.
    l.rows = std::max(kLeastRows, highest - l.firstfret + 1);
    l.lefthanded = d.lefthanded;
    l.width = 2 * kSide + (l.strings - 1) * kStringGap;
    l.top = kNameHeight + (d.capo > 0 && d.capoline ? kCapoLineHeight : 0) + kMarksHeight;
    l.height = l.WireY(l.rows) + (HasTuning(d) ? kTuningHeight : 0) + kBottom;
    return l;
}

std::string ChordDiagramSvg(const ChordDiagram& diagram) {
    const DiagramLayout l = LayOut(diagram);
    Svg::Document doc(l.width, l.height, diagram.name);
    doc.Rect(0, 0, l.width, l.height, kPaper);
    DrawChordDiagram(doc, diagram, l);
    return doc.Finish();
}

namespace {

// A section as the sheet draws it: the boxes titled once, the capo in the
// heading, and where each part lies from the section's top.
struct PlacedSection {
    std::string title, subtitle;
    std::vector<ChordDiagram> diagrams;
    std::vector<DiagramLayout> layouts;
    double heading = 0;
    std::vector<double> rowtops; // from the section's top; the last is its bottom
};

PlacedSection Place(const ChordSheetSection& s, std::size_t columns) {
    PlacedSection p{s.title, s.subtitle, s.diagrams, {}, 0, {}};
    const bool sharedcapo =
        !p.diagrams.empty() &&
        std::all_of(p.diagrams.begin(), p.diagrams.end(), [&](const ChordDiagram& d) {
            return d.capo > 0 && d.capo == p.diagrams.front().capo;
        });
    if (p.subtitle.empty() && sharedcapo)
        p.subtitle = "Capo " + std::to_string(p.diagrams.front().capo);
    // Name and capo line must be changed before LayOut, since the capo line would add 14 units to
    // the top.
    for (auto& d : p.diagrams) {
        if (s.onechord && !p.title.empty() && d.name == p.title) d.name.clear();
        d.capoline = false;
        p.layouts.push_back(LayOut(d));
    }
    p.heading = (p.title.empty() ? 8 : 40) + (p.subtitle.empty() ? 0 : 18);
    // Each row as tall as its tallest diagram.
    p.rowtops.push_back(p.heading);
    // Seven diagrams in 3 columns make three rows, hence four entries in rowtops. The last row may
    // be part empty.
    for (std::size_t first = 0; first < p.layouts.size(); first += columns) {
        double tallest = 0;
        for (std::size_t i = first; i < std::min(first + columns, p.layouts.size()); ++i)
            tallest = std::max(tallest, p.layouts[i].height);
        p.rowtops.push_back(p.rowtops.back() + tallest);
    }
    if (p.diagrams.empty()) p.rowtops.back() += 30;
    return p;
}

} // namespace

std::string ChordSheetSvg(const std::vector<ChordSheetSection>& sections, int perrow) {
    perrow = std::max(perrow, 1);
    std::size_t most = 0;
    for (const auto& s : sections) most = std::max(most, s.diagrams.size());
    // Every cell as wide as the widest box: a sheet holds one instrument's.
    double cell = 2 * kSide + 5 * kStringGap;
    bool any = false;
    for (const auto& s : sections)
        for (const auto& d : s.diagrams) {
            // The first box replaces the default width, which serves only a sheet without
            // diagrams; four-string boxes thus get cells of 132, not 172.
            cell = any ? std::max(cell, LayOut(d).width) : LayOut(d).width;
            any = true;
        }
    const std::size_t columns = std::clamp<std::size_t>(most, 2, static_cast<std::size_t>(perrow));
    const double width = static_cast<double>(columns) * cell;

    std::vector<PlacedSection> placed;
    // tops[k] is where section k begins; the extra last entry is the bottom of them all.
    std::vector<double> tops{0};
    for (const auto& s : sections) {
        placed.push_back(Place(s, columns));
        tops.push_back(tops.back() + placed.back().rowtops.back());
    }
    const double height = tops.back() + kBottom;
    const std::string title = sections.empty() ? std::string() : sections.front().title;

    Svg::Document doc(width, height, title.empty() ? std::string_view("Chords") : title);
    doc.Rect(0, 0, width, height, kPaper);
    // Runs on across sections, so that no two groups share an id.
    std::size_t number = 0;
    for (std::size_t k = 0; k < placed.size(); ++k) {
        const PlacedSection& p = placed[k];
        const double top = tops[k];
        doc.Text(width / 2, top + 28, p.title, std::min(20.0, NameSize(p.title, width)),
                 Svg::Anchor::Middle, kInk, true);
        doc.Text(width / 2, top + p.heading - 8, p.subtitle, 13, Svg::Anchor::Middle);
        if (p.diagrams.empty())
            doc.Text(width / 2, top + p.heading + 18, "No fingering found", 13,
                     Svg::Anchor::Middle);
        for (std::size_t i = 0; i < p.diagrams.size(); ++i) {
            // With 3 columns, diagram 4 goes to column 1 of row 1, both counted from 0.
            doc.BeginGroup(static_cast<double>(i % columns) * cell, top + p.rowtops[i / columns],
                           "diagram-" + std::to_string(++number));
            DrawChordDiagram(doc, p.diagrams[i], p.layouts[i]);
            doc.EndGroup();
        }
    }
    return doc.Finish();
}

std::string ChordSheetSvg(const std::vector<ChordDiagram>& diagrams, std::string_view title,
                          std::string_view subtitle, int perrow) {
    return ChordSheetSvg(
        {ChordSheetSection{std::string(title), std::string(subtitle), diagrams, true}}, perrow);
}

} // namespace Book
