// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/fingering/playability.h"
#include "book/fingering/ranking.h"
#include "book/symbols/symbol.h"
#include "model/globals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int C = 1, D = 3, E = 5, F = 6, G = 8, A = 10, Bb = 11, B = 12;

NoteSet Notes(std::initializer_list<int> notes) {
    NoteSet set;
    for (int n : notes) set.add(n);
    return set;
}

// "x32010" from string 6 to string 1.
Logic::Fingering Frets(const std::string& text) {
    Logic::Fingering f{};
    for (int i = 0; i < 6; ++i) f[6 - i] = text[i] == 'x' ? -1 : text[i] - '0';
    return f;
}

Book::Playability Rate(const std::string& frets, const Book::ChordToRank& chord) {
    return Book::RateFingering(Frets(frets), chord, Instruments::Guitar());
}

bool Says(const Book::Playability& p, const std::string& words) {
    return std::any_of(p.parts.begin(), p.parts.end(),
                       [&](const Book::CostPart& part) { return part.words == words; });
}

TEST(Playability, ABarreCostsMoreThanTheSameShapeWithoutIt) {
    const auto f = Book::ChordOfNotes(Notes({F, A, C}), F);
    const auto barre = Rate("133211", f);
    const auto small = Rate("xx3211", f);
    ASSERT_TRUE(barre.playable);
    ASSERT_TRUE(small.playable);
    EXPECT_TRUE(Says(barre, "barre at fret 1"));
    // The small F lays finger 1 over the top two strings only.
    EXPECT_EQ(small.hand.barres.size(), 1u);
    EXPECT_EQ(small.hand.fingers, 3);
    // The small F gives up the low root it could have had: without that it
    // would cost less than the barre, which costs more than the finger it
    // adds.
    EXPECT_TRUE(Says(small, "lower root in reach"));
    EXPECT_LT(barre.cost, small.cost);
    EXPECT_GT(barre.cost, small.cost - Book::WeightOf(Book::Feature::LowerBassInReach));
}

TEST(Playability, AnOpenChordBeatsItsBarreForm) {
    const auto c = Book::ChordOfNotes(Notes({C, E, G}), C);
    const auto open = Rate("x32010", c);
    const auto barre = Rate("x35553", c);
    EXPECT_LT(open.cost, barre.cost);
    EXPECT_EQ(open.parts[0].words, "open position");
    EXPECT_EQ(barre.parts[0].words, "barre at fret 3");
}

TEST(Playability, EachFactorHasItsWords) {
    const auto c7 = Book::ChordOfNotes(Notes({C, E, G, Bb}), C);
    // C7 without its fifth, as chord books write it.
    const auto nofifth = Rate("x32310", c7);
    EXPECT_TRUE(Says(nofifth, "no fifth"));
    EXPECT_TRUE(Says(nofifth, "4 fingers"));
    EXPECT_EQ(nofifth.leftout, Notes({G}));

    const auto c = Book::ChordOfNotes(Notes({C, E, G}), C);
    EXPECT_TRUE(Says(Rate("x3x010", c), "1 muted string inside"));
    EXPECT_TRUE(Says(Rate("x3201x", c), "top string not played"));
    EXPECT_TRUE(Says(Rate("032010", c), "third in the bass"));
    EXPECT_TRUE(Says(Rate("x35553", c), "root in the bass"));
    // An open string ringing while the hand is up at fret 5.
    EXPECT_TRUE(Says(Rate("xx5550", Book::ChordOfNotes(Notes({G, B, D}), G)),
                     "open string far from the hand"));
    // A slash chord names its bass.
    auto slash = Book::ChordOfNotes(Notes({C, E, G}), C, E);
    slash.bassname = "E";
    EXPECT_TRUE(Says(Rate("032010", slash), "E in the bass"));
    EXPECT_FALSE(Rate("12345x", c).playable);
}

// Each of these costs in the first shape and not in the second, the usual
// one a teacher writes for the same chord.
struct Weighed {
    const char* symbol;
    const char* has;
    const char* hasnot;
    const char* words;
};

