// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/songs/chordpro_song.h"
#include "tests/common/case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Book::ScanSong;

namespace {

// Each chord as "text@line:column", grid chords marked with a 'g'.
std::vector<std::string> Chords(const std::string& song) {
    std::vector<std::string> out;
    // The loop holds a reference into the temporary scan result, which keeps that result alive
    // until the loop ends; each text is copied into the output.
    for (const auto& c : ScanSong(song).chords)
        out.push_back(std::string(c.text) + "@" + std::to_string(c.where.line) + ":" +
                      std::to_string(c.where.column) + (c.ingrid ? "g" : ""));
    return out;
}

using Texts = std::vector<std::string>;

// A column is that of the chord's first character, after its bracket, counted from 1. The two
// bytes of the accented letter count once, which puts D/F# at column 7 and not 8.
TEST(SongScan, FindsBracketChordsWithLineAndCharacterColumn) {
    EXPECT_EQ(Chords("[C]Hello [Am7/G]there\n\nCaf\xC3\xA9 [D/F#]x [G]"),
              (Texts{"C@1:2", "Am7/G@1:11", "D/F#@3:7", "G@3:15"}));
    // A byte order mark is no column of the first line.
    EXPECT_EQ(Chords("\xEF\xBB\xBF[C]x\n"), (Texts{"C@1:2"}));
}

TEST(SongScan, LeavesOutAnnotationsCommentsAndVerbatimSections) {
    const std::string song = "# [X]comment\n"
                             "[*rit.][][D]a\n"
                             "{start_of_tab}\n"
                             "e|--[3]--|\n"
                             "{end_of_tab}\n"
                             "{sot}\n"
                             "[4]\n"
                             "{eot}\n"
                             "{start_of_abc}\n"
                             "X:1 [CEG]\n"
                             "{end_of_abc}\n"
                             "[E]b\n";
    EXPECT_EQ(Chords(song), (Texts{"D@2:11", "E@12:2"}));
}

// A second opening bracket before any closing one ends the first as a problem, and reading goes on
// from the second, so C is still found at column 12. The end of a line does the same for a bracket
// left open there.
TEST(SongScan, ReportsABracketLeftOpenAndReadsOn) {
    const auto s = ScanSong("[G7 open, [C]and\n[Am\n");
    EXPECT_EQ(Chords("[G7 open, [C]and\n[Am\n"), (Texts{"C@1:12"}));
    ASSERT_EQ(s.problems.size(), 2u);
    EXPECT_EQ(s.problems[0].line, 1);
    EXPECT_EQ(s.problems[0].column, 1);
    EXPECT_EQ(s.problems[1].line, 2);
    EXPECT_EQ(s.problems[1].message, "chord bracket '[' is not closed on its line");
}

// Text before the first bar line and after the last is no cell, and dots, slashes, percent signs
// and the ending number in "|2>" are no chords. A tilde splits a cell, so "C~G" gives chords at
// columns 17 and 19. Once the grid is closed, bar lines mean nothing.
TEST(SongScan, ReadsGridCellsBetweenTheBarLines) {
    const std::string song = "{start_of_grid: 1+4x2+1}\n"
                             "Intro || Am . | C~G / | %  | [Dm] . |2> E7 :| x3\n"
                             "| F . . . |. \n"
                             "{end_of_grid}\n"
                             "| Bm is no grid here\n";
    EXPECT_EQ(Chords(song),
              (Texts{"Am@2:10g", "C@2:17g", "G@2:19g", "Dm@2:31g", "E7@2:41g", "F@3:3g"}));
}

// Short names come back as the long ones, case and surrounding blanks are dropped, and what
// follows the hyphen becomes the selector. A directive without a colon has an empty value.
TEST(SongScan, ReadsDirectiveNamesSelectorsAndValues) {
    const std::string song = "{t:Night}\n{ Subtitle : a b }\n{define-guitar: C base-fret 1}\n"
                             "{capo}\n{sog}\n";
    const auto d = ScanSong(song).directives;
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[0].name, "title");
    EXPECT_EQ(d[0].value, "Night");
    // The span must point at the value in the song's own text, so that it can be replaced there.
    EXPECT_EQ(song.substr(d[0].valuespan.offset, d[0].valuespan.length), "Night");
    EXPECT_EQ(d[1].name, "subtitle");
    EXPECT_EQ(d[1].value, "a b");
    EXPECT_EQ(d[2].name, "define");
    EXPECT_EQ(d[2].selector, "guitar");
    EXPECT_EQ(d[3].name, "capo");
    EXPECT_EQ(d[3].value, "");
    EXPECT_EQ(d[4].name, "start_of_grid");
}

