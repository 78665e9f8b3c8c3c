// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/gfx.h"
#include "logic/search.h"
#include "logic/searchrules.h"
#include "model/globals.h"
#include "tests/common/fixture.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Logic;

// A fingering (the window's or the search's) written from string 6 to
// string 1, x for a string not played.
template <typename Frets> std::string Written(const Frets& f, int bass) {
    std::string out;
    for (int s = 6; s >= 1; --s) {
        if (!out.empty()) out += ' ';
        out += s > bass || f[s] < 0 ? "x" : std::to_string(f[s]);
    }
    return out;
}

std::vector<std::string> StoredPositions() {
    std::vector<std::string> out;
    for (int p = 1; p <= browse.poscount(); ++p)
        out.push_back(Written(browse.Position(p), browse.bassstring));
    return out;
}

std::string Shown() {
    return Written(Globals::fret, 6);
}

struct Placement {
    int string, fret, count;
    bool operator==(const Placement&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Placement& p) {
    return os << "string " << p.string << " fret " << p.fret << " (" << p.count << ")";
}

Placement Current() {
    return {browse.bassstring, browse.bassfret, browse.poscount()};
}

class Search : public StateTest {
  protected:
    void Tune(std::array<int, 7> t) { Globals::tuning = t; }
};

const std::vector<std::string> kCMajor = {
    "x 3 2 0 1 0", "x 3 2 0 1 3", "x 3 2 0 5 0", "x 3 2 0 5 3", "x 3 2 5 5 3",
    "x 3 5 0 5 0", "x 3 5 0 5 3", "x 3 5 5 5 0", "x 3 5 5 5 3",
};

TEST_F(Search, CMajorFindsNinePositionsAroundTheBassOnTheAString) {
    Chord({1, 5, 8}, 1);
    ShowChordOnFretboard();
    EXPECT_TRUE(Globals::chordready);
    EXPECT_EQ(Current(), (Placement{5, 3, 9}));
    EXPECT_EQ(browse.notecount, 3);
    EXPECT_EQ(StoredPositions(), kCMajor);
    EXPECT_EQ(browse.posindex, 1);
    EXPECT_EQ(Shown(), "x 3 2 0 1 0");
}

TEST_F(Search, FilterDropsTheFivePressedStringShape) {
    Chord({1, 5, 8}, 1);
    Globals::filteron = true;
    ShowChordOnFretboard();
    std::vector<std::string> expected = kCMajor;
    expected.erase(expected.begin() + 4); // x 3 2 5 5 3
    EXPECT_EQ(StoredPositions(), expected);
}

TEST_F(Search, RightArrowVisitsThePlacementsUpTheNeckAndComesRound) {
    Chord({1, 5, 8}, 1);
    ShowChordOnFretboard();
    const std::vector<Placement> expected = {{3, 5, 2},  {6, 8, 15},  {4, 10, 7}, {5, 15, 13},
                                             {3, 17, 2}, {6, 20, 15}, {4, 22, 3}, {5, 3, 9}};
    std::vector<Placement> visited;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        FindPositions(SearchStep::Next);
        visited.push_back(Current());
        EXPECT_EQ(browse.posindex, 1) << "each placement shows its first position";
        EXPECT_EQ(Shown(), Written(browse.Position(1), browse.bassstring));
    }
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(StoredPositions(), kCMajor);
}

TEST_F(Search, LeftArrowFromTheFirstPlacementWrapsToTheTopOfTheNeck) {
    Chord({1, 5, 8}, 1);
    ShowChordOnFretboard();
    FindPositions(SearchStep::Previous);
    EXPECT_EQ(Current(), (Placement{4, 22, 3}));
    FindPositions(SearchStep::Previous);
    EXPECT_EQ(Current(), (Placement{6, 20, 15}));
    FindPositions(SearchStep::Next);
    EXPECT_EQ(Current(), (Placement{4, 22, 3}));
}

TEST_F(Search, GMajorStartsOnTheOpenGString) {
    Chord({8, 12, 3}, 8);
    ShowChordOnFretboard();
    EXPECT_EQ(Current(), (Placement{3, 0, 4}));
    EXPECT_EQ(StoredPositions(), (std::vector<std::string>{"x x x 0 0 10", "x x x 0 12 10",
                                                           "x x x 0 0 22", "x x x 0 24 22"}));
    EXPECT_EQ(Shown(), "x x x 0 0 10");

    // A high fret beside two open strings is poor; beside the open bass alone it passes.
    Globals::filteron = true;
    ShowChordOnFretboard();
    EXPECT_EQ(StoredPositions(), (std::vector<std::string>{"x x x 0 12 10", "x x x 0 24 22"}));
}

