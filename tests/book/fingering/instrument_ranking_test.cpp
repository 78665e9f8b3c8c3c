// SPDX-License-Identifier: GPL-3.0-or-later
// The chord book's fingerings on the built-in instruments: each ranks its own
// shapes, with one fret a string of its own.
#include "book/fingering/playability.h"
#include "book/fingering/ranking.h"
#include "book/symbols/symbol.h"
#include "model/instrument.h"
#include "model/notes.h"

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

Book::ChordToRank Chord(const std::string& symbol) {
    const auto read = Book::ReadChordSymbol(symbol);
    EXPECT_TRUE(read.symbol) << symbol;
    return Book::ChordOfSymbol(*read.symbol);
}

std::vector<std::string> Best(const std::string& instrument, const std::string& symbol,
                              std::size_t n) {
    Book::RankOptions options;
    options.instrument = Named(instrument);
    std::vector<std::string> out;
    for (const auto& f : Book::BestFingerings(Chord(symbol), options, n))
        out.push_back(Book::FretsText(f.frets, options.instrument.strings));
    return out;
}

struct BestCase {
    const char* instrument;
    const char* chord;
    const char* first; // from the highest-numbered string to string 1
};

void PrintTo(const BestCase& c, std::ostream* os) {
    *os << c.instrument << " " << c.chord;
}

std::string BestCaseName(const ::testing::TestParamInfo<BestCase>& info) {
    std::string name = std::string(info.param.instrument) + "_" + info.param.chord;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

class BestOnInstrument : public ::testing::TestWithParam<BestCase> {};

TEST_P(BestOnInstrument, FirstIsTheShapeChordBooksGive) {
    const BestCase& c = GetParam();
    const auto best = Best(c.instrument, c.chord, 1);
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best.front(), c.first);
}

INSTANTIATE_TEST_SUITE_P(
    Instruments, BestOnInstrument,
    ::testing::Values(BestCase{"mandolin", "G", "0 0 2 3"},
                      // The short fifth string rings open over the open G chord.
                      BestCase{"banjo", "G", "0 0 0 0 0"},
                      BestCase{"baritone-ukulele", "G", "0 0 0 3"},
                      BestCase{"7-string-guitar", "E", "x 0 2 2 1 0 0"}),
    BestCaseName);

// The shapes a ukulele teacher gives first for the commonest chords.
INSTANTIATE_TEST_SUITE_P(
    UkuleleTeacher, BestOnInstrument,
    ::testing::Values(BestCase{"ukulele", "C", "0 0 0 3"},
                      // Its lowest note is C (string 3), not the G of string 4.
                      BestCase{"ukulele", "Am", "2 0 0 0"}, BestCase{"ukulele", "F", "2 0 1 0"},
                      BestCase{"ukulele", "G", "0 2 3 2"}, BestCase{"ukulele", "D", "2 2 2 0"},
                      // The open G rings with the hand at the nut, fret 4 or not.
                      BestCase{"ukulele", "Em", "0 4 3 2"}, BestCase{"ukulele", "A", "2 1 0 0"},
                      BestCase{"ukulele", "Dm", "2 2 1 0"}, BestCase{"ukulele", "G7", "0 2 1 2"},
                      BestCase{"ukulele", "C7", "0 0 0 1"}, BestCase{"ukulele", "A7", "0 1 0 0"},
                      BestCase{"ukulele", "E7", "1 2 0 2"}, BestCase{"ukulele", "Bb", "3 2 1 1"},
                      BestCase{"ukulele", "Bm", "4 2 2 2"}, BestCase{"ukulele", "Cmaj7", "0 0 0 2"},
                      BestCase{"ukulele", "Am7", "0 0 0 0"}, BestCase{"ukulele", "D7", "2 2 2 3"},
                      BestCase{"ukulele", "Fm", "1 0 1 3"}),
    BestCaseName);

