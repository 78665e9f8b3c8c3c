// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary songs to the ChordPro reader and the songbook writer.
// Besides the sanitizers' own checks it traps when the song written back,
// passed through again, changes; when a byte of the song other than the
// defines added is lost or changed (without a move to another key); or when
// the reader gives a span outside the text.
#include "book/songs/chordpro_song.h"
#include "book/songs/songbook.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Line {
    std::string_view text, end; // end: "\n", "\r\n", "\r" or empty for the last
};

// The lines of text as the reader splits them.
std::vector<Line> Lines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back({text.substr(start), {}});
            break;
        }
        const std::size_t next = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        lines.push_back({text.substr(start, end - start), text.substr(end, next - end)});
        start = next;
    }
    return lines;
}

bool IsAddedLine(std::string_view text) {
    return (text.starts_with("{define: ") || text.starts_with("{capo: ")) && text.ends_with("}");
}

// Whether out is in with only define lines inserted: every other line kept,
// in order, with its line end (the last line may gain one).
bool OnlyDefinesAdded(std::string_view in, std::string_view out) {
    const auto ins = Lines(in), outs = Lines(out);
    std::size_t i = 0;
    for (const Line& o : outs) {
        if (i < ins.size() && o.text == ins[i].text &&
            (o.end == ins[i].end || (ins[i].end.empty() && i + 1 == ins.size()))) {
            ++i;
            continue;
        }
        if (!IsAddedLine(o.text)) return false;
    }
    return i == ins.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view song(reinterpret_cast<const char*>(data), size);
    if (Book::FirstInvalidUtf8Line(song)) return 0; // the command refuses such a song
    const Book::ScannedSong scanned = Book::ScanSong(song);
    for (const auto& c : scanned.chords)
        if (c.where.offset + c.where.length > size || c.where.line < 1 || c.where.column < 1)
            __builtin_trap();
    for (const auto& d : scanned.directives)
        if (d.where.offset + d.where.length > size ||
            d.valuespan.offset + d.valuespan.length > size)
            __builtin_trap();
    if (scanned.problems.size() > Book::kKeptSongProblems ||
        scanned.problemcount < scanned.problems.size())
        __builtin_trap();

    const Book::SongbookSettings settings;
    const Book::SongbookResult once = Book::MakeSongbook(song, settings);
    if (!OnlyDefinesAdded(song, once.text)) __builtin_trap();
    const Book::SongbookResult twice = Book::MakeSongbook(once.text, settings);
    if (twice.text != once.text) __builtin_trap();
    return 0;
}