struct HeaderCase {
    std::string song;
    std::string before; // the song up to where defines go
};

// GoogleTest finds this by argument lookup and prints the song rather than the bytes of the
// struct.
void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.song;
}

class SongHeader : public ::testing::TestWithParam<HeaderCase> {};

// The header end is an offset into the song, so the text before it is where defines would follow.
TEST_P(SongHeader, EndsAfterTheLeadingMetadata) {
    const auto s = ScanSong(GetParam().song);
    EXPECT_EQ(GetParam().song.substr(0, s.songs.front().headerend), GetParam().before);
}

// A blank line between metadata lines belongs to the header, one after the last does not. A
// section start, a chord or a comment directive ends the header, so metadata after it does not
// count; with one of them first, the header is empty.
INSTANTIATE_TEST_SUITE_P(
    Songs, SongHeader,
    ::testing::Values(
        HeaderCase{"{title: A}\n{artist: B}\n\n[C]x\n", "{title: A}\n{artist: B}\n"},
        HeaderCase{"# by me\n{t: A}\n\n{key: G}\n{define: C base-fret 1 frets x 3 2 0 1 0}\n"
                   "{start_of_verse}\n{capo: 2}\n",
                   "# by me\n{t: A}\n\n{key: G}\n{define: C base-fret 1 frets x 3 2 0 1 0}\n"},
        HeaderCase{"[C]no metadata\n{title: late}\n", ""},
        HeaderCase{"{comment: first}\n{title: A}\n", ""}, HeaderCase{"{title: A}", "{title: A}"}),
    Tests::PrintedName());

TEST(SongScan, ANewSongHasAHeaderOfItsOwn) {
    const std::string file = "{new_song}\n{t: One}\n[C]a\n{ns}\n{t: Two}\n\n[D]b\n";
    const auto s = ScanSong(file);
    ASSERT_EQ(s.songs.size(), 2u);
    EXPECT_EQ(file.substr(0, s.songs[0].headerend), "{new_song}\n{t: One}\n");
    // Both offsets count from the start of the file and not of the song, so the length is their
    // difference.
    EXPECT_EQ(file.substr(s.songs[1].start, s.songs[1].headerend - s.songs[1].start),
              "{ns}\n{t: Two}\n");
}

TEST(SongScan, KeepsTheSongsOwnLineEnd) {
    EXPECT_EQ(ScanSong("{title: A}\r\n[C]x\r\n").lineend, "\r\n");
    // The first line end decides for the whole song, even when later ones differ.
    EXPECT_EQ(ScanSong("{title: A}\n[C]x\r\n").lineend, "\n");
    const auto last = ScanSong("{title: A}");
    // A header that runs to the end of the text without a line end says so, since a define put
    // there would otherwise join its last line.
    EXPECT_TRUE(last.songs.front().headerneedslineend);
    EXPECT_FALSE(ScanSong("{title: A}\n").songs.front().headerneedslineend);
}

// Lines count from 1, and no value means that the whole text is valid UTF-8.
struct Utf8Case {
    std::string text;
    std::optional<int> badline;
};

// The cases hold broken bytes on purpose, so they are printed escaped.
void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << Tests::Escaped(c.text);
}

