// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/diagrams.h"
#include "logic/diagramtext.h"
#include "logic/glue.h"
#include "logic/search.h"
#include "model/globals.h"
#include "model/selection.h"
#include "tests/common/fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Frets = std::array<int, 7>;
using Pieces = std::array<std::string, 6>;

// Fret values written from string 6 to string 1, as a guitarist reads them.
Frets FromLow(int s6, int s5, int s4, int s3, int s2, int s1) {
    // The array is indexed by string number, so the arguments go in reversed, and slot 0, which
    // belongs to no string, holds 0. FromLow(x, 3, 2, 0, 1, 0) puts 3 at index 5 and -1 at index
    // 6.
    return {0, s1, s2, s3, s4, s5, s6};
}

// -1 marks a muted string and 0 an open one. The short name lets a call read like the usual chord
// notation x32010.
constexpr int x = -1;

// Both ends are included. Line() gives an empty string for a line that does not exist, so an
// expected "" at the end of a range does not show that the line is there; Count() does.
std::vector<std::string> MemoLines(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(Logic::diagramsText.Line(i));
    return out;
}

class DiagramsTest : public StateTest {
  protected:
    // The base set-up has to run first, because the scales, the visible flag and the header set
    // here are laid over its fresh state.
    void SetUp() override {
        StateTest::SetUp();
        // Two listed scales, as the small library holds them.
        Globals::scales[1] = {"Major", {0, 1, 3, 5, 6, 8, 10, 12, 1, 1, 1, 1, 1}};
        // Slot 0 is no note, and the tail is padded with 1, the root, which adds nothing to a set.
        // That leaves the five notes 1, 4, 6, 8 and 11.
        Globals::scales[2] = {"Minor pent.", {0, 1, 4, 6, 8, 11, 1, 1, 1, 1, 1, 1, 1}};
        Globals::scalecount = 2;
        // Text output to a hidden window clears the text first. With the window counted as open,
        // lines that a test adds stay in place.
        Logic::Headless().diagramsvisible = true;
        Logic::ClearDiagrams();
    }
};

// Piece 0 is the title, piece 1 the mute marks, and pieces 2 to 5 are four frets. String s sits in
// column 8 - s, so fret 1 on string 2 puts its O in column 6 of the first fret row. Open strings
// get no mark.
TEST(DiagramLayout, CMajorOpenChord) {
    Pieces expected{"    C     ", //
                    "  x       ", //
                    "  ||||O|  ", //
                    "  ||O|||  ", //
                    "  |O||||  ", //
                    "  ||||||  "};
    EXPECT_EQ(Logic::ChordDiagramPieces(FromLow(x, 3, 2, 0, 1, 0), "C"), expected);
}

// No string is open, so the grid starts at the lowest stopped fret, 3, whose number takes the two
// columns left of the grid. Fret 5 then falls two rows further down, in piece 4.
TEST(DiagramLayout, BarreAtThirdFretIsLabelled) {
    Pieces expected{"    C     ", //
                    "  x       ", //
                    "3 |O|||O  ", //
                    "  ||||||  ", //
                    "  ||OOO|  ", //
                    "  ||||||  "};
    EXPECT_EQ(Logic::ChordDiagramPieces(FromLow(x, 3, 5, 5, 5, 3), "C"), expected);
}

TEST(DiagramLayout, OpenStringsWithAHighFretStartAtTheLowestFret) {
    // Open strings, but fret 5 lies above fret 4: rows 2 to 5, the open strings unmarked.
    Pieces expected{"  Cadd9   ", //
                    "  x       ", //
                    "2 ||O|||  ", //
                    "  |O||||  ", //
                    "  ||||||  ", //
                    "  ||||O|  "};
    EXPECT_EQ(Logic::ChordDiagramPieces(FromLow(x, 3, 2, 0, 5, 0), "Cadd9"), expected);
}

// A two-digit label fills both columns and touches the grid. Frets 12, 13 and 14 land in pieces 2,
// 3 and 4.
TEST(DiagramLayout, HighPositionHasATwoDigitLabel) {
    auto p = Logic::ChordDiagramPieces(FromLow(x, 12, 14, 14, 13, 12), "A");
    EXPECT_EQ(p[2], "12|O|||O  ");
    EXPECT_EQ(p[3], "  ||||O|  ");
    EXPECT_EQ(p[4], "  ||OO||  ");
}

