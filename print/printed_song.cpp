// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/printed_song.h"

#include "book/songs/chordpro_song.h"

#include <algorithm>
#include <cctype>

namespace Print {
namespace {

// Reads ChordPro text into songs made of typed lines. Reader has ScanSong find the directives and
// the song starts, then Run walks the text line by line and matches both by byte offset, so the
// offsets must belong to the same text. Line passes each line to Directive, GridLine or LyricLine,
// or keeps it as tab text, depending on section, which the start and end directives switch.
// Finished lines go through Add, which stamps them with their source line and the chorus flag and
// drops surplus gaps.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A section's label: the value of {start_of_verse: Verse 1}, or the label
// attribute of {start_of_verse label="Verse 1"}.
std::string SectionLabel(const std::string& value) {
    const std::string attribute = "label=\"";
    if (value.rfind(attribute, 0) == 0) {
        const std::size_t end = value.find('"', attribute.size());
        // In label="Verse 1" the text starts at 7 and the closing quote is at 14, so 7 characters
        // are taken. With no closing quote, npos takes the rest.
        return value.substr(attribute.size(),
                            end == std::string::npos ? end : end - attribute.size());
    }
    return value;
}

// A grid's shape ("4x4", "1+4x2+4") says how many cells a row has; only
// other text is a label.
bool IsGridShape(const std::string& value) {
    return !value.empty() && value.find_first_not_of("0123456789+x ") == std::string::npos;
}

// An empty value, 0 or text that is not a plain number gives 1, and 7 gives 4. The cap of 99 after
// each digit keeps a long run of digits from overflowing.
int ColumnsOf(const std::string& value) {
    int n = 0;
    for (char c : value) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return 1;
        n = std::min(n * 10 + (c - '0'), 99);
    }
    return std::clamp(n, 1, 4);
}

SongLine Made(LineKind kind, std::string text = {}) {
    SongLine line;
    line.kind = kind;
    line.text = std::move(text);
    return line;
}

enum class Section { Lyrics, Grid, Tab, Hidden };

class Reader {
  public:
    // text is a view, so the caller's buffer must outlive the reader.
    explicit Reader(std::string_view text) : text(text), scanned(Book::ScanSong(text)) {}

    std::vector<PrintedSong> Run() {
        // Lines need a song to go into from the start, so even empty text yields one song.
        songs.emplace_back();
        std::size_t start = 0;
        int lineno = 0;
        while (start < text.size()) {
            ++lineno;
            std::size_t end = text.find('\n', start);
            // Taken before end is pulled in for a carriage return, so that the next line starts
            // after the whole line ending.
            const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
            if (end == std::string_view::npos) end = text.size();
            if (end > start && text[end - 1] == '\r') --end;
            std::size_t from = start;
            // A byte order mark is kept out of the first line's content, while start stays 0 for
            // the comparison with the song starts.
            if (lineno == 1 && text.substr(start, 3) == "\xEF\xBB\xBF") from += 3;
            Line(start, from, end, lineno);
            start = next;
        }
        // Add cannot tell that a gap is the last thing in a song, so trailing gaps are taken off
        // here.
        for (auto& s : songs) {
            while (!s.lines.empty() && s.lines.back().kind == LineKind::Space) s.lines.pop_back();
        }
        return std::move(songs);
    }

  private:
    PrintedSong& Song() { return songs.back(); }

    void Add(SongLine line, int lineno) {
        line.sourceline = lineno;
        line.chorus = chorus;
        if (line.kind == LineKind::Space) {
            // One gap for a run of blank lines, and none at a song's start.
            if (Song().lines.empty() || Song().lines.back().kind == LineKind::Space) return;
        }
        Song().lines.push_back(std::move(line));
    }

    void Line(std::size_t start, std::size_t from, std::size_t to, int lineno) {
        // Run has already made the first song, which is why nextsong begins at 1. Chorus and
        // section are reset so that one left open does not run on into the next song.
        if (nextsong < scanned.songs.size() && start >= scanned.songs[nextsong].start) {
            ++nextsong;
            songs.emplace_back();
            chorus = false;
            section = Section::Lyrics;
        }
        const std::string_view raw = text.substr(from, to - from);
        const std::string_view t = Trimmed(raw);
        // The scanner reads every {...} line as a directive, in any section.
        const Book::SongDirective* d = nullptr;
        // Directives behind this line are passed for good, which relies on their being in order of
        // offset.
        while (nextdirective < scanned.directives.size() &&
               scanned.directives[nextdirective].where.offset < from)
            ++nextdirective;
        if (nextdirective < scanned.directives.size() &&
            scanned.directives[nextdirective].where.offset == from)
            d = &scanned.directives[nextdirective];

        if (section == Section::Tab || section == Section::Hidden) {
            // Within a song, just the matching end leaves such a section. A {title: x} inside a
            // tab is printed as it stands and sets no title.
            if (d && d->name == sectionend) {
                section = Section::Lyrics;
                return;
            }
            if (section == Section::Tab) Add(Made(LineKind::Tab, std::string(raw)), lineno);
            return;
        }
        if (d) {
            Directive(*d, lineno);
            return;
        }
        if (t.empty()) {
            Add(Made(LineKind::Space), lineno);
            return;
        }
        // Tab sections have been dealt with above, so a tab line that begins with # is kept.
        if (t.front() == '#') return;
        if (section == Section::Grid)
            GridLine(t, lineno);
        else
            LyricLine(raw, lineno);
    }