class SongUtf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(SongUtf8, NamesTheLineOfTheFirstBadByte) {
    EXPECT_EQ(Book::FirstInvalidUtf8Line(GetParam().text), GetParam().badline);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SongUtf8,
    ::testing::Values(Utf8Case{"plain\n[C]x\n", std::nullopt},
                      Utf8Case{"Caf\xC3\xA9 \xE2\x99\xAD \xF0\x9D\x84\x9E\n", std::nullopt},
                      Utf8Case{"a\nb\n\xC3\x28\n", 3},        // a lead byte without its follower
                      Utf8Case{"\xC0\x80", 1},                // an overlong NUL
                      Utf8Case{"a\n\xED\xA0\x80", 2},         // a surrogate
                      Utf8Case{"a\n\n\n\xF4\x90\x80\x80", 4}, // above U+10FFFF
                      Utf8Case{"ok\n\xE2\x99", 2},            // cut short at the end
                      Utf8Case{"\xFF", 1}, Utf8Case{"x\x80y", 1}),
    Tests::PrintedName()); // a lone follower

TEST(SongEdits, ReplaceAndInsertInOffsetOrder) {
    const std::string text = "{title: A}\n[C]x [G]y\n";
    // Offsets refer to the text before any edit, so they need no shifting and may come in any
    // order. The first line takes bytes 0 to 10, which makes 11 the start of the second; two
    // insertions at the same place keep the order they were given in.
    std::vector<Book::SongEdit> edits{
        {17, 1, "A"}, {12, 1, "D"}, {11, 0, "{define: 1}\n"}, {11, 0, "{define: 2}\n"}};
    EXPECT_EQ(Book::ApplySongEdits(text, edits),
              "{title: A}\n{define: 1}\n{define: 2}\n[D]x [A]y\n");
    EXPECT_EQ(Book::ApplySongEdits(text, {}), text);
}

} // namespace

namespace {

// Odd lines a song may hold: every piece found lies within the text, and a
// song written back with no changes is the same bytes.
TEST(SongScan, OddLinesGiveSpansWithinTheText) {
    for (const std::string song :
         {"{", "}", "{}", "{:}", "{ }\n", "[", "]", "[]]", "[[[", "{sog}\n|\n||||\n~ ~~ [] [\n",
          "{start_of_tab}\n[C]", "{end_of_tab}\n[C]", "{t:\n", "\r\n\r\n", "\n\n{title}\n",
          "{sog}\n| [ |\n| ] | C~ ~D |\n{eog}", "\xEF\xBB\xBF", "\xEF\xBB\xBF{title: A}\r"}) {
        const auto s = ScanSong(song);
        for (const auto& c : s.chords) {
            EXPECT_LE(c.where.offset + c.where.length, song.size()) << song;
            // Empty brackets must yield no chord at all rather than one without text.
            EXPECT_FALSE(c.text.empty()) << song;
        }
        for (const auto& d : s.directives)
            EXPECT_LE(d.valuespan.offset + d.valuespan.length, song.size()) << song;
        for (const auto& p : s.songs) EXPECT_LE(p.headerend, song.size()) << song;
        EXPECT_EQ(Book::ApplySongEdits(song, {}), song);
    }
}

} // namespace

TEST(SongScan, ALoneCarriageReturnEndsALine) {
    EXPECT_EQ(ScanSong("{title: A}\r[C]x\r").lineend, "\r");
    EXPECT_EQ(Chords("[C]x\r[G]y\r\n[D]z"), (Texts{"C@1:2", "G@2:2", "D@3:2"}));
}

TEST(SongScan, ANewSongAfterTextOpensTheNextSong) {
    // Comments and blank lines alone make no song, so the directive opens the first one; any other
    // text before it already is a song.
    EXPECT_EQ(ScanSong("# a comment\n\n{new_song}\n[C]a\n").songs.size(), 1u);
    const std::string file = "Some text\n{new_song}\n{t: A}\n[C]a\n";
    const auto s = ScanSong(file);
    ASSERT_EQ(s.songs.size(), 2u);
    EXPECT_EQ(file.substr(s.songs[1].start, s.songs[1].headerend - s.songs[1].start),
              "{new_song}\n{t: A}\n");
}