TEST(InstrumentRanking, EveryShapeHasOneFretAStringAndSoundsTheChord) {
    for (const char* name : {"ukulele", "mandolin", "banjo", "7-string-guitar", "bass"}) {
        const Instrument inst = Named(name);
        Book::RankOptions options;
        options.instrument = inst;
        const auto chord = Chord("D");
        for (const auto& f : Book::RankFingerings(chord, options)) {
            for (int s = 1; s <= inst.strings; ++s)
                EXPECT_TRUE(f.frets[s] < 0 || inst.HasFret(s, f.frets[s]))
                    << name << " " << Book::FretsText(f.frets, inst.strings);
            const auto sound = Instruments::SoundOf(f.frets, inst);
            for (int n = 1; n <= 12; ++n)
                EXPECT_TRUE(!sound.notes.has(n) || chord.notes.has(n)) << name;
        }
    }
}

TEST(InstrumentRanking, BanjoShortStringIsNeverStoppedBelowItsStart) {
    Book::RankOptions options;
    options.instrument = Named("banjo");
    for (const char* symbol : {"C", "D", "Em", "A7"})
        for (const auto& f : Book::RankFingerings(Chord(symbol), options))
            EXPECT_TRUE(f.frets[5] <= 0 || f.frets[5] > 5)
                << symbol << " " << Book::FretsText(f.frets, 5);
}

TEST(InstrumentRanking, SevenStringBarreLiesAcrossTheLowStrings) {
    // F on the 7-string: the E-shape barre at fret 1, the low B string left out.
    Book::RankOptions options;
    options.instrument = Named("7-string-guitar");
    const auto best = Book::BestFingerings(Chord("F"), options, 3);
    ASSERT_FALSE(best.empty());
    const auto barre = std::find_if(best.begin(), best.end(), [](const auto& f) {
        return Book::FretsText(f.frets, 7) == "x 1 3 3 2 1 1";
    });
    ASSERT_NE(barre, best.end());
    ASSERT_FALSE(barre->hand.barres.empty());
    EXPECT_EQ(barre->hand.barres.front().lowstring, 6);
    EXPECT_EQ(barre->hand.barres.front().highstring, 1);
}

TEST(InstrumentRanking, ReentrantBassIsTheLowestSoundingNote) {
    const Instrument uke = Named("ukulele");
    // G as 0 2 3 2: the open G string sounds above the D of string 3.
    const Logic::Fingering g{0, 2, 3, 2, 0};
    const auto sound = Instruments::SoundOf(g, uke);
    EXPECT_EQ(sound.bass, 3); // D
    EXPECT_EQ(sound.bassstring, 3);
    // On the low-G ukulele the same shape has its G in the bass.
    const auto lowg = *Instruments::Retuned(uke, {55, 60, 64, 69});
    EXPECT_EQ(Instruments::SoundOf(g, lowg).bass, 8);
    // The guitar names a shape by its lowest string, as its chord books do.
    const Logic::Fingering c{0, 0, 8, 0, 10, -1, -1};
    EXPECT_EQ(Instruments::SoundOf(c, Instruments::Guitar()).bass, 1);
}

TEST(InstrumentRanking, HighInstrumentsSoundNoBassToInvert) {
    EXPECT_TRUE(Book::SoundsABass(Instruments::Guitar()));
    EXPECT_TRUE(Book::SoundsABass(Named("bass")));
    EXPECT_FALSE(Book::SoundsABass(Named("ukulele")));
    EXPECT_FALSE(Book::SoundsABass(Named("mandolin")));
    const auto p =
        Book::RateFingering(Logic::Fingering{0, 0, 0, 0, 2}, Chord("Am"), Named("ukulele"));
    ASSERT_TRUE(p.playable);
    EXPECT_DOUBLE_EQ(p.cost, 1.0); // one finger, its C lowest costs nothing
}

TEST(InstrumentRanking, TheStretchIsMeasuredOnTheInstrumentsScale) {
    const Logic::Fingering span{0, 4, 3, 2, 1};
    const auto uke = Book::HandOn(span, Named("ukulele"));
    const auto bass = Book::HandOn(span, Named("bass"));
    EXPECT_EQ(uke.stretchfrets, 4);
    EXPECT_NEAR(uke.stretchmm / bass.stretchmm, 380.0 / 864.0, 1e-9);
}