    void Directive(const Book::SongDirective& d, int lineno) {
        const std::string& n = d.name;
        const std::string& v = d.value;
        PrintedSong& s = Song();
        if (n == "title") {
            // The first title that is not empty stays, as with the key, whereas a later capo,
            // tempo or time replaces the earlier one.
            if (s.title.empty()) s.title = v;
        } else if (n == "subtitle") {
            s.subtitles.push_back(v);
        } else if (n == "artist") {
            s.artists.push_back(v);
        } else if (n == "composer") {
            s.composers.push_back(v);
        } else if (n == "key") {
            if (s.key.empty()) s.key = v;
        } else if (n == "capo") {
            s.capo = v;
        } else if (n == "tempo") {
            s.tempo = v;
        } else if (n == "time") {
            s.time = v;
        } else if (n == "start_of_chorus") {
            // Set before the label is added, so that the label gets the chorus bar too.
            chorus = true;
            if (!v.empty()) Add(Made(LineKind::Label, SectionLabel(v)), lineno);
        } else if (n == "end_of_chorus") {
            chorus = false;
        } else if (n == "chorus") {
            Add(Made(LineKind::Label, v.empty() ? "Chorus" : SectionLabel(v)), lineno);
        } else if (n == "start_of_verse") {
            if (!v.empty()) Add(Made(LineKind::Label, SectionLabel(v)), lineno);
        } else if (n == "start_of_bridge") {
            Add(Made(LineKind::Label, v.empty() ? "Bridge" : SectionLabel(v)), lineno);
        } else if (n == "start_of_tab" || n == "start_of_textblock") {
            if (!v.empty()) Add(Made(LineKind::Label, SectionLabel(v)), lineno);
            section = Section::Tab;
            // "start_of_" is nine characters long, so start_of_tab gives end_of_tab.
            sectionend = "end_of_" + n.substr(9);
        } else if (n == "start_of_abc" || n == "start_of_ly" || n == "start_of_svg") {
            // Music notation and pictures this page cannot set.
            section = Section::Hidden;
            sectionend = "end_of_" + n.substr(9);
        } else if (n == "start_of_grid") {
            if (!v.empty() && !IsGridShape(v)) Add(Made(LineKind::Label, SectionLabel(v)), lineno);
            section = Section::Grid;
        } else if (n == "end_of_grid") {
            section = Section::Lyrics;
        } else if (n == "comment") {
            Add(Made(LineKind::Comment, v), lineno);
        } else if (n == "comment_italic") {
            Add(Made(LineKind::CommentItalic, v), lineno);
        } else if (n == "comment_box") {
            Add(Made(LineKind::CommentBox, v), lineno);
        } else if (n == "new_page" || n == "new_physical_page") {
            Add(Made(LineKind::NewPage), lineno);
        } else if (n == "column_break") {
            Add(Made(LineKind::ColumnBreak), lineno);
        } else if (n == "columns") {
            SongLine line = Made(LineKind::Columns);
            line.columns = ColumnsOf(v);
            Add(std::move(line), lineno);
        }
    }

    // Chords in brackets come out of the text and stand over the character
    // after them; [*text] is an annotation set where a chord would be.
    // A bracket left open stays in the text, as the reader reported it.
    void LyricLine(std::string_view raw, int lineno) {
        SongLine line = Made(LineKind::Lyrics);
        for (std::size_t p = 0; p < raw.size();) {
            if (raw[p] != '[') {
                line.text += raw[p++];
                continue;
            }
            std::size_t close = p + 1;
            while (close < raw.size() && raw[close] != ']' && raw[close] != '[') ++close;
            // A second [ ends the open one: "[Am[G]la" keeps "[Am" as text and then reads G as a
            // chord over "la".
            if (close >= raw.size() || raw[close] == '[') {
                line.text.append(raw.substr(p, close - p));
                p = close;
                continue;
            }
            const std::string_view inside = raw.substr(p + 1, close - p - 1);
            // Empty brackets leave nothing behind, neither text nor chord.
            if (!inside.empty()) {
                const bool annotation = inside.front() == '*';
                // The length of the text so far is the place of the character to come: "[G]Hello
                // [C]world" puts G at 0 and C at 6.
                line.chords.push_back(
                    {std::string(annotation ? inside.substr(1) : inside), line.text.size()});
            }
            p = close + 1;
        }
        // Leading blanks are layout in the file, not on the page.
        std::size_t lead = 0;
        while (lead < line.text.size() && IsBlank(line.text[lead])) ++lead;
        line.text.erase(0, lead);
        // With two leading blanks taken off, a chord at 5 moves to 3 and one at 1, inside the
        // blanks, to 0.
        for (auto& c : line.chords) c.at = c.at > lead ? c.at - lead : 0;
        while (!line.text.empty() && IsBlank(line.text.back())) line.text.pop_back();
        // A chord that stood after the trailing blanks now stands at the end of the text.
        for (auto& c : line.chords) c.at = std::min(c.at, line.text.size());
        Add(std::move(line), lineno);
    }

    // Cells are whatever stands between blanks, so "| G . . . |" gives six, bar lines included.
    void GridLine(std::string_view t, int lineno) {
        SongLine line = Made(LineKind::Grid);
        for (std::size_t p = 0; p < t.size();) {
            while (p < t.size() && IsBlank(t[p])) ++p;
            const std::size_t start = p;
            while (p < t.size() && !IsBlank(t[p])) ++p;
            if (p > start) line.cells.emplace_back(t.substr(start, p - start));
        }
        Add(std::move(line), lineno);
    }

    std::string_view text;
    Book::ScannedSong scanned;
    std::vector<PrintedSong> songs;
    std::size_t nextdirective = 0;
    std::size_t nextsong = 1; // the next of scanned.songs to start
    Section section = Section::Lyrics;
    // Set together with a Tab or Hidden section and read while one is open.
    std::string sectionend;
    bool chorus = false;
};

} // namespace

std::vector<PrintedSong> ReadPrintedSongs(std::string_view text) {
    return Reader(text).Run();
}

} // namespace Print
