// SPDX-License-Identifier: GPL-3.0-or-later
// ChordPro defines of the built-in instruments: one fret a string.
#include "book/songs/chordpro_define.h"
#include "book/songs/song_chords.h"
#include "book/symbols/symbol.h"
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

// The expectation records an unknown name without stopping, and the guitar stands in so that a
// null pointer is never followed.
Instrument Named(const std::string& name) {
    const auto* b = Instruments::FindBuiltIn(name);
    EXPECT_TRUE(b) << "no instrument " << name;
    return b ? b->instrument : Instruments::Guitar();
}

TEST(InstrumentDefines, HoldOneFretAString) {
    // Entry 0 is unused and string 1 is at fret 3. Defines are written from string 4 down to
    // string 1, so that 3 comes last.
    const Logic::Fingering c{0, 3, 0, 0, 0};
    EXPECT_EQ(Book::DefineValue("C", c, Book::DefineFingers::Without, 4),
              "C base-fret 1 frets 0 0 0 3");
    EXPECT_EQ(Book::DefineValue("C", c, Book::DefineFingers::With, 4),
              "C base-fret 1 frets 0 0 0 3 fingers 0 0 0 3");
    const auto read = Book::ReadDefineValue("C base-fret 1 frets 0 0 0 3", 4);
    ASSERT_TRUE(read && read->frets);
    // Only the four strings the instrument has are compared.
    for (int s = 1; s <= 4; ++s) EXPECT_EQ((*read->frets)[s], c[s]) << s;
    // Six frets read on a ukulele are no ukulele define.
    EXPECT_FALSE(Book::ReadDefineValue("C base-fret 1 frets x", 4)->frets);
    const auto song =
        Book::BestSongFingering(*Book::ReadChordSymbol("G").symbol, Named("ukulele"), 0);
    // This must stop the test when no shape is found, because the value is read right after.
    ASSERT_TRUE(song);
    EXPECT_EQ(Book::DefineValue("G", *song, Book::DefineFingers::Without, 4),
              "G base-fret 1 frets 0 2 3 2");
}

} // namespace
