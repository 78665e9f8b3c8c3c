// SPDX-License-Identifier: GPL-3.0-or-later
// The first fingering best gives is the one a guitar teacher writes: the
// table of tests/data/teacher-shapes.txt, sixty chords a beginner to
// intermediate guitarist meets most, each with the shape a teacher writes.
#include "book/fingering/ranking.h"
#include "book/symbols/symbol.h"
#include "model/notes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct TeacherShape {
    std::string symbol;
    std::string frets; // string 6 first, "x32010"
};

void PrintTo(const TeacherShape& t, std::ostream* os) {
    *os << t.symbol << " " << t.frets;
}

std::vector<TeacherShape> Table() {
    std::vector<TeacherShape> table;
    std::ifstream in(SORVANTO_TEST_DATA_DIR "/teacher-shapes.txt");
    for (TeacherShape t; in >> t.symbol >> t.frets;) table.push_back(t);
    return table;
}

std::string Compact(const Logic::Fingering& f) {
    std::string out;
    for (int s = 6; s >= 1; --s) out += f[s] < 0 ? "x" : std::to_string(f[s]);
    return out;
}

// Where the teacher's shape stands among the ranking's answers, 1 for first.
std::size_t Place(const TeacherShape& t, std::size_t within) {
    const auto r = Book::ReadChordSymbol(t.symbol);
    if (!r.symbol) return 0;
    const auto best = Book::BestFingerings(Book::ChordOfSymbol(*r.symbol), {}, within);
    for (std::size_t i = 0; i < best.size(); ++i)
        if (Compact(best[i].frets) == t.frets) return i + 1;
    return 0;
}

class TeacherTable : public ::testing::TestWithParam<TeacherShape> {};

TEST_P(TeacherTable, TheTeachersShapeComesFirst) {
    const TeacherShape& t = GetParam();
    const std::size_t place = Place(t, 8);
    ASSERT_NE(place, 0u) << t.symbol << ": " << t.frets << " is not among the first eight";
    EXPECT_EQ(place, 1u) << t.symbol << ": " << t.frets << " comes " << place;
}

INSTANTIATE_TEST_SUITE_P(Sixty, TeacherTable, ::testing::ValuesIn(Table()), [](const auto& info) {
    std::string name;
    for (char c : info.param.symbol)
        name += c == '#'   ? std::string("sharp")
                : c == '/' ? std::string("over")
                           : std::string(1, c);
    return name;
});

TEST(TeacherTable, HoldsSixtyChords) {
    EXPECT_EQ(Table().size(), 60u);
}

std::vector<std::string> FirstEight(const std::string& symbol, const std::array<int, 7>& tuning) {
    const auto r = Book::ReadChordSymbol(symbol);
    Book::RankOptions options;
    options.instrument = Book::GuitarInTuning(tuning);
    std::vector<std::string> out;
    for (const auto& f : Book::BestFingerings(Book::ChordOfSymbol(*r.symbol), options, 8))
        out.push_back(Compact(f.frets));
    return out;
}

// Open notes from string 1 to string 6, as the ranking takes them.
std::array<int, 7> Tuning(std::initializer_list<int> highfirst) {
    std::array<int, 7> t{};
    int s = 1;
    for (int n : highfirst) t[s++] = n;
    return t;
}

TEST(OpenTunings, OpenStringsThatAreChordNotesRing) {
    const int D = 3, A = 10, G = 8;
    const auto dadgad = Tuning({D, A, G, D, A, D});
    // D with its open strings ringing under the hand at fret 4.
    const auto d = FirstEight("D", dadgad);
    EXPECT_EQ(d.front(), "000204");
    // G sounds on more than three strings.
    const auto g = FirstEight("G", dadgad);
    ASSERT_FALSE(g.empty());
    EXPECT_GT(std::count_if(g.front().begin(), g.front().end(), [](char c) { return c != 'x'; }),
              3);
}

TEST(OpenTunings, DropDGivesDItsLowOpenRoot) {
    const int E = 5, B = 12, G = 8, D = 3, A = 10;
    const auto dropd = Tuning({E, B, G, D, A, D});
    // The open low D under the usual D shape, and the power chord on the
    // three open low strings.
    EXPECT_EQ(FirstEight("D", dropd).front(), "000232");
    EXPECT_EQ(FirstEight("D5", dropd).front(), "000xxx");
}

} // namespace
