// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/printed_song.h"

#include <gtest/gtest.h>

namespace {

using Print::LineKind;
using Print::ReadPrintedSongs;

// Feeds short ChordPro texts to ReadPrintedSongs and checks the songs that come back: heading
// fields from directives, and lines with a kind, a text and, where they apply, chords, grid cells
// or a column count. Chord positions count characters in the text after the chords have been taken
// out.
TEST(PrintedSong, ChordsComeOutOfTheWordsAndStandBeforeTheirCharacter) {
    const auto songs = ReadPrintedSongs("{t: A}\n  [G]Hel[C]lo [*riff]you[D]\n");
    ASSERT_EQ(songs.size(), 1u);
    ASSERT_EQ(songs[0].lines.size(), 1u);
    const auto& line = songs[0].lines[0];
    EXPECT_EQ(line.text, "Hello you");
    ASSERT_EQ(line.chords.size(), 4u);
    EXPECT_EQ(line.chords[0].at, 0u);
    // "Hel" stands before this chord, so it is at 3; the brackets and the two leading spaces do
    // not count.
    EXPECT_EQ(line.chords[1].at, 3u);
    EXPECT_EQ(line.chords[2].name, "riff"); // an annotation is set where a chord would be
    // Equal to the length of "Hello you": a chord after the last character stands at the end of
    // the text.
    EXPECT_EQ(line.chords[3].at, 9u);
}

TEST(PrintedSong, TheHeadingIsReadFromItsDirectives) {
    const auto s = ReadPrintedSongs("{title: T}\n{st: S}\n{artist: A}\n{artist: B}\n"
                                    "{composer: C}\n{key: Am}\n{capo: 3}\n{tempo: 80}\n"
                                    "{time: 6/8}\n")[0];
    EXPECT_EQ(s.title, "T");
    EXPECT_EQ(s.subtitles, (std::vector<std::string>{"S"}));
    EXPECT_EQ(s.artists, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(s.composers, (std::vector<std::string>{"C"}));
    // One comparison for four string fields: "Am", "3", "80" and "6/8" joined.
    EXPECT_EQ(s.key + s.capo + s.tempo + s.time, "Am3806/8");
    EXPECT_TRUE(s.lines.empty());
}

TEST(PrintedSong, SectionsGiveTheirLinesTheirKind) {
    const auto s = ReadPrintedSongs("{t: A}\n{soc}\n[C]la\n\n\n{eoc}\n{chorus}\n"
                                    "{start_of_verse: Verse 2}\n{start_of_bridge}\n"
                                    "{sog: 4x4}\n| G . | C~D |\n{eog}\n{sot}\n  e|-0-|\n"
                                    "# not a comment in a tab\n{eot}\n# a comment\n"
                                    "{c: x}\n{ci: y}\n{cb: z}\n{np}\n{colb}\n{col: 3}\n"
                                    "{start_of_abc}\nX:1\n{end_of_abc}\n")[0];
    std::vector<LineKind> kinds;
    for (const auto& l : s.lines) kinds.push_back(l.kind);
    // One kind for each line kept, in order. The two blank lines give a single Space, while the #
    // comment outside the tab and the whole abc block give nothing.
    EXPECT_EQ(kinds, (std::vector<LineKind>{
                         LineKind::Lyrics, LineKind::Space, LineKind::Label, LineKind::Label,
                         LineKind::Label, LineKind::Grid, LineKind::Tab, LineKind::Tab,
                         LineKind::Comment, LineKind::CommentItalic, LineKind::CommentBox,
                         LineKind::NewPage, LineKind::ColumnBreak, LineKind::Columns}));
    EXPECT_TRUE(s.lines[0].chorus);
    EXPECT_TRUE(s.lines[1].chorus);
    // The label made by {chorus} comes after {eoc}, so it is not part of the chorus.
    EXPECT_FALSE(s.lines[2].chorus);
    EXPECT_EQ(s.lines[2].text, "Chorus");
    EXPECT_EQ(s.lines[3].text, "Verse 2");
    EXPECT_EQ(s.lines[4].text, "Bridge");
    // Cells are split at spaces, so C~D stays one cell.
    EXPECT_EQ(s.lines[5].cells, (std::vector<std::string>{"|", "G", ".", "|", "C~D", "|"}));
    EXPECT_EQ(s.lines[6].text, "  e|-0-|");
    EXPECT_EQ(s.lines[7].text, "# not a comment in a tab");
    EXPECT_EQ(s.lines[13].columns, 3);
}

TEST(PrintedSong, EachNewSongIsASongOfItsOwn) {
    const auto songs = ReadPrintedSongs("{new_song}\n{t: One}\n[G]a\n{ns}\n{t: Two}\n[C]b\n");
    // The {new_song} at the very start must not produce an empty song before "One".
    ASSERT_EQ(songs.size(), 2u);
    EXPECT_EQ(songs[0].title, "One");
    EXPECT_EQ(songs[1].title, "Two");
    ASSERT_EQ(songs[1].lines.size(), 1u);
    EXPECT_EQ(songs[1].lines[0].text, "b");
}

} // namespace
