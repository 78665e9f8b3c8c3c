// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/readings.h"
#include "tests/common/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>

using Logic::ChordReadings;
using Logic::Reading;

namespace {

constexpr std::array<int, 6> kStandard = {5, 10, 3, 8, 12, 5}; // E A D G B E, string 6 first
constexpr std::array<int, 6> kDadgad = {3, 10, 3, 8, 10, 3};
constexpr std::array<int, 6> kOpenG = {3, 8, 3, 8, 12, 3};

struct Chord {
    NoteSet notes;
    int bass = 0;
};

// A fingering written from string 6 to string 1 ("x32010"); the lowest
// sounding string gives the bass.
Chord FromFrets(const std::string& frets, const std::array<int, 6>& tuning = kStandard) {
    Chord c;
    for (std::size_t i = 0; i < 6; ++i) {
        if (frets[i] == 'x') continue;
        int n = (tuning[i] + (frets[i] - '0') - 1) % 12 + 1;
        c.notes.add(n);
        if (!c.bass) c.bass = n;
    }
    return c;
}

Chord FromNotes(std::initializer_list<int> notes) {
    Chord c;
    for (int n : notes) c.notes.add(n);
    c.bass = *notes.begin();
    return c;
}

enum : int { C = 1, Cs, D, Ds, E, F, Fs, G, Gs, A, As, B };

const Reading* Find(const std::vector<Reading>& rs, const std::string& name) {
    for (const auto& r : rs)
        if (r.name == name) return &r;
    return nullptr;
}

std::string Names(const std::vector<Reading>& rs) {
    std::string s;
    for (const auto& r : rs) s += r.name + " ";
    return s;
}

} // namespace

struct ShapeCase {
    const char* frets;
    const char* first;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.frets;
}

class ChordBookShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ChordBookShapes, ReadFirstAsTheChordBookPrintsThem) {
    Chord c = FromFrets(GetParam().frets);
    auto rs = ChordReadings(c.notes, c.bass);
    ASSERT_FALSE(rs.empty()) << GetParam().frets;
    EXPECT_EQ(rs[0].name, GetParam().first) << GetParam().frets << ": " << Names(rs);
}

INSTANTIATE_TEST_SUITE_P(
    OpenAndBarreShapes, ChordBookShapes,
    ::testing::Values(
        ShapeCase{"x32010", "C"}, ShapeCase{"332010", "C/G"}, ShapeCase{"022000", "Em"},
        ShapeCase{"022100", "E"}, ShapeCase{"x02210", "Am"}, ShapeCase{"xx0232", "D"},
        ShapeCase{"320003", "G"}, ShapeCase{"320001", "G7"}, ShapeCase{"x32310", "C7"},
        ShapeCase{"133211", "F"}, ShapeCase{"x24432", "Bm"}, ShapeCase{"x02010", "Am7"},
        ShapeCase{"xx0212", "D7"}, ShapeCase{"002220", "A/E"}, ShapeCase{"x00232", "D/A"},
        ShapeCase{"2x0232", "D/F#"}, ShapeCase{"x32000", "Cmaj7"}, ShapeCase{"355xxx", "G5"},
        ShapeCase{"x02200", "Asus2"}, ShapeCase{"xx0233", "Dsus4"}, ShapeCase{"x21202", "B7"},
        ShapeCase{"x35543", "Cm"}, ShapeCase{"xx0202", "D6"},
        // a few more a guitarist plays every day
        ShapeCase{"x7678x", "E7#9"}, ShapeCase{"x3x232", "D7/C"}, ShapeCase{"x20202", "Bm7"},
        ShapeCase{"x3434x", "Cm7b5"}, ShapeCase{"x3424x", "Cdim7"}, ShapeCase{"x13231", "A#maj7"},
        ShapeCase{"x35453", "Cmaj7"}, ShapeCase{"3x00xx", "G5"}, ShapeCase{"xx0230", "Dsus2"},
        // sus shapes over their fifth, qualities chord books print, 6ths without their fifth
        ShapeCase{"335563", "Csus4/G"}, ShapeCase{"335363", "C7sus4/G"},
        ShapeCase{"x3x442", "Cm(maj7)b5"}, ShapeCase{"x32210", "C6"},
        ShapeCase{"xx6656", "C#m6/G#"}, ShapeCase{"x32334", "C9#5"}, ShapeCase{"x32201", "Cmaj13"},
        ShapeCase{"x3143x", "Cm(maj9)"}),
    Tests::PrintedName());

