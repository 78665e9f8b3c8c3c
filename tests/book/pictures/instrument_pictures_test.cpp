// SPDX-License-Identifier: GPL-3.0-or-later
// Chord boxes and scale charts of the built-in instruments.
#include "book/pictures/chorddiagram.h"
#include "book/pictures/fingeringdiagram.h"
#include "book/pictures/scalechart.h"
#include "model/instrument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Instruments::Instrument;

Instrument Named(const std::string& name) {
    const auto* b = Instruments::FindBuiltIn(name);
    EXPECT_TRUE(b) << "no instrument " << name;
    return b ? b->instrument : Instruments::Guitar();
}

TEST(InstrumentPictures, ChordBoxHasAStringLineForEachString) {
    Book::FingeringView view;
    view.instrument = Named("ukulele");
    const auto d = Book::DiagramOfFingering(Logic::Fingering{0, 3, 0, 0, 0}, "C", view);
    EXPECT_EQ(d.strings, 4);
    EXPECT_FALSE(d.labels[1].empty()); // a finger on the A string
    EXPECT_EQ(d.tuning[4], "");        // the usual tuning is not written
    const std::string svg = Book::ChordDiagramSvg(d);
    // Four strings upright and five fret lines across: nine lines.
    std::size_t lines = 0;
    for (std::size_t at = svg.find("<line"); at != std::string::npos;
         at = svg.find("<line", at + 1))
        ++lines;
    EXPECT_EQ(lines, 9u);
    const Book::DiagramLayout l = Book::LayOut(d);
    EXPECT_LT(l.StringX(4), l.StringX(1)); // string 4, the G, on the left
    EXPECT_DOUBLE_EQ(l.width, 2 * l.StringX(4) + 3 * (l.StringX(1) - l.StringX(2)));
}

TEST(InstrumentPictures, BassScaleChartHasFourStrings) {
    Book::ScaleChart chart;
    chart.instrument = Named("bass");
    chart.root = 5; // E
    for (int n : {5, 8, 10, 12, 3}) chart.scale.add(n);
    chart.lastfret = 5;
    const std::string svg = Book::ScaleChartSvg(chart);
    // A dot for every note of E minor pentatonic on frets 0..5 of E A D G.
    int dots = 0;
    for (int s = 1; s <= 4; ++s)
        for (int f = 0; f <= 5; ++f)
            if (chart.scale.has(chart.instrument.NoteAt(s, f))) ++dots;
    std::size_t circles = 0;
    for (std::size_t at = svg.find("<circle"); at != std::string::npos;
         at = svg.find("<circle", at + 1))
        ++circles;
    // The dots and the inlays at frets 3 and 5.
    EXPECT_EQ(circles, static_cast<std::size_t>(dots) + 2);
    EXPECT_EQ(Book::LayOut(chart).strings, 4);
}

TEST(InstrumentPictures, BanjoChartStartsTheFifthStringAtFretFive) {
    Book::ScaleChart chart;
    chart.instrument = Named("banjo");
    chart.root = 8;
    for (int n : {8, 10, 12, 1, 3, 5, 7}) chart.scale.add(n);
    chart.lastfret = 7;
    const std::string svg = Book::ScaleChartSvg(chart);
    const Book::ScaleChartLayout l = Book::LayOut(chart);
    // The fifth string's line begins at the wire of fret 5.
    char start[64];
    std::snprintf(start, sizeof start, "x1=\"%g\" y1=\"%g\"", l.WireX(5), l.StringY(5));
    EXPECT_NE(svg.find(start), std::string::npos) << start;
    // No dot on it between the nut and fret 6 but the open string.
    for (int f = 1; f <= 5; ++f) {
        char dot[64];
        std::snprintf(dot, sizeof dot, "cx=\"%g\" cy=\"%g\"", l.DotX(f), l.StringY(5));
        EXPECT_EQ(svg.find(dot), std::string::npos) << f;
    }
}

} // namespace