TEST_F(Search, FilterDropsAFingeringOfOnlyOpenStrings) {
    // E G A B D: every open string of the standard tuning is a chord note.
    Chord({5, 8, 10, 12, 3}, 5);
    ShowChordOnFretboard();
    ASSERT_EQ(Current().string, 6);
    ASSERT_EQ(Current().fret, 0);
    EXPECT_EQ(StoredPositions().front(), "0 0 0 0 0 0");
    Globals::filteron = true;
    ShowChordOnFretboard();
    ASSERT_GT(browse.poscount(), 0);
    for (const std::string& p : StoredPositions()) EXPECT_NE(p, "0 0 0 0 0 0");
}

TEST_F(Search, OnePlacementStopsAtFiveHundredPositions) {
    // Every string tuned to C and a cluster C C# D: the open bass has far
    // more fingerings than are kept.
    Tune({0, 1, 1, 1, 1, 1, 1});
    Chord({1, 2, 3}, 1);
    ShowChordOnFretboard();
    EXPECT_EQ(Current(), (Placement{6, 0, kMaxPositions}));
    // All kept positions are different, and they are browsed like any others.
    for (int p = 1; p < browse.poscount(); ++p)
        ASSERT_NE(browse.Position(p), browse.Position(p + 1)) << "position " << p;
    for (int i = 0; i < kMaxPositions; ++i) NextPosition();
    EXPECT_EQ(browse.posindex, 1);
    PrevPosition();
    EXPECT_EQ(browse.posindex, kMaxPositions);
    EXPECT_EQ(Shown(), Written(browse.Position(kMaxPositions), 6));
}

TEST_F(Search, UpAndDownWrapRoundTheStoredPositions) {
    Chord({1, 5, 8}, 1);
    ShowChordOnFretboard();
    PrevPosition(); // Down right after a search shows the last
    EXPECT_EQ(browse.posindex, 9);
    EXPECT_EQ(Shown(), "x 3 5 5 5 3");
    NextPosition(); // Up from the last shows the first
    EXPECT_EQ(browse.posindex, 1);
    EXPECT_EQ(Shown(), "x 3 2 0 1 0");
}

TEST_F(Search, LoneFingeringOfTheOnlyPlacementIsRedrawnByEveryArrow) {
    // C D# F has one fingering on the whole neck.
    Chord({1, 4, 6}, 1);
    ShowChordOnFretboard();
    const Placement only{4, 10, 1};
    ASSERT_EQ(Current(), only);
    EXPECT_EQ(Shown(), "x x 10 10 13 11");
    for (auto step : {NextPosition, PrevPosition}) {
        Globals::fret = {0, -1, -1, -1, -1, -1, -1};
        step();
        EXPECT_EQ(browse.posindex, 1);
        EXPECT_EQ(Shown(), "x x 10 10 13 11");
    }
    for (SearchStep kind : {SearchStep::Next, SearchStep::Previous}) {
        FindPositions(kind);
        EXPECT_EQ(Current(), only) << "kind " << static_cast<int>(kind);
        EXPECT_EQ(browse.posindex, 1);
        EXPECT_EQ(Shown(), "x x 10 10 13 11");
    }
}

TEST_F(Search, ChordsWithoutFingeringsFindNothingAndEnd) {
    struct Case {
        std::vector<int> notes;
        int root;
        bool ready; // chordready afterwards
    };
    const Case cases[] = {
        {{1, 5}, 1, false},   // two notes are no chord to search
        {{1}, 1, false},      // one note
        {{1, 5, 8}, 3, true}, // a bass that is not a chord note
    };
    for (const Case& c : cases) {
        StateTest::SetUp();
        Globals::chordset.clear();
        for (int n : c.notes) Globals::chordset.add(n);
        Globals::root = c.root;
        ShowChordOnFretboard();
        EXPECT_EQ(Globals::chordready, c.ready) << c.notes.size() << " notes";
        EXPECT_EQ(browse.poscount(), 0);
        EXPECT_EQ(Shown(), "x x x x x x") << "the board is left empty";
        Globals::chordready = true;
        FindPositions(SearchStep::Next);
        FindPositions(SearchStep::Previous);
        NextPosition();
        PrevPosition();
        EXPECT_EQ(browse.poscount(), 0);
        EXPECT_EQ(Shown(), "x x x x x x");
    }
}

TEST_F(Search, RightPastFret24AndLeftBeforeFret0WrapRoundTheNeck) {
    // E major from fret 24 on string notecount: round to the open low E.
    Chord({5, 9, 12}, 5);
    Globals::chordready = true;
    browse.bassstring = 3;
    browse.bassfret = 24;
    FindPositions(SearchStep::Next);
    EXPECT_EQ(Current().string, 6);
    EXPECT_EQ(Current().fret, 0);
    // G major from the open low string: back to fret 24, up from string 3.
    Chord({8, 12, 3}, 8);
    browse.bassstring = 6;
    browse.bassfret = 0;
    FindPositions(SearchStep::Previous);
    EXPECT_EQ(Current(), (Placement{3, 24, 2}));
}