void PrintTo(const Weighed& w, std::ostream* os) {
    *os << w.symbol << " " << w.has << " / " << w.hasnot;
}

class WhatBooksAvoid : public ::testing::TestWithParam<Weighed> {};

TEST_P(WhatBooksAvoid, CostsInOneShapeAndNotTheOther) {
    const Weighed& w = GetParam();
    const auto reading = Book::ReadChordSymbol(w.symbol);
    ASSERT_TRUE(reading.symbol) << w.symbol;
    const auto chord = Book::ChordOfSymbol(*reading.symbol);
    const auto has = Rate(w.has, chord);
    const auto hasnot = Rate(w.hasnot, chord);
    ASSERT_TRUE(has.playable) << w.has;
    ASSERT_TRUE(hasnot.playable) << w.hasnot;
    std::string said;
    for (const auto& part : has.parts) said += part.words + "; ";
    EXPECT_TRUE(Says(has, w.words)) << w.has << " says " << said;
    EXPECT_FALSE(Says(hasnot, w.words)) << w.hasnot;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, WhatBooksAvoid,
    ::testing::Values(
        // The G under Am sounds again on the open G string.
        Weighed{"Am/G", "302010", "302210", "the added bass doubled"},
        // The E of C/E is the chord's own third: doubled, it is still C.
        Weighed{"D/B", "x20202", "x20232", "the added bass doubled"},
        // The middle finger two frets past the first on the next string.
        Weighed{"Gm", "310033", "355333", "two fingers spread apart"},
        // Fingers 1 and 2 at fret 1 on strings 6 and 2, fingers 3 and 4 at
        // fret 2 between them; G's fingers at fret 3 have a lower fret
        // between them.
        Weighed{"Fmaj7", "102210", "xx3210", "two fingers in a fret on either side of a third"},
        Weighed{"Fmaj7", "102210", "x03210", "two fingers in a fret on either side of a third"},
        // A power chord on the top strings.
        Weighed{"G5", "xxx033", "355xxx", "off the bass strings"},
        // Finger 1 flat among open strings; the barre of F is where the hand sits.
        Weighed{"Amaj7", "x02224", "x02120", "3 strings under a barre"},
        Weighed{"E6", "022424", "022120", "4 strings under a barre"},
        // The ring finger flat over four strings; the A shape's three are what
        // it holds.
        Weighed{"C6", "x35555", "x32210", "a long barre of the ring finger"}),
    [](const auto& info) {
        std::string name = std::string(info.param.has) + "_not_" + info.param.hasnot;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(Playability, ABarreAtTheHandsFretCountsNoStringsUnderIt) {
    const auto f = Book::ChordOfNotes(Notes({F, A, C}), F);
    EXPECT_FALSE(Says(Rate("133211", f), "6 strings under a barre"));
}

// A lower bass is in reach only where the hand could add it: a free finger
// that lies past no other in its fret, or the barre laid longer.
TEST(Playability, ALowerBassIsInReachOnlyWhereTheHandCouldAddIt) {
    const auto fmaj7 = Book::ChordOfNotes(Notes({F, A, C, E}), F);
    // The low F would lie at fret 1 beside the B string's finger with the
    // fingers at frets 2 and 3 between them.
    EXPECT_FALSE(Says(Rate("xx3210", fmaj7), "lower root in reach"));
    // The small F's barre laid over all six strings gives it.
    EXPECT_TRUE(
        Says(Rate("xx3211", Book::ChordOfNotes(Notes({F, A, C}), F)), "lower root in reach"));
    // Open, always.
    EXPECT_TRUE(
        Says(Rate("xx2010", Book::ChordOfNotes(Notes({E, G, B}), E)), "lower root in reach"));
}

TEST(Playability, ASecondJustOverALowBassCosts) {
    const auto cadd9 = Book::ChordOfNotes(Notes({C, E, G, D}), C);
    const auto cluster = Rate("x30010", cadd9); // C with D just above it
    const auto spread = Rate("x32030", cadd9);  // C with E above it, D higher up
    EXPECT_TRUE(Says(cluster, "a second over the bass"));
    EXPECT_FALSE(Says(spread, "a second over the bass"));
    EXPECT_EQ(Book::FretsText(Book::BestFingerings(cadd9, {}, 1).front().frets), "x 3 2 0 3 0");
    // High up, where the same two notes sound clear.
    EXPECT_FALSE(
        Says(Rate("xxx353", Book::ChordOfNotes(Notes({Bb, D, C}), Bb)), "a second over the bass"));
}

TEST(Playability, AFifthUnderAFullChordCostsLessThanAnInversion) {
    const auto b = Book::ChordOfNotes(Notes({B, 4, 7}), B); // B D# F#
    const auto root = Rate("x24442", b);
    const auto undertheroot = Rate("224442", b); // the barre across string 6 too
    EXPECT_TRUE(Says(undertheroot, "fifth under the root"));
    EXPECT_LT(root.cost, undertheroot.cost);
    // A fifth under a thin shape, or with another note than the root above
    // it, is an inversion.
    const auto g7 = Book::ChordOfNotes(Notes({G, B, D, F}), G);
    EXPECT_TRUE(Says(Rate("xx0001", g7), "fifth in the bass"));
    const auto c = Book::ChordOfNotes(Notes({C, E, G}), C);
    EXPECT_TRUE(Says(Rate("3x2010", c), "fifth in the bass"));
    EXPECT_LT(Rate("332010", c).cost, Rate("3x2010", c).cost);
}

double PartCost(const Book::Playability& p, const std::string& words) {
    for (const auto& part : p.parts)
        if (part.words == words) return part.cost;
    return -1;
}

TEST(Playability, AMutedStringBesideAnOpenOneCostsMore) {
    const auto b = Book::ChordOfNotes(Notes({B, 4, 7}), B);
    // The finger on string 5 damps string 4; beside an open string nothing does.
    const auto a = Book::ChordOfNotes(Notes({A, 2, E}), A); // A C# E
    const double besidefinger = PartCost(Rate("5x765x", a), "1 muted string inside");
    const double besideopen = PartCost(Rate("x21x02", b), "1 muted string inside");
    ASSERT_GT(besidefinger, 0);
    EXPECT_GT(besideopen, besidefinger);
    EXPECT_EQ(Book::FretsText(Book::BestFingerings(b, {}, 1).front().frets), "x 2 4 4 4 2");
}

TEST(Playability, OptionalNotesAreTheOnesChordBooksLeaveOut) {
    EXPECT_TRUE(Book::ChordOfNotes(Notes({C, E, G}), C).optional.empty());
    EXPECT_EQ(Book::ChordOfNotes(Notes({C, E, G, Bb}), C).optional, Notes({G}));
    // C11: the fifth, the ninth, and at a higher cost the third and the seventh.
    EXPECT_EQ(Book::ChordOfNotes(Notes({C, E, G, Bb, D, F}), C).optional, Notes({G, D, E, Bb}));
    // The bass of a slash chord stays.
    EXPECT_EQ(Book::ChordOfNotes(Notes({C, E, G, Bb}), C, G).optional, Notes({}));
}

TEST(Playability, ASymbolKeepsItsBassAndItsSpelling) {
    const auto symbol = Book::ReadChordSymbol("Bb7/Ab").symbol;
    ASSERT_TRUE(symbol);
    const Book::ChordToRank chord = Book::ChordOfSymbol(*symbol);
    EXPECT_EQ(chord.root, Bb);
    EXPECT_EQ(chord.bass, 9);
    EXPECT_EQ(chord.bassname, "Ab");
    EXPECT_FALSE(chord.inversions);
    EXPECT_TRUE(chord.optional.has(F)); // the fifth
    const auto best = Book::BestFingerings(chord, {}, 1);
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best.front().reasons[2], "Ab in the bass");
}

std::vector<std::string> BestTexts(const Book::ChordToRank& chord, const Book::RankOptions& o,
                                   std::size_t n) {
    std::vector<std::string> out;
    for (const auto& f : Book::BestFingerings(chord, o, n))
        out.push_back(Book::FretsText(f.frets) + "  " + Book::CostText(f));
    return out;
}

TEST(Ranking, TheUsualShapesComeFirst) {
    const Book::RankOptions standard;
    EXPECT_EQ(BestTexts(Book::ChordOfNotes(Notes({C, E, G}), C), standard, 1),
              std::vector<std::string>{
                  "x 3 2 0 1 0  cost 3.0: open position, 3 fingers, root in the bass"});
    EXPECT_EQ(
        Book::FretsText(Book::BestFingerings(Book::ChordOfNotes(Notes({G, B, D}), G), standard, 1)
                            .front()
                            .frets),
        "3 2 0 0 0 3");
    EXPECT_EQ(Book::FretsText(
                  Book::BestFingerings(Book::ChordOfNotes(Notes({C, E, G, Bb}), C), standard, 1)
                      .front()
                      .frets),
              "x 3 2 3 1 0");
}

TEST(Ranking, ListsEveryShapeCheapestFirstAndLeavesTheStateAlone) {
    Globals::SetDefaults();
    Globals::chordset = Notes({D, F, A});
    Globals::root = D;
    const auto ranked = Book::RankFingerings(Book::ChordOfNotes(Notes({C, E, G}), C), {});
    ASSERT_GT(ranked.size(), 20u);
    for (std::size_t i = 1; i < ranked.size(); ++i)
        EXPECT_LE(ranked[i - 1].cost, ranked[i].cost + 1e-9);
    EXPECT_EQ(Globals::chordset, Notes({D, F, A}));
    EXPECT_EQ(Globals::root, D);
    EXPECT_EQ(Globals::tuning, Globals::kStandardTuning);
}

TEST(Ranking, TheBestFewAreTheHeadOfTheWholeRanking) {
    // The best few skip what cannot beat them; they must still be exactly
    // the head of the whole list.
    for (const auto& chord :
         {Book::ChordOfNotes(Notes({C, E, G, Bb, D}), C), Book::ChordOfNotes(Notes({A, C, E}), A),
          Book::ChordOfNotes(Notes({F, A, C}), F, C)}) {
        const auto all = Book::RankFingerings(chord, {});
        const auto few = Book::BestFingerings(chord, {}, 4);
        ASSERT_EQ(few.size(), 4u);
        for (std::size_t i = 0; i < few.size(); ++i) {
            EXPECT_EQ(few[i].frets, all[i].frets) << i;
            EXPECT_EQ(few[i].reasons, all[i].reasons) << i;
        }
    }
}

TEST(Ranking, ACapoCountsFretsFromItAndSoundsTheChordNamed) {
    // D with a capo on fret 2 is played as the open C shape.
    Book::RankOptions capo;
    capo.capo = 2;
    const auto d = Book::BestFingerings(Book::ChordOfNotes(Notes({D, 7, A}), D), capo, 5);
    ASSERT_FALSE(d.empty());
    EXPECT_EQ(Book::FretsText(d.front().frets), "x 3 2 0 1 0");
    // Nothing reaches past the neck: fret 24 is fret 22 counted from the capo.
    for (const auto& f : Book::RankFingerings(Book::ChordOfNotes(Notes({D, 7, A}), D), capo))
        EXPECT_LE(*std::max_element(f.frets.begin() + 1, f.frets.end()), 22);
}

TEST(Ranking, PowerChordsAreRankedAsTwoNoteShapes) {
    const auto c5 = Book::BestFingerings(Book::ChordOfNotes(Notes({C, G}), C), {}, 3);
    ASSERT_EQ(c5.size(), 3u);
    // Root, fifth and octave, nothing held against the unplayed strings.
    EXPECT_EQ(Book::FretsText(c5.front().frets), "x 3 5 5 x x");
    for (const auto& f : c5) {
        EXPECT_TRUE(f.leftout.empty());
        EXPECT_EQ(std::count(f.reasons.begin(), f.reasons.end(), "top string not played"), 0);
    }
}

TEST(Ranking, NoFingeringGivesAnEmptyList) {
    Book::RankOptions open;
    open.maxfret = 0; // open strings only
    EXPECT_TRUE(Book::RankFingerings(Book::ChordOfNotes(Notes({C, E, G}), C), open).empty());
}

} // namespace
