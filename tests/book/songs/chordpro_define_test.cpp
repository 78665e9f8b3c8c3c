// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/songs/chordpro_define.h"

#include <gtest/gtest.h>

namespace {

using Logic::Fingering;

// Frets from string 6 to string 1, as a guitarist reads them.
Fingering Frets(int f6, int f5, int f4, int f3, int f2, int f1) {
    return {0, f1, f2, f3, f4, f5, f6};
}

TEST(ChordProDefine, CountsFretsFromTheBaseFret) {
    using Book::DefineFingers;
    EXPECT_EQ(Book::DefineValue("C", Frets(-1, 3, 2, 0, 1, 0), DefineFingers::Without),
              "C base-fret 1 frets x 3 2 0 1 0");
    EXPECT_EQ(Book::DefineValue("Bm", Frets(-1, 2, 4, 4, 3, 2), DefineFingers::Without),
              "Bm base-fret 2 frets x 1 3 3 2 1");
    EXPECT_EQ(Book::DefineValue("A/E", Frets(0, 0, 7, 6, 5, 0), DefineFingers::Without),
              "A/E base-fret 5 frets 0 0 3 2 1 0");
}

// The fingers a teacher writes, string 6 first: 0 for an open string, x for
// one not played, one number along a barre.
TEST(ChordProDefine, NamesTheFingerOfEachString) {
    using Book::DefineFingers;
    struct Case {
        const char* name;
        Fingering frets;
        const char* value;
    };
    for (const Case& c : {
             Case{"G", Frets(3, 2, 0, 0, 0, 3),
                  "G base-fret 1 frets 3 2 0 0 0 3 fingers 2 1 0 0 0 3"},
             Case{"Am", Frets(-1, 0, 2, 2, 1, 0),
                  "Am base-fret 1 frets x 0 2 2 1 0 fingers x 0 2 3 1 0"},
             Case{"F", Frets(1, 3, 3, 2, 1, 1),
                  "F base-fret 1 frets 1 3 3 2 1 1 fingers 1 3 4 2 1 1"},
             Case{"Bm", Frets(-1, 2, 4, 4, 3, 2),
                  "Bm base-fret 2 frets x 1 3 3 2 1 fingers x 1 3 4 2 1"},
             // Nothing pressed: no finger at all.
             Case{"Em11", Frets(0, 0, 0, 0, 0, 0),
                  "Em11 base-fret 1 frets 0 0 0 0 0 0 fingers 0 0 0 0 0 0"},
         })
        EXPECT_EQ(Book::DefineValue(c.name, c.frets, DefineFingers::With), c.value) << c.name;
    // A shape no hand holds keeps its frets and names no fingers.
    EXPECT_EQ(Book::DefineValue("X", Frets(1, 2, 3, 4, 5, 6), DefineFingers::With),
              "X base-fret 1 frets 1 2 3 4 5 6");
}

TEST(ChordProDefine, FitsOnlyWhatEveryReaderTakesAndDraws) {
    EXPECT_TRUE(Book::FitsDefine(Frets(-1, 10, 12, 12, 12, -1)) == false); // base-fret 10
    EXPECT_TRUE(Book::FitsDefine(Frets(9, 11, 11, 10, 9, 9)));
    EXPECT_FALSE(Book::FitsDefine(Frets(1, -1, -1, -1, -1, 5))); // five fret rows
    EXPECT_TRUE(Book::FitsDefine(Frets(0, 0, 0, 0, 0, 0)));
}

TEST(ChordProDefine, ReadsADefineBackToFretsFromTheNut) {
    auto d = Book::ReadDefineValue("A5 base-fret 5 frets 1 3 3 x x x fingers 1 3 4 0 0 0");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->name, "A5");
    EXPECT_EQ(d->frets, Frets(5, 7, 7, -1, -1, -1));
    d = Book::ReadDefineValue("G frets 3 2 0 0 0 3");
    ASSERT_TRUE(d && d->frets);
    EXPECT_EQ(*d->frets, Frets(3, 2, 0, 0, 0, 3));
    // A name without a shape, or one this cannot read, is still a name.
    d = Book::ReadDefineValue("Hm7 base-fret two frets 1 2 3");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->name, "Hm7");
    EXPECT_FALSE(d->frets);
    EXPECT_FALSE(Book::ReadDefineValue("   "));
}

} // namespace