TEST(InstrumentRanking, OnAShortNeckTheLittleFingerReachesOverTheOthers) {
    // Cdim as 5 3 2 3: the fourth finger two frets beyond the third, on the
    // far string, which six strings of a guitar's width would not allow.
    const Logic::Fingering dim{0, 3, 2, 3, 5};
    const auto uke = Book::HandOn(dim, Named("ukulele"));
    ASSERT_TRUE(uke.playable);
    EXPECT_EQ(uke.finger[4], 4);
    EXPECT_EQ(uke.finger[3], 2);
    EXPECT_EQ(uke.finger[2], 1);
    EXPECT_EQ(uke.finger[1], 3);
    EXPECT_FALSE(
        Book::HandOn(Logic::Fingering{0, 3, 2, 3, 5, -1, -1}, Instruments::Guitar()).playable);
}

TEST(InstrumentRanking, MoreNotesThanStringsLeaveOutTheFifthOrTheRoot) {
    Book::RankOptions options;
    options.instrument = Named("ukulele");
    for (const char* symbol : {"C9", "Cmaj9", "Cm9", "C7b9"}) {
        const auto best = Book::BestFingerings(Chord(symbol), options, 1);
        ASSERT_EQ(best.size(), 1u) << symbol;
        EXPECT_EQ(best.front().leftout.count(), 1) << symbol;
        EXPECT_TRUE(best.front().leftout.has(8) || best.front().leftout.has(1)) << symbol; // G, C
    }
}

} // namespace

namespace {

TEST(InstrumentRanking, WithoutABassTheColourNotesStayBeforeTheRoot) {
    // Six notes on four strings: the fifth and the root go, the third, the
    // seventh, the ninth and the thirteenth sound.
    Book::RankOptions options;
    options.instrument = Named("ukulele");
    for (const char* symbol : {"C13", "D13", "G13"}) {
        const auto best = Book::BestFingerings(Chord(symbol), options, 1);
        ASSERT_EQ(best.size(), 1u) << symbol;
        const auto chord = Chord(symbol);
        EXPECT_EQ(best.front().leftout.count(), 2) << symbol;
        EXPECT_TRUE(best.front().leftout.has(chord.root)) << symbol;
        EXPECT_TRUE(best.front().leftout.has(Notes::Wrap12(chord.root + 7))) << symbol;
    }
}

TEST(InstrumentRanking, FourStringsSoundEveryNoteOfAFourNoteChord) {
    Book::RankOptions options;
    options.instrument = Named("ukulele");
    for (const char* symbol : {"A6", "Ab7", "Eb7", "Cm6"}) {
        const auto best = Book::BestFingerings(Chord(symbol), options, 1);
        ASSERT_EQ(best.size(), 1u) << symbol;
        EXPECT_EQ(best.front().leftout.count(), 0) << symbol;
    }
}

TEST(InstrumentRanking, WithoutABassTheRootMayGoFromABigChord) {
    const auto c13 = Chord("C13"); // six notes
    Book::RankOptions uke;
    uke.instrument = Named("ukulele");
    const auto ranked = Book::RankFingerings(c13, uke);
    ASSERT_FALSE(ranked.empty());
    EXPECT_TRUE(std::any_of(ranked.begin(), ranked.end(), [](const auto& f) {
        return f.leftout.has(1) && std::count(f.reasons.begin(), f.reasons.end(), "no root") == 1;
    }));
    // The guitar's bass is heard: its voicings keep the root.
    for (const auto& f : Book::RankFingerings(c13, {})) EXPECT_FALSE(f.leftout.has(1));
    // So does a chord the ukulele's strings can hold whole.
    for (const auto& f : Book::RankFingerings(Chord("C7"), uke)) EXPECT_FALSE(f.leftout.has(1));
}

} // namespace
