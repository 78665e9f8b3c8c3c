// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/chord_sheet_svg.h"

#include "book/chordpro_define.h"
#include "model/globals.h"

#include <algorithm>

namespace Book {
namespace {

constexpr int kPerRow = 6;
constexpr int kCellWidth = 100, kCellHeight = 130;
constexpr int kMargin = 20;
constexpr int kStringGap = 12, kFretGap = 18;
constexpr int kGridLeft = 20, kGridTop = 44; // within a cell

std::string Num(int n) {
    return std::to_string(n);
}

// One diagram with its top left corner at x, y: the name over six strings and
// four fret rows, x and o over unplayed and open strings, the first fret's
// number beside a diagram that starts above the nut.
std::string Diagram(const SheetChord& chord, int x, int y) {
    const int base = DefineBaseFret(chord.frets);
    const int left = x + kGridLeft, top = y + kGridTop;
    const int width = (Globals::kStrings - 1) * kStringGap, height = kDefineFretRows * kFretGap;
    std::string s = "  <g class=\"chord\">\n";
    s += "    <text x=\"" + Num(left + width / 2) + "\" y=\"" + Num(y + 22) + "\" class=\"name\">" +
         XmlEscape(chord.name) + "</text>\n";
    for (int i = 0; i < Globals::kStrings; ++i) {
        const int sx = left + i * kStringGap;
        s += "    <line x1=\"" + Num(sx) + "\" y1=\"" + Num(top) + "\" x2=\"" + Num(sx) +
             "\" y2=\"" + Num(top + height) + "\"/>\n";
    }
    for (int r = 0; r <= kDefineFretRows; ++r) {
        const int fy = top + r * kFretGap;
        s += "    <line x1=\"" + Num(left) + "\" y1=\"" + Num(fy) + "\" x2=\"" + Num(left + width) +
             "\" y2=\"" + Num(fy) + "\"" + (r == 0 && base == 1 ? " class=\"nut\"" : "") + "/>\n";
    }
    if (base > 1)
        s += "    <text x=\"" + Num(left - 6) + "\" y=\"" + Num(top + kFretGap / 2 + 4) +
             "\" class=\"fret\">" + Num(base) + "</text>\n";
    for (int i = 0; i < Globals::kStrings; ++i) {
        const int f = chord.frets[static_cast<std::size_t>(Globals::kStrings - i)];
        const int sx = left + i * kStringGap;
        if (f <= 0) {
            s += "    <text x=\"" + Num(sx) + "\" y=\"" + Num(top - 5) + "\" class=\"mark\">" +
                 (f < 0 ? "x" : "o") + "</text>\n";
        } else {
            const int row = f - base;
            s += "    <circle cx=\"" + Num(sx) + "\" cy=\"" +
                 Num(top + row * kFretGap + kFretGap / 2) + "\" r=\"5\"/>\n";
        }
    }
    return s + "  </g>\n";
}

} // namespace

std::string XmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string ChordSheetSvg(const std::string& title, int capo,
                          const std::vector<SheetChord>& chords) {
    const int head = (title.empty() ? 0 : 40) + (capo > 0 ? 20 : 0);
    const int rows = std::max<int>(1, (static_cast<int>(chords.size()) + kPerRow - 1) / kPerRow);
    const int width = 2 * kMargin + kPerRow * kCellWidth;
    const int height = 2 * kMargin + head + rows * kCellHeight;
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(width) + "\" height=\"" +
         Num(height) + "\" viewBox=\"0 0 " + Num(width) + " " + Num(height) + "\">\n";
    s += "  <title>" + XmlEscape(title.empty() ? std::string("Chords") : title) + "</title>\n";
    s += "  <style>\n"
         "    line { stroke: #000; stroke-width: 1 }\n"
         "    line.nut { stroke-width: 4 }\n"
         "    circle { fill: #000 }\n"
         "    text { font-family: sans-serif; fill: #000; text-anchor: middle }\n"
         "    text.heading { font-size: 24px; font-weight: bold }\n"
         "    text.capo { font-size: 14px }\n"
         "    text.name { font-size: 16px; font-weight: bold }\n"
         "    text.mark { font-size: 11px }\n"
         "    text.fret { font-size: 11px; text-anchor: end }\n"
         "  </style>\n";
    s += "  <rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
    int y = kMargin;
    if (!title.empty()) {
        s += "  <text x=\"" + Num(width / 2) + "\" y=\"" + Num(y + 26) + "\" class=\"heading\">" +
             XmlEscape(title) + "</text>\n";
        y += 40;
    }
    if (capo > 0) {
        s += "  <text x=\"" + Num(width / 2) + "\" y=\"" + Num(y + 14) + "\" class=\"capo\">Capo " +
             Num(capo) + "</text>\n";
        y += 20;
    }
    for (std::size_t i = 0; i < chords.size(); ++i) {
        const int col = static_cast<int>(i) % kPerRow, row = static_cast<int>(i) / kPerRow;
        s += Diagram(chords[i], kMargin + col * kCellWidth, y + row * kCellHeight);
    }
    return s + "</svg>\n";
}

} // namespace Book
