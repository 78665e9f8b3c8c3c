// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/instrument.h"
#include "model/noteset.h"

#include <array>
#include <string>

// A scale charted on the neck of an instrument: strings across (string 1 on
// top, as tablature reads), the nut on the left, a short string from its
// own first fret, every note of the scale as a dot on every
// string, the root's dots filled, markers under the neck at the inlaid frets.
namespace Book {

struct ScaleChart {
    std::string title;                  // above the neck, UTF-8
    Instruments::Instrument instrument; // its strings, their open notes, a short string
    std::array<std::string, Instruments::kMaxStrings + 1> stringnames; // beside the nut
    int root = 1;                                                      // 1..12
    NoteSet scale;                      // the notes charted, the root among them
    std::array<std::string, 13> labels; // written in the dots of each note 1..12, may be empty
    int firstfret = 0;                  // 0 charts the open strings left of the nut
    int lastfret = 15;
    bool lefthanded = false; // mirrored: the nut on the right
};

// The frets whose inlays guitars carry: 3, 5, 7, 9, 12 (doubled), 15, ...
bool IsMarkerFret(int fret);

// Where the parts of a chart lie, in the picture's user units.
struct ScaleChartLayout {
    int strings = 6;
    int firstfret = 0, lastfret = 15;
    bool lefthanded = false;
    double width = 0, height = 0;

    double StringY(int string) const;
    // The centre of a dot at fret (0: left of the nut).
    double DotX(int fret) const;
    // The wire closing fret `fret` (0 is the nut).
    double WireX(int fret) const;
    double MarkerY() const;
    double DotRadius() const;

  private:
    double Mirror(double x) const { return lefthanded ? width - x : x; }
};

ScaleChartLayout LayOut(const ScaleChart& chart);

std::string ScaleChartSvg(const ScaleChart& chart);

} // namespace Book
