// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/songs/chordpro_song.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace Book {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// What kind of lines follow a section directive.
enum class Section { Lyrics, Grid, Verbatim };

constexpr std::array<std::pair<std::string_view, std::string_view>, 27> kShortNames{{
    {"t", "title"},
    {"st", "subtitle"},
    {"c", "comment"},
    {"ci", "comment_italic"},
    {"cb", "comment_box"},
    {"soc", "start_of_chorus"},
    {"eoc", "end_of_chorus"},
    {"sov", "start_of_verse"},
    {"eov", "end_of_verse"},
    {"sob", "start_of_bridge"},
    {"eob", "end_of_bridge"},
    {"sot", "start_of_tab"},
    {"eot", "end_of_tab"},
    {"sog", "start_of_grid"},
    {"eog", "end_of_grid"},
    {"ns", "new_song"},
    {"np", "new_page"},
    {"npp", "new_physical_page"},
    {"col", "columns"},
    {"colb", "column_break"},
    {"g", "grid"},
    {"ng", "no_grid"},
    {"tf", "textfont"},
    {"ts", "textsize"},
    {"cf", "chordfont"},
    {"cs", "chordsize"},
    {"highlight", "comment"},
}};

// Directives that may open a song before its first lyric: what the song is,
// and the chord definitions that belong with it.
bool IsHeaderDirective(const std::string& name) {
    static constexpr std::array<std::string_view, 20> kNames{
        "title", "subtitle",  "artist", "composer", "lyricist", "arranger", "copyright",
        "album", "year",      "key",    "time",     "tempo",    "duration", "capo",
        "meta",  "sorttitle", "tag",    "define",   "new_song", "language"};
    return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

// The sections whose lines are not lyrics: where they end, and how to read them.
std::optional<std::pair<std::string, Section>> SectionStart(const std::string& name) {
    if (name == "start_of_grid") return std::make_pair(std::string("end_of_grid"), Section::Grid);
    for (std::string_view kind : {"tab", "abc", "ly", "svg", "textblock"})
        if (name == "start_of_" + std::string(kind))
            return std::make_pair("end_of_" + std::string(kind), Section::Verbatim);
    return std::nullopt;
}

class Scanner {
  public:
    explicit Scanner(std::string_view text) : text(text) {}

    ScannedSong Run() {
        // Nearly every chord stands in brackets: room for them all at once.
        song.chords.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '[')));
        bool inheader = true;
        bool onlyblankorcomment = true; // nothing else stood before this line
        std::size_t start = 0;
        int lineno = 0;
        while (start < text.size()) {
            ++lineno;
            // A line ends at LF, CR LF, or a lone CR (the old Macintosh files).
            std::size_t end = start;
            while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
            const bool terminated = end < text.size();
            std::size_t next = end;
            if (terminated)
                next += text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1;
            if (lineno == 1 && terminated) song.lineend = std::string(text.substr(end, next - end));
            linestart = start;
            line = lineno;
            // A byte order mark is no part of the first line's text.
            skip = lineno == 1 && text.substr(start, 3) == "\xEF\xBB\xBF" ? 3 : 0;
            columnat = linestart + skip;
            column = 1;
            newsong = false;
            const bool header = ReadLine(start + skip, end, onlyblankorcomment);
            if (newsong) {
                song.songs.push_back({start, start, false});
                inheader = true;
            }
            if (inheader) {
                if (header) {
                    song.songs.back().headerend = next;
                    song.songs.back().headerneedslineend = !terminated;
                } else if (!blankorcomment) {
                    inheader = false;
                }
            }
            if (!blankorcomment) onlyblankorcomment = false;
            start = next;
        }
        song.problemcount = problemcount;
        return std::move(song);
    }

  private:
    // Reads the line [from, to); true for a directive that may head a song.
    // first: only blank lines and comments stand before it.
    bool ReadLine(std::size_t from, std::size_t to, bool first) {
        std::size_t b = from, e = to;
        while (b < e && IsBlank(text[b])) ++b;
        while (e > b && IsBlank(text[e - 1])) --e;
        blankorcomment = b == e || text[b] == '#';
        if (b == e) return false;
        if (text[b] == '#' && section != Section::Verbatim) return false;
        if (text[b] == '{' && text[e - 1] == '}' && e - b >= 2) {
            const SongDirective& d = ReadDirective(from, to, b, e);
            if (section != Section::Lyrics) {
                if (d.name == sectionend) section = Section::Lyrics;
                return false;
            }
            // A {new_song} that opens the file opens its first song.
            if (d.name == "new_song") newsong = !first;
            if (auto s = SectionStart(d.name)) {
                sectionend = s->first;
                section = s->second;
            }
            return IsHeaderDirective(d.name);
        }
        if (section == Section::Grid)
            ReadGridLine(b, e);
        else if (section == Section::Lyrics)
            ReadBracketChords(b, e);
        return false;
    }

    const SongDirective& ReadDirective(std::size_t from, std::size_t to, std::size_t b,
                                       std::size_t e) {
        SongDirective d;
        d.where = Span(from, to - from);
        const std::size_t innerend = e - 1;
        std::size_t p = b + 1;
        while (p < innerend && IsBlank(text[p])) ++p;
        const std::size_t namestart = p;
        while (p < innerend && text[p] != ':' && !IsBlank(text[p])) ++p;
        std::string name = Lower(text.substr(namestart, p - namestart));
        if (auto dash = name.find('-'); dash != std::string::npos) {
            d.selector = name.substr(dash + 1);
            name.erase(dash);
        }
        d.name = LongDirectiveName(name);
        while (p < innerend && IsBlank(text[p])) ++p;
        if (p < innerend && text[p] == ':') ++p;
        while (p < innerend && IsBlank(text[p])) ++p;
        std::size_t valueend = innerend;
        while (valueend > p && IsBlank(text[valueend - 1])) --valueend;
        d.value = std::string(text.substr(p, valueend - p));
        d.valuespan = Span(p, valueend - p);
        song.directives.push_back(std::move(d));
        return song.directives.back();
    }

    void ReadBracketChords(std::size_t b, std::size_t e) {
        std::size_t p = b;
        const std::string_view line = text.substr(0, e); // no search runs past the line
        while (p < e) {
            const std::size_t open = line.find('[', p);
            if (open == std::string_view::npos) return;
            std::size_t close = open + 1;
            while (close < e && text[close] != ']' && text[close] != '[') ++close;
            if (close >= e || text[close] == '[') {
                Problem(open, "chord bracket '[' is not closed on its line");
                p = close;
                continue;
            }
            // [*text] is an annotation, not a chord; [] holds nothing.
            if (close > open + 1 && text[open + 1] != '*') AddChord(open + 1, close, false);
            p = close + 1;
        }
    }

    // Grid lines hold bar lines, placeholders and chords, several chords of
    // one cell joined by '~'. Text before the first bar line and after the
    // last one is margin text.
    void ReadGridLine(std::size_t b, std::size_t e) {
        std::vector<std::pair<std::size_t, std::size_t>> tokens;
        for (std::size_t p = b; p < e;) {
            while (p < e && IsBlank(text[p])) ++p;
            const std::size_t t = p;
            while (p < e && !IsBlank(text[p])) ++p;
            if (p > t) tokens.emplace_back(t, p);
        }
        auto isbar = [&](const std::pair<std::size_t, std::size_t>& t) {
            return text.substr(t.first, t.second - t.first).find('|') != std::string_view::npos;
        };
        std::size_t first = 0, last = tokens.size();
        const auto firstbar = std::find_if(tokens.begin(), tokens.end(), isbar);
        if (firstbar != tokens.end()) {
            first = static_cast<std::size_t>(firstbar - tokens.begin());
            last = static_cast<std::size_t>(
                std::find_if(tokens.rbegin(), tokens.rend(), isbar).base() - tokens.begin());
        }
        for (std::size_t i = first; i < last; ++i) {
            auto [t, te] = tokens[i];
            if (isbar(tokens[i])) continue;
            if (te - t >= 2 && text[t] == '[' && text[te - 1] == ']') {
                ++t;
                --te;
            }
            const std::string_view token = text.substr(t, te - t);
            if (token.find_first_not_of("./%-~") == std::string_view::npos) continue;
            for (std::size_t c = t; c < te;) {
                std::size_t ce = c;
                while (ce < te && text[ce] != '~') ++ce;
                if (ce > c) AddChord(c, ce, true);
                c = ce + 1;
            }
        }
    }

    void AddChord(std::size_t from, std::size_t to, bool ingrid) {
        song.chords.push_back({text.substr(from, to - from), Span(from, to - from), ingrid});
    }

    void Problem(std::size_t at, std::string message) {
        // A burst of faults (a line of a million '[') is counted, not kept.
        if (++problemcount > kKeptSongProblems) return;
        const SongSpan s = Span(at, 0);
        song.problems.push_back({s.line, s.column, std::move(message)});
    }

    // Spans are asked for from left to right within a line, so the column is
    // counted on from the last one rather than from the line's start.
    SongSpan Span(std::size_t offset, std::size_t length) {
        if (offset < columnat) {
            columnat = linestart + skip;
            column = 1;
        }
        for (; columnat < offset; ++columnat)
            if ((static_cast<unsigned char>(text[columnat]) & 0xC0) != 0x80) ++column;
        return {offset, length, line, column};
    }

    std::string_view text;
    ScannedSong song;
    Section section = Section::Lyrics;
    std::string sectionend;
    std::size_t linestart = 0;
    std::size_t skip = 0;
    std::size_t columnat = 0; // the offset whose column is column
    int column = 1;
    std::size_t problemcount = 0;
    int line = 0;
    bool blankorcomment = false;
    bool newsong = false; // the line read opens another song
};