TEST_F(Search, StalePlacementOfAChordThatGainedNotesReentersTheWalk) {
    // C major moved to fret 5 on string 3, then the chord grows to C13
    // (six notes: the bass must be on string 6) and is made ready without a
    // search. The stale placement counts as the end of fret 5.
    const std::initializer_list<int> c13 = {1, 3, 5, 8, 10, 11};
    Chord({1, 5, 8}, 1);
    ShowChordOnFretboard();
    FindPositions(SearchStep::Next);
    ASSERT_EQ(Current(), (Placement{3, 5, 2}));
    Chord(c13, 1);
    Globals::chordready = true;
    FindPositions(SearchStep::Next);
    EXPECT_EQ(browse.notecount, 6);
    EXPECT_EQ(Current(), (Placement{6, 8, 13}));

    Chord({1, 5, 8}, 1);
    ShowChordOnFretboard();
    FindPositions(SearchStep::Next);
    Chord(c13, 1);
    Globals::chordready = true;
    FindPositions(SearchStep::Previous);
    EXPECT_EQ(Current(), (Placement{6, 20, 13}));
}

TEST_F(Search, ArrowsBeforeAnySearchStartFromTheEndsOfTheNeck) {
    // Ctrl can make a chord ready before any search has run: Right then
    // finds the first placement and Left the last one.
    Chord({1, 5, 8}, 1);
    Globals::chordready = true;
    FindPositions(SearchStep::Next);
    EXPECT_EQ(Current(), (Placement{5, 3, 9}));
    ResetSearch();
    FindPositions(SearchStep::Previous);
    EXPECT_EQ(Current(), (Placement{4, 22, 3}));
}

TEST_F(Search, MoreThanSixNotesAreSearchedOverTheSixLowest) {
    Chord({1, 2, 3, 4, 5, 6, 7, 8}, 1);
    ShowChordOnFretboard();
    EXPECT_EQ(browse.notecount, 6);
    FindPositions(SearchStep::Next);
    FindPositions(SearchStep::Previous);
    EXPECT_LE(browse.poscount(), kMaxPositions);
}

TEST_F(Search, NotReadyLeavesEverythingAlone) {
    Chord({1, 5, 8}, 1);
    ShowChordOnFretboard();
    Globals::chordready = false;
    const Placement before = Current();
    const std::string shown = Shown();
    FindPositions(SearchStep::Next);
    NextPosition();
    PrevPosition();
    EXPECT_EQ(Current(), before);
    EXPECT_EQ(Shown(), shown);
    // Browsing after chordready is set again, without a search, uses the stored positions.
    Globals::chordready = true;
    NextPosition();
    EXPECT_EQ(Shown(), "x 3 2 0 1 3");
}

struct PoorCase {
    const char* fingering; // string 6 to string 1
    bool poor;
    const char* why;
};

class PositionFilter : public StateTest, public ::testing::WithParamInterface<PoorCase> {};

TEST_P(PositionFilter, JudgesTheCandidate) {
    const PoorCase& c = GetParam();
    std::istringstream in(c.fingering);
    Fingering candidate;
    candidate.fill(-1);
    int bassstring = 0;
    for (int s = 6; s >= 1; --s) {
        std::string t;
        in >> t;
        if (t == "x") continue;
        candidate[s] = std::stoi(t);
        if (!bassstring) bassstring = s;
    }
    const int bassfret = candidate[bassstring];
    EXPECT_EQ(FingeringIsPoor(candidate, bassstring, bassfret), c.poor) << c.why;
}

const PoorCase kPoorCases[] = {
    {"x 3 2 0 1 0", false, "four pressed strings at most"},
    {"x 3 2 5 5 3", true, "five pressed, four above the lowest fret"},
    {"x 3 5 5 5 3", false, "five pressed, three above the lowest"},
    {"3 3 5 5 5 3", false, "six pressed, three above the lowest, no open string"},
    {"3 3 5 5 5 0", true, "five pressed and an open string that is not the bass"},
    {"0 3 5 5 5 3", false, "five pressed above the open bass, three above the lowest"},
    {"0 2 2 1 0 0", false, "E major: four pressed"},
    {"0 0 0 0 0 0", true, "no pressed string at all"},
    {"x x x 0 0 10", true, "a high fret beside two open strings"},
    {"x x x 0 12 10", false, "a high fret beside only the open bass"},
    {"x x 7 7 8 0", true, "a high fret with an open treble string"},
    {"0 7 9 9 9 7", false, "five pressed above an open bass, three above the lowest"},
    {"0 7 9 9 9 9", true, "five pressed above an open bass, four above the lowest"},
    {"x 3 5 5 5 0", false, "four pressed, one open: low on the neck that is fine"},
    {"x 8 10 10 10 0", true, "four pressed and an open string high on the neck"},
};

std::ostream& operator<<(std::ostream& os, const PoorCase& c) {
    return os << c.fingering;
}

std::string FingeringName(const ::testing::TestParamInfo<PoorCase>& info) {
    std::string name = info.param.fingering;
    for (char& ch : name)
        if (ch == ' ') ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, PositionFilter, ::testing::ValuesIn(kPoorCases), FingeringName);

} // namespace
