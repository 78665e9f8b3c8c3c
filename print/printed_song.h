// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A ChordPro song read for printing: its heading, and its lines in order as
// the page shows them (lyrics with their chords, grids, tabs, comments,
// labels and the breaks the song asks for). Directives that only matter to
// other readers, and comment lines, are left out.
namespace Print {

// A chord standing before the character at byte `at` of its lyric line.
struct PlacedChord {
    std::string name;
    std::size_t at = 0;
};

enum class LineKind {
    Lyrics,        // text with chords over it; chords only when the text is blank
    Grid,          // cells: chords, beat marks and bar lines
    Tab,           // a line of a tab section, printed as it stands
    Comment,       // {comment}
    CommentItalic, // {comment_italic}
    CommentBox,    // {comment_box}
    Label,         // a section's label, or {chorus} calling the chorus again
    Space,         // a blank line between lines
    NewPage,
    ColumnBreak,
    Columns, // from here on the song is set in `columns` columns
};

struct SongLine {
    LineKind kind = LineKind::Lyrics;
    std::string text;
    std::vector<PlacedChord> chords; // Lyrics: in the order they stand
    std::vector<std::string> cells;  // Grid
    bool chorus = false;             // stands in a chorus, marked by a bar at its left
    int columns = 1;                 // Columns
    int sourceline = 0;              // its line in the song's text, from 1
};

struct PrintedSong {
    std::string title;
    std::vector<std::string> subtitles, artists, composers;
    std::string key, capo, tempo, time;
    std::vector<SongLine> lines;
};

// The songs of text (several when {new_song} parts them, as ScanSong
// parts them), which must be valid UTF-8. Chords are taken as written.
std::vector<PrintedSong> ReadPrintedSongs(std::string_view text);

} // namespace Print
