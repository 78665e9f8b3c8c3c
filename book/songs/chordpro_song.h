// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A ChordPro song as its bytes: where its chords and directives are, so that
// it can be written back with a few pieces changed and every other byte (line
// ends, spacing, directives nobody here knows) as it was.
//
// Chords stand in brackets in lyric lines ("[Am7/G]Hello"); inside a grid
// section ({start_of_grid} ... {end_of_grid}) they stand bare between the bar
// lines ("| Am . . . | C~G . . . |"). Lines starting with '#' are comments; tab
// sections and embedded abc, lilypond, svg and text blocks are kept verbatim.
namespace Book {

// A piece of the song's text: bytes [offset, offset + length), starting at
// line and column (both from 1, the column counted in characters).
struct SongSpan {
    std::size_t offset = 0;
    std::size_t length = 0;
    int line = 0;
    int column = 0;
};

struct SongChord {
    std::string_view text; // as written, without the brackets: a view of the scanned text
    SongSpan where;        // the chord's text
    bool ingrid = false;
};

struct SongDirective {
    std::string name;     // lower case, short names made long ("t" is "title")
    std::string selector; // "guitar" of {define-guitar: ...}, else empty
    std::string value;    // the text after the name and its colon, trimmed
    SongSpan where;       // the whole line without its line end
    SongSpan valuespan;   // value's bytes (length 0 just before '}' when empty)
};

// What the reader could not make sense of, such as a bracket left open.
struct SongProblem {
    int line = 0;
    int column = 0;
    std::string message;
};

// One song of a file; a file may hold several, each after the first opening
// with {new_song}. A {new_song} with only blank lines and comments before it
// opens the first song; after anything else it opens the next one.
struct SongPart {
    std::size_t start = 0; // the offset of its first line
    // Where lines go that belong with the song's leading metadata: just after
    // the last directive of the run of metadata directives (and comments and
    // blank lines) the song opens with, or at its very start.
    std::size_t headerend = 0;
    bool headerneedslineend = false; // the file ends on that line without a line end
};

// At most this many problems are kept; the rest are only counted.
constexpr std::size_t kKeptSongProblems = 100;

struct ScannedSong {
    std::vector<SongChord> chords;           // in the order they stand
    std::vector<SongDirective> directives;   // in the order they stand
    std::vector<SongProblem> problems;       // the first kKeptSongProblems
    std::size_t problemcount = 0;            // all of them
    std::vector<SongPart> songs{SongPart{}}; // in file order; at least one
    std::string lineend = "\n";              // the file's own, as its first line ends: "\r\n", "\r"
};

// Reads text, which must be valid UTF-8 (see FirstInvalidUtf8Line); the
// chords it finds are views of text, which must outlive them.
ScannedSong ScanSong(std::string_view text);

// The line (from 1) of the first byte that is not valid UTF-8, if any.
std::optional<int> FirstInvalidUtf8Line(std::string_view text);

// A replacement of the bytes [offset, offset + length); length 0 inserts.
struct SongEdit {
    std::size_t offset = 0;
    std::size_t length = 0;
    std::string text;
};

// text with edits applied; edits must not overlap. Insertions at the same
// offset stay in the order given.
std::string ApplySongEdits(std::string_view text, std::vector<SongEdit> edits);

// The full directive name of a short one ("t" -> "title", "sog" ->
// "start_of_grid"), lower case; other names are only made lower case.
std::string LongDirectiveName(std::string_view name);

} // namespace Book