// With no stopped fret to start from, the start comes out as 24, the last fret of the board. All
// four rows are still drawn, so the diagram keeps its six pieces.
TEST(DiagramLayout, AllMutedStartsAtFret24) {
    Pieces expected{"          ", //
                    "  xxxxxx  ", //
                    "24||||||  ", //
                    "  ||||||  ", //
                    "  ||||||  ", //
                    "  ||||||  "};
    EXPECT_EQ(Logic::ChordDiagramPieces(FromLow(x, x, x, x, x, x), ""), expected);
}

TEST(DiagramLayout, TitleFieldCentresTheName) {
    struct Case {
        int length;
        int lead;
        int width;
    };
    // The lead is half the free room of ten columns, rounded down: 3 letters leave 7, so 3 blanks
    // come first. The empty name is listed with 4, and its field is blank throughout. From ten
    // letters on, the field is the name plus one blank, 12 giving 13, so that neighbouring
    // diagrams never touch.
    const Case cases[] = {{0, 4, 10},  {1, 4, 10},  {2, 4, 10}, {3, 3, 10}, {4, 3, 10},
                          {5, 2, 10},  {6, 2, 10},  {7, 1, 10}, {8, 1, 10}, {9, 0, 10},
                          {10, 0, 11}, {12, 0, 13}, {20, 0, 21}};
    for (const auto& c : cases) {
        const std::string name(static_cast<std::size_t>(c.length), 'm');
        const std::string field = Logic::TitleField(name);
        SCOPED_TRACE("name length " + std::to_string(c.length));
        EXPECT_EQ(field.size(), static_cast<std::size_t>(c.width));
        EXPECT_EQ(field.substr(0, static_cast<std::size_t>(c.lead)), std::string(c.lead, ' '));
        EXPECT_EQ(field.substr(static_cast<std::size_t>(c.lead), name.size()), name);
        EXPECT_EQ(field.find_first_not_of(' ', c.lead + name.size()), std::string::npos);
    }
}

TEST(DiagramLayout, StartFretAndLabel) {
    struct Case {
        Frets frets;
        int start;
        const char* label;
    };
    // An open string lets the grid start at the nut as long as no finger is above fret 4;
    // otherwise the lowest stopped fret comes first, and open strings do not count as that lowest
    // fret. A start at fret 1 gets a blank label of the same two columns.
    const Case cases[] = {
        {FromLow(x, 3, 2, 0, 1, 0), 1, "  "},    // open strings, all low
        {FromLow(3, 2, 0, 0, 0, 4), 1, "  "},    // fret 4 still in reach of the nut
        {FromLow(x, 3, 2, 0, 5, 0), 2, "2 "},    // open string but fret 5
        {FromLow(x, 3, 5, 5, 5, 3), 3, "3 "},    // no open string
        {FromLow(1, 3, 3, 2, 1, 1), 1, "  "},    // barre at fret 1, no open string
        {FromLow(x, 9, 11, 11, 11, 9), 9, "9 "}, // last one-digit label
        {FromLow(x, 10, 12, 12, 12, 10), 10, "10"},
        {FromLow(0, 0, 0, 0, 0, 0), 1, "  "}, // all open
        {FromLow(x, x, x, x, x, x), 24, "24"},
        {FromLow(x, x, x, x, x, 24), 24, "24"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Logic::DiagramStartFret(c.frets), c.start);
        EXPECT_EQ(Logic::StartLabel(Logic::DiagramStartFret(c.frets)), c.label);
    }
}

TEST_F(DiagramsTest, ClearWritesTheTuningHeader) {
    EXPECT_EQ(MemoLines(0, 2), (std::vector<std::string>{"E, A, D, G, B, E", "", ""}));
    EXPECT_EQ(Logic::diagramsText.Count(), 3);
    // diagline is the line, counted from 0, where the current band or the next output begins.
    // After a clear that is the first line behind the three header lines.
    EXPECT_EQ(Globals::diagline, 3);

    Globals::tuning[6] = 3; // string 6 down to D
    Logic::diagramsText.Append("left over");
    // The header is built again from the tuning of the moment, and the count of 3 shows that the
    // added line is gone.
    Logic::ClearDiagrams();
    EXPECT_EQ(Logic::diagramsText.Line(0), "D, A, D, G, B, E");
    EXPECT_EQ(Logic::diagramsText.Count(), 3);
}