TEST(Readings, OmissionsAreExplainedNotNamed) {
    Chord c = FromFrets("x32310"); // C E A# C E
    auto rs = ChordReadings(c.notes, c.bass);
    ASSERT_FALSE(rs.empty());
    EXPECT_EQ(rs[0].name, "C7");
    EXPECT_EQ(rs[0].omitted, std::vector<std::string>{"5th"});
    EXPECT_NE(rs[0].explanation.find("no 5th"), std::string::npos) << rs[0].explanation;
}

// The rules hold in every key and in every tuning: a shape moved up the neck
// or played in another tuning reads as the same chord moved.
TEST(Readings, MoveWithTheKey) {
    const char* shapes[] = {"x32010", "332010", "x32310", "002220", "2x0232", "x02200",
                            "xx0233", "355xxx", "xx0202", "x3x232", "x02010"};
    for (const char* shape : shapes) {
        Chord c = FromFrets(shape);
        Reading first = ChordReadings(c.notes, c.bass).at(0);
        for (int t = 1; t < 12; ++t) {
            NoteSet moved;
            for (int n = 1; n <= 12; ++n)
                if (c.notes.has(n)) moved.add((n + t - 1) % 12 + 1);
            Reading r = ChordReadings(moved, (c.bass + t - 1) % 12 + 1).at(0);
            EXPECT_EQ(r.quality, first.quality) << shape << " up " << t;
            EXPECT_EQ(r.root, (first.root + t - 1) % 12 + 1) << shape << " up " << t;
            EXPECT_EQ(r.bass == r.root, first.bass == first.root) << shape << " up " << t;
        }
    }
}

TEST(Readings, OtherTunings) {
    struct {
        const char* frets;
        std::array<int, 6> tuning;
        const char* first;
    } cases[] = {{"000000", kDadgad, "Dsus4"},
                 {"000000", kOpenG, "G/D"},
                 {"x00000", kOpenG, "G"},
                 {"000200", kDadgad, "D5"},
                 {"000232", {3, 10, 3, 8, 12, 5}, "D"}}; // drop D
    for (const auto& k : cases) {
        Chord c = FromFrets(k.frets, k.tuning);
        EXPECT_EQ(ChordReadings(c.notes, c.bass).at(0).name, k.first) << k.frets;
    }
}

TEST(Readings, SlashChordsOverABassOutsideTheChord) {
    struct {
        Chord chord;
        const char* first;
    } cases[] = {{FromNotes({Fs, C, E, G}), "C/F#"},

                 {FromNotes({E, D, F, A}), "Dm/E"},
                 {FromNotes({B, A, C, E}), "Am/B"}};
    for (const auto& k : cases) {
        auto rs = ChordReadings(k.chord.notes, k.chord.bass);
        ASSERT_FALSE(rs.empty()) << k.first;
        EXPECT_EQ(rs[0].name, k.first) << Names(rs);
        EXPECT_FALSE(rs[0].bassinchord) << k.first;
        EXPECT_TRUE(rs[0].omitted.empty() && rs[0].added.empty()) << k.first;
    }
    // D over C: the seventh in the bass reads first, the triad over C beside it.
    auto rs = ChordReadings(FromNotes({C, D, Fs, A}).notes, C);
    ASSERT_FALSE(rs.empty());
    EXPECT_EQ(rs[0].name, "D7/C");
    const Reading* triad = Find(rs, "D/C");
    ASSERT_NE(triad, nullptr) << Names(rs);
    EXPECT_FALSE(triad->bassinchord);
    EXPECT_NE(triad->explanation.find("over C"), std::string::npos) << triad->explanation;
}

TEST(Readings, RootlessShapes) {
    // E G A# D: half-diminished first, and the C9 it voices without its root.
    auto rs = ChordReadings(FromNotes({E, G, As, D}).notes, E);
    ASSERT_FALSE(rs.empty());
    EXPECT_EQ(rs[0].name, "Em7b5");
    const Reading* c9 = Find(rs, "C9/E");
    ASSERT_NE(c9, nullptr) << Names(rs);
    EXPECT_EQ(c9->omitted, std::vector<std::string>{"root"});

    // E A# D: nothing complete, the rootless C9 without its fifth is there.
    rs = ChordReadings(FromNotes({E, As, D}).notes, E);
    c9 = Find(rs, "C9/E");
    ASSERT_NE(c9, nullptr) << Names(rs);
    EXPECT_EQ(c9->omitted, (std::vector<std::string>{"root", "5th"}));
    EXPECT_NE(c9->explanation.find("no root"), std::string::npos);

    // A rootless reading never counts as root position.
    for (const auto& r : rs) {
        if (!r.omitted.empty() && r.omitted[0] == "root") {
            EXPECT_NE(r.root, r.bass) << r.name;
        }
    }
}

