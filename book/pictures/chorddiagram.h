// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "book/pictures/diagram_painter.h"
#include "model/instrument.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// A chord box as chord books draw it: the strings upright, the
// highest-numbered (string 6 of the guitar, the G of the ukulele) on the
// left, the nut or the capo on top, a dot on each pressed string, one bar
// for a barre, x and o above strings not played and open.
namespace Book {

// One finger laid flat across neighbouring strings at one fret.
struct DiagramBarre {
    int fret = 0;       // counted as the diagram's frets are
    int lowstring = 0;  // the lowest-sounding string it covers (6 is the low E)
    int highstring = 0; // the highest-sounding one
    std::string label;  // written on the bar (a finger number), may be empty
    bool operator==(const DiagramBarre&) const = default;
};

// What one diagram shows. Strings are indexed 1..strings; element 0 is unused.
struct ChordDiagram {
    std::string name; // above the box, UTF-8
    int strings = 6;
    // -1 not played, 0 open, else the fret counted from the capo
    std::array<int, Instruments::kMaxStrings + 1> frets{};
    // written in each pressed string's dot, may be empty
    std::array<std::string, Instruments::kMaxStrings + 1> labels;
    std::vector<DiagramBarre> barres;
    // open notes under the strings; all empty: none drawn
    std::array<std::string, Instruments::kMaxStrings + 1> tuning;
    // the fret a string starts at (the banjo's fifth, 5): its line starts there
    std::array<int, Instruments::kMaxStrings + 1> firstfret{};
    int capo = 0;         // the fret of the capo, 0 for none
    bool capoline = true; // "capo N" written under the name when there is a capo
    // The labels are chord tones, drawn apart from finger numbers as chord
    // books print them: each a white dot ringed in ink, the root's ("R") a
    // black one, and no bar, a barre being a matter of fingers.
    bool tones = false;
    bool lefthanded = false; // mirrored: string 1 on the left
    bool operator==(const ChordDiagram&) const = default;
};

// Where the parts of a diagram lie, in the picture's user units.
struct DiagramLayout {
    int strings = 6;
    int firstfret = 1; // the fret of the first row
    int rows = 4;      // frets shown
    bool atnut = true; // the first row lies against the nut or the capo
    bool lefthanded = false;
    double width = 0, height = 0;
    double top = 0; // the line of the nut, the capo or the first fret wire

    double StringX(int string) const;
    // The line under row `row` (1..rows); row 0 is the top line.
    double WireY(int row) const;
    // The centre of a dot at fret (counted as the diagram's frets are).
    double DotY(int fret) const;
    // The centre of the x and o marks above the strings.
    double MarkY() const;
    double DotRadius() const;
};

DiagramLayout LayOut(const ChordDiagram& diagram);

// Paints the diagram laid out as l with its top left corner at (0, 0), in
// the units of l.
void DrawChordDiagram(DiagramPainter& painter, const ChordDiagram& diagram, const DiagramLayout& l);

// One diagram as a whole SVG document.
std::string ChordDiagramSvg(const ChordDiagram& diagram);

// One part of a sheet: diagrams under a title and a line below it (a capo
// note), either of which may be empty.
struct ChordSheetSection {
    std::string title;
    std::string subtitle;
    std::vector<ChordDiagram> diagrams;
    // The diagrams are fingerings of the chord the title names (not the
    // chords of a song titled so): a box named as the title goes unnamed.
    bool onechord = true;
};

// A sheet: each section's heading, then its diagrams in rows of up to
// `perrow`. As chord books print them, each box is titled once: in a section
// of one chord's fingerings a box named as the title carries no name of its
// own, and the capo is said
// once, in the heading ("Capo 3" when the section gives no line of its own
// and its boxes share a capo), not under every box. A section without
// diagrams says so.
std::string ChordSheetSvg(const std::vector<ChordSheetSection>& sections, int perrow = 6);

// A sheet of one section.
std::string ChordSheetSvg(const std::vector<ChordDiagram>& diagrams, std::string_view title,
                          std::string_view subtitle = {}, int perrow = 6);

} // namespace Book