TEST_F(DiagramsTest, EighthNarrowDiagramOpensTheNextBand) {
    const auto pieces = Logic::ChordDiagramPieces(FromLow(x, 3, 2, 0, 1, 0), "C");
    for (int i = 0; i < 7; ++i) Logic::AddDiagramToBand(pieces);
    EXPECT_EQ(Logic::diagramsText.Count(), 9);
    EXPECT_EQ(Logic::diagramsText.Line(3).size(), 70u);
    EXPECT_EQ(Globals::diagline, 3);

    Logic::AddDiagramToBand(pieces);
    // The new band starts 8 lines below the old one: six lines of diagram and two empty ones. The
    // count is then 3 + 6 + 2 + 6 = 17.
    EXPECT_EQ(Globals::diagline, 11);
    EXPECT_EQ(Logic::diagramsText.Count(), 17);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Logic::diagramsText.Line(3 + i).size(), 70u) << "line " << 3 + i;
        EXPECT_EQ(Logic::diagramsText.Line(11 + i), pieces[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(Logic::diagramsText.Line(9), "");
    EXPECT_EQ(Logic::diagramsText.Line(10), "");
}

TEST_F(DiagramsTest, WideTitleKeepsTheBandsColumnsAligned) {
    const auto narrow = Logic::ChordDiagramPieces(FromLow(x, 3, 2, 0, 1, 0), "C");
    const auto wide = Logic::ChordDiagramPieces(FromLow(x, 3, 2, 0, 1, 0), "C7#9b13add11");
    Logic::AddDiagramToBand(narrow);
    Logic::AddDiagramToBand(wide);
    Logic::AddDiagramToBand(narrow);
    for (int i = 0; i < 6; ++i) {
        const std::string line = Logic::diagramsText.Line(3 + i);
        // This has to be an assertion that stops the test, since substr below throws when the line
        // is shorter than its start position. All six lines of the wide diagram take 13 columns,
        // not just the title.
        ASSERT_EQ(line.size(), 10u + 13u + 10u) << "line " << 3 + i;
        EXPECT_EQ(line.substr(10, 13), wide[static_cast<std::size_t>(i)]);
        EXPECT_EQ(line.substr(23), narrow[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(Logic::diagramsText.Line(3).substr(10, 13), "C7#9b13add11 ");
}

TEST_F(DiagramsTest, ScalesHoldingTheChordAreGroupedByRoot) {
    NoteSet cmajor;
    for (int n : {1, 5, 8}) cmajor.add(n);
    // A scale is listed when it contains the whole chord. F Major is 6, 8, 10, 11, 1, 3, 5 and so
    // holds 1, 5 and 8; C Minor pent. has no 5 and is left out.
    EXPECT_EQ(Logic::ScalesForChordLines(cmajor),
              (std::vector<std::string>{"C Major", "F Major", "G Major", "A Minor pent."}));
    EXPECT_EQ(Logic::ScalesForChordLines(NoteSet{}).size(), 24u); // every scale on every root
}

TEST_F(DiagramsTest, ScaleListRightAfterAClearStartsAtLine3) {
    for (int n : {1, 5, 8}) Globals::chordset.add(n);
    Logic::AddScalesForChord();
    EXPECT_EQ(MemoLines(3, 8),
              (std::vector<std::string>{"C Major", "F Major", "G Major", "A Minor pent.", "", ""}));
    EXPECT_EQ(Logic::diagramsText.Count(), 9);
    // Four names and two empty lines follow the header, 3 + 4 + 2 = 9. After a list diagline
    // equals the line count, unlike after a diagram, where it stays on the band's title.
    EXPECT_EQ(Globals::diagline, 9);
}

TEST_F(DiagramsTest, OutputAfterABandStartsEightLinesBelowItsTitle) {
    const auto pieces = Logic::ChordDiagramPieces(FromLow(x, 3, 2, 0, 1, 0), "C");
    Logic::AddDiagramToBand(pieces);
    for (int n : {1, 5, 8}) Globals::chordset.add(n);
    Logic::AddScalesForChord();
    EXPECT_EQ(MemoLines(9, 16), (std::vector<std::string>{"", "", "C Major", "F Major", "G Major",
                                                          "A Minor pent.", "", ""}));
    EXPECT_EQ(Globals::diagline, 17);

    // After a list the next diagram starts right behind its two empty lines.
    Logic::AddDiagramToBand(pieces);
    EXPECT_EQ(MemoLines(17, 22), std::vector<std::string>(pieces.begin(), pieces.end()));
    EXPECT_EQ(Globals::diagline, 17);
    EXPECT_EQ(Logic::diagramsText.Count(), 23);

    // And a chart after that band again 8 lines below its title.
    Globals::scaleset.add(1);
    Logic::AddScaleChart();
    // The scale's name comes from the list selection and not from the notes: the set holds a
    // single note here.
    EXPECT_EQ(Logic::diagramsText.Line(25), "  C Major");
    EXPECT_EQ(Logic::diagramsText.Count(), 25 + 12);
    EXPECT_EQ(Globals::diagline, 37);
}

TEST_F(DiagramsTest, ScaleChartOfCMajor) {
    for (int n : {1, 3, 5, 6, 8, 10, 12}) Globals::scaleset.add(n);
    Logic::AddScaleChart();
    // Title, empty line, fret numbers, empty line, six strings and two empty lines make 12.
    ASSERT_EQ(Logic::diagramsText.Count(), 3 + 12);
    EXPECT_EQ(Logic::diagramsText.Line(3), "  C Major");
    EXPECT_EQ(Logic::diagramsText.Line(4), "");
    EXPECT_EQ(Logic::diagramsText.Line(5),
              "  0  1  2  3  4  5  6  7  8  9  10 11 12 13 14 15 16 17 18 "
              "19 20 21 22 23 24 ");
    EXPECT_EQ(Logic::diagramsText.Line(6), "");
    // String 1, high E: E F . G . A . B C . D . E ...
    EXPECT_EQ(Logic::diagramsText.Line(7),
              "  E |F |  |G |  |A |  |B |C |  |D |  |E |F |  |G |  |A |  |B "
              "|C |  |D |  |E |");
    // Two leading blanks and 25 cells of three characters, frets 0 to 24, give 77. Fret f
    // therefore starts at column 2 + 3 * f in the number row and in each string row.
    for (int i : {5, 7, 8, 9, 10, 11, 12}) EXPECT_EQ(Logic::diagramsText.Line(i).size(), 77u) << i;
    // String 6, low E, fret 12 in columns 38 to 40 under its number.
    EXPECT_EQ(Logic::diagramsText.Line(12).substr(2 + 3 * 12, 3), "E |");
    EXPECT_EQ(Logic::diagramsText.Line(5).substr(2 + 3 * 12, 3), "12 ");
    EXPECT_EQ(Logic::diagramsText.Line(13), "");
    EXPECT_EQ(Logic::diagramsText.Line(14), "");
    EXPECT_EQ(Globals::diagline, 15);
}

TEST_F(DiagramsTest, SharpNotesFillTheirCell) {
    Globals::root = 8;
    for (int n : {8, 10, 12, 1, 3, 5, 7}) Globals::scaleset.add(n); // G major
    // scaleitem counts from 0 but the scales from 1, so 0 selects Major in scales[1].
    Globals::scaleitem = 0;
    Logic::AddScaleChart();
    EXPECT_EQ(Logic::diagramsText.Line(3), "  G Major");
    EXPECT_EQ(Logic::diagramsText.Line(7).substr(2, 12), "E |  |F#|G |"); // string 1, frets 0 to 3
}

TEST_F(DiagramsTest, UserScaleChartIsTitledUser) {
    // The flag outranks the list, whose item 1 would otherwise give the title "A Minor pent.".
    Globals::userscale = true;
    Globals::root = 10;
    Globals::scaleitem = 1; // whatever the list shows
    for (int n : {10, 1, 5}) Globals::scaleset.add(n);
    Logic::AddScaleChart();
    EXPECT_EQ(Logic::diagramsText.Line(3), "  A user");
}

TEST_F(DiagramsTest, ScaleChartWithAnEmptyScaleListNamesOnlyTheRoot) {
    Globals::scaleitem = -1;
    Logic::AddScaleChart();
    EXPECT_EQ(Logic::diagramsText.Line(3), "  C");
}

TEST_F(DiagramsTest, TextOutputShowsAHiddenWindowClearedFirst) {
    Logic::Headless().diagramsvisible = false;
    // Without the clearing this line would stay at index 3, where the first scale name is expected
    // below.
    Logic::diagramsText.Append("from before the window was closed");
    Logic::AddScalesForChord();
    EXPECT_TRUE(Logic::Headless().diagramsvisible);
    EXPECT_EQ(Logic::diagramsText.Line(0), "E, A, D, G, B, E");
    EXPECT_EQ(Logic::diagramsText.Line(3), "C Major"); // the empty chord is in every scale
}

TEST_F(DiagramsTest, ChordDiagramOfTheDefaultFingering) {
    // The chord set need not be filled beforehand: the call works out the chord and its name from
    // the fingering on the board.
    Logic::AddChordDiagram();
    EXPECT_EQ(MemoLines(3, 8),
              (std::vector<std::string>{"    C     ", "  x       ", "  ||||O|  ", "  ||O|||  ",
                                        "  |O||||  ", "  ||||||  "}));
    EXPECT_EQ(Logic::diagramsText.Count(), 9);
    EXPECT_EQ(Globals::diagline, 3);
    EXPECT_TRUE(Globals::chordready);
    EXPECT_EQ(Globals::root, 1); // the chord follows the fingering shown
}

TEST_F(DiagramsTest, EightPressesOfDFillABandAndOpenTheNext) {
    // The same fingering is added each time; repeats are not dropped.
    for (int i = 0; i < 8; ++i) Logic::AddChordDiagram();
    for (int i = 3; i <= 8; ++i) EXPECT_EQ(Logic::diagramsText.Line(i).size(), 70u) << "line " << i;
    EXPECT_EQ(Logic::diagramsText.Line(9), "");
    EXPECT_EQ(Logic::diagramsText.Line(10), "");
    EXPECT_EQ(Logic::diagramsText.Line(11), "    C     ");
    EXPECT_EQ(Logic::diagramsText.Line(16), "  ||||||  ");
    EXPECT_EQ(Logic::diagramsText.Count(), 17);
    EXPECT_EQ(Globals::diagline, 11);
}

TEST_F(DiagramsTest, AllMutedFingeringStillGivesADiagram) {
    Globals::fret = FromLow(x, x, x, x, x, x);
    Logic::AddChordDiagram();
    EXPECT_EQ(Logic::diagramsText.Line(4), "  xxxxxx  ");
    EXPECT_EQ(Logic::diagramsText.Line(5), "24||||||  ");
    EXPECT_EQ(Logic::diagramsText.Line(8), "  ||||||  ");
}

// Number of diagrams side by side in each band, from the width of its title lines.
std::vector<int> DiagramsPerBand() {
    std::vector<int> counts;
    // Bands lie 8 lines apart only while the text holds nothing but diagrams, and dividing by 10
    // counts them correctly only for titles of up to nine letters.
    for (int line = 3; line < Logic::diagramsText.Count(); line += 8)
        counts.push_back(static_cast<int>(Logic::diagramsText.Line(line).size()) / 10);
    return counts;
}

TEST_F(DiagramsTest, AllDiagramsOfCMajor) {
    Logic::AddAllDiagrams();
    EXPECT_EQ(DiagramsPerBand(), (std::vector<int>{7, 7, 7, 7, 7, 7, 7, 7, 7, 3})); // 66
    EXPECT_EQ(Logic::diagramsText.Count(), 3 + 9 * 8 + 6);
    EXPECT_EQ(Globals::diagline, 3 + 9 * 8);

    // The first placement's nine fingerings in their order, then the next placement's.
    const Frets first[] = {
        FromLow(x, 3, 2, 0, 1, 0), FromLow(x, 3, 2, 0, 1, 3), FromLow(x, 3, 2, 0, 5, 0),
        FromLow(x, 3, 2, 0, 5, 3), FromLow(x, 3, 2, 5, 5, 3), FromLow(x, 3, 5, 0, 5, 0),
        FromLow(x, 3, 5, 0, 5, 3), FromLow(x, 3, 5, 5, 5, 0), FromLow(x, 3, 5, 5, 5, 3)};
    for (int d = 0; d < 9; ++d) {
        const auto pieces = Logic::ChordDiagramPieces(first[d], "C");
        const int top = d < 7 ? 3 : 11;
        const std::size_t column = static_cast<std::size_t>(d % 7) * 10;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Logic::diagramsText.Line(top + i).substr(column, 10),
                      pieces[static_cast<std::size_t>(i)])
                << "diagram " << d + 1 << ", line " << i;
    }
    EXPECT_EQ(Logic::diagramsText.Line(13).substr(20, 10),
              "3 |||||O  "); // fret 5 on string 3 comes next

    // The board ends on the first fingering of the first placement.
    EXPECT_EQ(Globals::fret, first[0]);
    // String 5 is tuned to A, and three frets up is C, the root on which the first placement
    // stands.
    EXPECT_EQ(Logic::browse.bassstring, 5);
    EXPECT_EQ(Logic::browse.bassfret, 3);
    EXPECT_TRUE(Globals::chordready);
}

TEST_F(DiagramsTest, AllDiagramsFollowTheFilter) {
    Globals::filteron = true;
    Logic::AddAllDiagrams();
    // Fingering 5 of the first placement (x 3 2 5 5 3) is left out: x 3 5 0 5 0 comes fifth.
    EXPECT_EQ(Logic::diagramsText.Line(7).substr(40, 10), "  ||O|O|  ");
    EXPECT_EQ(Logic::diagramsText.Line(5).substr(40, 10), "3 |O||||  ");
}

TEST_F(DiagramsTest, AllDiagramsAfterTheWindowWasClosedStartAfreshHeader) {
    Logic::AddChordDiagram();
    Logic::Headless().diagramsvisible = false; // closed: the text stays, unseen
    Logic::AddAllDiagrams();
    EXPECT_EQ(Logic::diagramsText.Line(0), "E, A, D, G, B, E");
    EXPECT_EQ(Logic::diagramsText.Line(1), "");
    EXPECT_EQ(Logic::diagramsText.Line(2), "");
    EXPECT_EQ(DiagramsPerBand().size(), 10u);
    EXPECT_EQ(Logic::diagramsText.Line(3).size(), 70u);
}

TEST_F(DiagramsTest, ChordWithoutFingeringsWritesNothing) {
    Globals::fret = FromLow(x, x, x, 0, 3, 3); // G D G: two notes, no fingering
    Logic::Headless().diagramsvisible = false;
    Logic::diagramsText.Append("unseen");
    Logic::AddAllDiagrams();
    // The window is neither shown nor cleared when there is nothing to write, so the three header
    // lines and the added line remain.
    EXPECT_FALSE(Logic::Headless().diagramsvisible);
    EXPECT_EQ(Logic::diagramsText.Count(), 4);
    EXPECT_EQ(Logic::diagramsText.Line(3), "unseen");
}

TEST(DiagramText, LineOperations) {
    Logic::DiagramText t;
    EXPECT_EQ(t.Line(0), "");
    t.Insert(0, "b"); // inserting at the end appends
    t.Insert(0, "a");
    t.Append("c");
    t.Insert(5, "never"); // past the end: nothing
    t.Delete(7);          // no such line: nothing
    t.Delete(-1);
    EXPECT_EQ(t.Lines(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(t.Line(3), "");
    EXPECT_EQ(t.Line(-1), "");
    t.Delete(1);
    // The lines are now "a" and "c", so index 2 below is the position just behind the last line,
    // while 9 is too far and changes nothing.
    t.AddToLine(0, "+");
    t.AddToLine(2, "d"); // the line after the last: appended
    t.AddToLine(9, "never");
    // Each line ends in CR LF, the last one included.
    EXPECT_EQ(t.SavedBytes(), "a+\r\nc\r\nd\r\n");
}

} // namespace