// The length of the UTF-8 sequence at p, or 0 when it is not valid: no
// overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view t, std::size_t p) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(t[i]); };
    const unsigned char c = byte(p);
    if (c < 0x80) return 1;
    std::size_t n;
    unsigned char lo = 0x80, hi = 0xBF; // the allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (p + n > t.size()) return 0;
    if (byte(p + 1) < lo || byte(p + 1) > hi) return 0;
    for (std::size_t i = 2; i < n; ++i)
        if ((byte(p + i) & 0xC0) != 0x80) return 0;
    return n;
}

} // namespace

std::string LongDirectiveName(std::string_view name) {
    std::string lower = Lower(name);
    for (const auto& [shortname, longname] : kShortNames)
        if (lower == shortname) return std::string(longname);
    return lower;
}

ScannedSong ScanSong(std::string_view text) {
    return Scanner(text).Run();
}

std::optional<int> FirstInvalidUtf8Line(std::string_view text) {
    int line = 1;
    for (std::size_t p = 0; p < text.size();) {
        // Most of a song is ASCII, a byte each.
        if (static_cast<unsigned char>(text[p]) < 0x80) {
            if (text[p++] == '\n') ++line;
            continue;
        }
        const std::size_t n = Utf8SequenceLength(text, p);
        if (n == 0) return line;
        p += n;
    }
    return std::nullopt;
}

std::string ApplySongEdits(std::string_view text, std::vector<SongEdit> edits) {
    std::stable_sort(edits.begin(), edits.end(),
                     [](const SongEdit& a, const SongEdit& b) { return a.offset < b.offset; });
    std::string out;
    out.reserve(text.size() + 64 * edits.size());
    std::size_t at = 0;
    for (const auto& e : edits) {
        out.append(text.substr(at, e.offset - at));
        out += e.text;
        at = e.offset + e.length;
    }
    out.append(text.substr(at));
    return out;
}

} // namespace Book
