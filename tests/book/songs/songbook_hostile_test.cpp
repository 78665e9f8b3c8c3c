// SPDX-License-Identifier: GPL-3.0-or-later
// The songbook maker on hostile songs: time that grows with the input and not
// with its square, a burst of faults counted rather than kept, and a second
// pass over its own output that changes nothing.
#include "book/songs/songbook.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace {

using Book::MakeSongbook;

std::string Repeated(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// Many different chord names, eight to a line.
std::string ManyNames(std::size_t count) {
    const char* roots[] = {"C", "C#", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
    const char* qualities[] = {"", "m", "7", "m7", "maj7", "6", "9", "sus4", "dim7", "m7b5"};
    std::string out;
    std::size_t n = 0;
    for (const char* bass : roots)
        for (const char* q : qualities)
            for (const char* r : roots) {
                if (n == count) return out;
                out += std::string("[") + r + q + "/" + bass + "]la" + (++n % 8 ? " " : "\n");
            }
    return out;
}

struct HostileSong {
    const char* name;
    std::function<std::string()> make;
    std::size_t problems; // how many the song has
};

void PrintTo(const HostileSong& s, std::ostream* os) {
    *os << s.name;
}

class HostileSongs : public ::testing::TestWithParam<HostileSong> {};

// The figures are the benchmark's (bench/measure_song_hostile.sh); this only
// catches time that grows with the square of the input coming back, which
// took these songs from a tenth of a second to a minute.
TEST_P(HostileSongs, TakeTimeInProportionToTheirSize) {
    const std::string song = GetParam().make();
    const auto start = std::chrono::steady_clock::now();
    const auto r = MakeSongbook(song, {});
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took.count(), 20.0) << GetParam().name;
    EXPECT_EQ(r.problemcount, GetParam().problems);
    EXPECT_EQ(r.problems.size(), std::min(GetParam().problems, Book::kKeptSongProblems));
}

INSTANTIATE_TEST_SUITE_P(
    Songs, HostileSongs,
    ::testing::Values(
        HostileSong{"ChordsOnOneLine", [] { return Repeated("[C]", 80000); }, 0},
        HostileSong{"OpenBrackets", [] { return Repeated("[", 1 << 20); }, 1u << 20},
        HostileSong{"CarriageReturnsOnly", [] { return Repeated("[C]x\r", 400000); }, 0},
        HostileSong{"LongGridLine",
                    [] { return "{start_of_grid}\n" + Repeated("| C ", 100000) + "|\n{eog}\n"; },
                    0},
        HostileSong{"LinesWithoutChords", [] { return Repeated("la la la\n", 190000); }, 0},
        HostileSong{"ManySongs", [] { return Repeated("{new_song}\n", 100000); }, 0},
        HostileSong{"UnreadableChords", [] { return Repeated("[Cq]", 60000); }, 60000},
        HostileSong{"ManyNames", [] { return ManyNames(300); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostileSongs, KeepTheFirstProblemsInTheOrderOfTheSong) {
    // A fingering fault is found last but stands first.
    const auto r = MakeSongbook("[C7alt/A]a\n" + Repeated("[Cq]", 300), {});
    EXPECT_EQ(r.problemcount, 301u);
    ASSERT_EQ(r.problems.size(), Book::kKeptSongProblems);
    EXPECT_EQ(r.problems[0].line, 1);
    EXPECT_EQ(r.problems[1].line, 2);
    EXPECT_EQ(r.problems[1].column, 2);
    EXPECT_EQ(r.problems.back().column, 2 + 4 * 98);
}

struct SongText {
    const char* name;
    std::string text;
};

void PrintTo(const SongText& s, std::ostream* os) {
    *os << s.name;
}

class SecondPass : public ::testing::TestWithParam<SongText> {};

TEST_P(SecondPass, ChangesNothing) {
    const std::string once = MakeSongbook(GetParam().text, {}).text;
    EXPECT_EQ(MakeSongbook(once, {}).text, once);
}

INSTANTIATE_TEST_SUITE_P(
    Songs, SecondPass,
    ::testing::Values(
        SongText{"Plain", "{title: A}\n[C]a [G]b\n"},
        SongText{"TextBeforeTheFirstNewSong", "Some text\n{new_song}\n{title: X}\n[C]la\n"},
        SongText{"DirectiveBeforeTheFirstNewSong", "{title: A}\n{new_song}\n{title: B}\n[C]la\n"},
        SongText{"NewSongFirst", "{new_song}\n{title: A}\n[C]a\n{ns}\n[G]b\n"},
        SongText{"CarriageReturnsOnly", "{title: A}\r{key: G}\r[G]a [D]b\r"},
        SongText{"NoLineEndAtTheEnd", "{title: A}"}, SongText{"NoMetadata", "[C]a\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SongLineEnds, ACarriageReturnOnlySongKeepsThemAndItsDefinesFollowTheMetadata) {
    const auto r = MakeSongbook("{title: A}\r{artist: B}\r[C]x\r", {});
    EXPECT_EQ(r.text, "{title: A}\r{artist: B}\r{define: C base-fret 1 frets x 3 2 0 1 0 fingers x "
                      "3 2 0 1 0}\r[C]x\r");
    const auto crlf = MakeSongbook("{title: A}\r\n[C]x\r\n", {});
    EXPECT_EQ(
        crlf.text,
        "{title: A}\r\n{define: C base-fret 1 frets x 3 2 0 1 0 fingers x 3 2 0 1 0}\r\n[C]x\r\n");
}

} // namespace

// Defines set in a song whose first line ends in CR, just before an LF, keep
// the line that follows: the CR and the LF would otherwise read as one CRLF.
TEST(SongLineEnds, DefinesBeforeAnLfKeepTheBlankLineAfterThem) {
    const std::string song = "{title: T}\r{key: C}\n\n[C]x\n";
    const Book::SongbookResult once = Book::MakeSongbook(song, Book::SongbookSettings{});
    EXPECT_NE(once.text.find("}\r\n\n[C]x\n"), std::string::npos) << once.text;
    EXPECT_EQ(Book::MakeSongbook(once.text, Book::SongbookSettings{}).text, once.text);
}