TEST(Readings, TwoNoteSets) {
    struct {
        Chord chord;
        const char* first;
        std::vector<std::string> omitted;
    } cases[] = {{FromNotes({G, D}), "G5", {}},
                 {FromNotes({D, G}), "G5/D", {}},
                 {FromNotes({C, E}), "C", {"5th"}},
                 {FromNotes({C, Ds}), "Cm", {"5th"}},
                 {FromNotes({E, C}), "C/E", {"5th"}},
                 {FromNotes({A, E}), "A5", {}},
                 {FromNotes({C, As}), "C7", {"3rd", "5th"}}};
    for (const auto& k : cases) {
        auto rs = ChordReadings(k.chord.notes, k.chord.bass);
        ASSERT_FALSE(rs.empty()) << k.first;
        EXPECT_EQ(rs[0].name, k.first) << Names(rs);
        EXPECT_EQ(rs[0].omitted, k.omitted) << k.first;
    }
}

TEST(Readings, UnexplainedNotesComeOnlyWhenNothingExplainsThemAll) {
    // C C# D E G: the flat and the natural ninth together fit no chord.
    auto rs = ChordReadings(FromNotes({C, Cs, D, E, G}).notes, C);
    ASSERT_FALSE(rs.empty());
    EXPECT_EQ(rs[0].name, "Cadd9");
    EXPECT_EQ(rs[0].added, std::vector<int>{Cs});
    EXPECT_NE(rs[0].explanation.find("adds C#"), std::string::npos) << rs[0].explanation;
    // A set that something explains shows no reading with extra notes.
    for (const auto& r : ChordReadings(FromNotes({C, E, G}).notes, C))
        EXPECT_TRUE(r.added.empty()) << r.name;
}

TEST(Readings, EdgesOfTheInput) {
    EXPECT_TRUE(ChordReadings(NoteSet{}, C).empty());
    EXPECT_TRUE(ChordReadings(FromNotes({C}).notes, C).empty()); // one note is no chord
    EXPECT_TRUE(ChordReadings(FromNotes({C, E, G}).notes, 0).empty());
    // A bass that is not among the notes still sounds: E G over C reads as C.
    auto rs = ChordReadings(FromNotes({E, G}).notes, C);
    ASSERT_FALSE(rs.empty());
    EXPECT_EQ(rs[0].name, "C");
}

// Over every set and bass: names are chord symbols without blanks, never
// repeated, and a reading explains every note before any that adds one.
TEST(Readings, HoldForEverySetAndBass) {
    for (unsigned mask = 1; mask < 4096; ++mask) {
        NoteSet notes = NoteSet::FromMask(static_cast<std::uint16_t>(mask << 1));
        for (int bass = 1; bass <= 12; ++bass) {
            if (!notes.has(bass)) continue;
            auto rs = ChordReadings(notes, bass);
            std::set<std::string> names;
            for (std::size_t i = 0; i < rs.size(); ++i) {
                const Reading& r = rs[i];
                ASSERT_EQ(r.name.find(' '), std::string::npos) << r.name;
                ASSERT_TRUE(names.insert(r.name).second) << r.name << " twice";
                ASSERT_EQ(r.bass, bass);
                ASSERT_FALSE(r.explanation.empty()) << r.name;
                if (i > 0) {
                    ASSERT_GE(r.added.size(), rs[i - 1].added.size()) << r.name;
                }
            }
            if (notes.count() >= 2 && notes.count() <= 5) {
                ASSERT_FALSE(rs.empty()) << "no reading for mask " << mask << " over " << bass;
            }
        }
    }
}

TEST(Readings, TooltipShowsTheFirstThreeOneALine) {
    NoteSet am7 = FromNotes({A, C, E, G}).notes;
    std::string tip = Logic::ReadingsTooltip(am7, A);
    EXPECT_EQ(tip.substr(0, tip.find('\n')), "Am7: minor 7th");
    EXPECT_EQ(std::count(tip.begin(), tip.end(), '\n'), 2) << tip;
    EXPECT_EQ(Logic::ReadingsTooltip(FromNotes({C, E, G}).notes, G),
              "C/G: major triad, 5th in the bass");
    EXPECT_EQ(Logic::ReadingsTooltip(NoteSet{}, C), "");
}
