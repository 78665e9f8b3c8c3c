// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/songbook_pdf.h"

#include "print/chord_spacing.h"
#include "print/diagram_stamps.h"
#include "print/page_sinks.h"
#include "print/text_setter.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>

namespace Print {
namespace {

// Sets songs onto pages and gathers the PDF in a string. Typesetter works down the page with y, in
// points from the paper's top, and begins and ends its pages on a PageSink; when the sink gives no
// context it just measures. SongbookPress::Print pipes a single song to the PDF as it is set. For
// more songs it measures the contents, records the songs, works out their first pages, and then
// draws the contents and plays the recordings behind it. Long books share the recording among
// threads, each with its own text setter.
struct Geometry {
    double width = 595.28, height = 841.89; // A4 in points
    double left = 50, right = 50, top = 48, bottom = 60;
    double footer = 34; // the footer's baseline above the paper's edge
    double ContentWidth() const { return width - left - right; }
    double Bottom() const { return height - bottom; }
};

// The margins and the footer's height are the same for both papers; just the sheet differs.
Geometry GeometryOf(Paper paper) {
    Geometry g;
    if (paper == Paper::Letter) {
        g.width = 612;
        g.height = 792;
    }
    return g;
}

constexpr double kColumnGap = 20;
constexpr double kChordGap = 4;      // at least this between two chords on a line
constexpr double kChorusIndent = 12; // the chorus bar stands in it
constexpr double kLineGap = 1.5;
constexpr double kDiagramScale = 0.4;
constexpr double kGridRow = 18;
constexpr double kGridBar = 10;
constexpr double kGridCell = 30;

// A | anywhere in the cell is enough, so "||", "|:" and ":|" are bars too.
bool IsBar(const std::string& cell) {
    return cell.find('|') != std::string::npos;
}

std::string Joined(const std::vector<std::string>& parts, const char* between) {
    std::string out;
    for (const auto& p : parts) {
        // An empty part is skipped along with its separator, so "A", "" and "B" give "A, B".
        if (p.empty()) continue;
        if (!out.empty()) out += between;
        out += p;
    }
    return out;
}

// The page's number in its footer.
void DrawFooter(TextSetter& text, cairo_t* cr, const Geometry& g, int page) {
    const TextBox box = text.SetShort(Font::Footer, std::to_string(page));
    // Draw is given the top of the text, so the baseline's depth within the box is taken off.
    text.Draw(cr, (g.width - box.width) / 2, g.height - g.footer - box.baseline, 0.3, 0.3, 0.3);
}

// The page state of the book as it is set.
class Typesetter {
  public:
    // page starts one below firstpage because StartPage counts up before it begins a page.
    Typesetter(PageSink& sink, TextSetter& text, DiagramStamps& stamps, const Geometry& g,
               const BookLayout& layout, int firstpage)
        : sink(sink), text(text), stamps(stamps), g(g), layout(layout), page(firstpage - 1) {}

    int Page() const { return page; }

    // The pages' numbers are drawn as they are played, once they are known.
    void LeaveFootersOut() { footers = false; }

    void Contents(const std::vector<BookSong>& songs, const std::vector<int>& firstpages) {
        StartPage();
        Heading(Font::Title, "Contents", g.ContentWidth());
        y += 10;
        for (std::size_t i = 0; i < songs.size(); ++i) {
            // The row height comes from the font, not from the number or the title. A pass with
            // every number 0 therefore takes as many pages as the final one, which Print relies
            // on.
            const double h = text.LineHeight(Font::Contents) + 4;
            if (y + h > g.Bottom()) {
                EndPage();
                StartPage();
            }
            const std::string number = std::to_string(firstpages[i]);
            // The number is set and drawn first: its width limits the title, and setting the title
            // replaces it in the setter.
            const TextBox n = text.Set(Font::Contents, number);
            if (draw) text.Draw(cr, g.left + g.ContentWidth() - n.width, y);
            const std::string& title = songs[i].song.title;
            text.SetOneLine(Font::Contents, title.empty() ? "Untitled" : title,
                            g.ContentWidth() - n.width - 24);
            if (draw) text.Draw(cr, g.left, y);
            y += h;
        }
        EndPage();
    }

    void Song(const BookSong& s) {
        StartPage();
        SongHeading(s.song);
        if (layout.diagrams == DiagramPlace::Top && !s.diagrams.empty()) {
            Diagrams(s.diagrams);
            y += 6;
        }
        // The band starts below the heading and any boxes, so the later columns on this page begin
        // there and not at the top margin.
        StartBand(layout.columns);
        for (const auto& line : s.song.lines) Line(line);
        if (layout.diagrams == DiagramPlace::Bottom && !s.diagrams.empty()) {
            // The last column may end above an earlier one, so the band's lowest point counts.
            y = std::max(y, bandlowest);
            const double h = DiagramsHeight(s.diagrams);
            // Boxes that do not fit below the song go to a new page, unless y is at the top
            // already, where a new page would give no more room.
            if (y + h + 8 > g.Bottom() && y > g.top) {
                EndPage();
                StartPage();
            }
            // The boxes stand on the bottom margin: on A4 that is at 781.89, so boxes 100 high
            // start at 681.89. y + 8 wins just when they are too tall for a page.
            y = std::max(y + 8, g.Bottom() - h);
            Diagrams(s.diagrams);
        }
        EndPage();
    }

  private:
    // Pages.
    void StartPage() {
        ++page;
        open = true;
        cr = sink.Begin();
        draw = cr != nullptr;
        y = g.top;
        // Passing columns on keeps the count, so a song in two columns goes on in two on its next
        // page.
        StartBand(columns);
    }

    void EndPage() {
        // A page is handed to the sink once, even if EndPage is called again before the next
        // StartPage.
        if (!open) return;
        open = false;
        // The footer has to be drawn before the sink ends the page, since End may destroy the
        // context.
        if (draw && footers) DrawFooter(text, cr, g, page);
        sink.End(cr);
    }

    // Columns: a band of them from y down to the page's bottom.
    void StartBand(int n) {
        // A count below 1 becomes 1, which also keeps the division in ColumnWidth away from zero.
        columns = std::clamp(n, 1, 4);
        column = 0;
        bandtop = y;
        bandlowest = y;
    }

    // On A4 the content is 495.28 wide, so two columns get (495.28 - 20) / 2 = 237.64 each and the
    // second starts at 307.64.
    double ColumnWidth() const { return (g.ContentWidth() - (columns - 1) * kColumnGap) / columns; }

    double ColumnX() const { return g.left + column * (ColumnWidth() + kColumnGap); }

    void NextColumn() {
        // Noted before y goes back up, so that whatever follows the band can start below its
        // longest column.
        bandlowest = std::max(bandlowest, y);
        if (++column < columns) {
            y = bandtop;
            return;
        }
        const int n = columns;
        EndPage();
        StartPage();
        StartBand(n);
    }

    // Room for h more points in the column, else the next column.
    void Need(double h) {
        // At the band's top the next column of the band would offer no more room, so something too
        // tall is set here and runs over instead of leaving an empty column.
        if (y + h > g.Bottom() && y > bandtop) NextColumn();
    }

    void Advance(double h) {
        y += h;
        bandlowest = std::max(bandlowest, y);
    }

    // The heading, across the page.
    void Heading(Font font, const std::string& t, double width, double r = 0) {
        // Empty text takes no height, so a song without artists or facts leaves no blank row.
        if (t.empty()) return;
        const TextBox box = text.Set(font, t, width);
        if (draw) text.Draw(cr, g.left, y, r, r, r);
        y += box.height + 2;
    }

    void SongHeading(const PrintedSong& s) {
        const double w = g.ContentWidth();
        Heading(Font::Title, s.title.empty() ? "Untitled" : s.title, w);
        for (const auto& sub : s.subtitles) Heading(Font::Subtitle, sub, w, 0.25);
        std::string by = Joined(s.artists, ", ");
        // Artist A and composer B give "A · Music: B"; without an artist the line begins with
        // "Music:".
        if (!s.composers.empty())
            by +=
                (by.empty() ? "" : " \u00B7 ") + std::string("Music: ") + Joined(s.composers, ", ");
        Heading(Font::Subtitle, by, w, 0.25);
        std::vector<std::string> facts;
        if (!s.key.empty()) facts.push_back("Key " + s.key);
        // A capo of 0 is no capo, so it is not worth a place in the heading.
        if (!s.capo.empty() && s.capo != "0") facts.push_back("Capo " + s.capo);
        if (!s.tempo.empty()) facts.push_back("Tempo " + s.tempo);
        if (!s.time.empty()) facts.push_back("Time " + s.time);
        Heading(Font::Heading, Joined(facts, "   \u00B7   "), w, 0.25);
        y += 4;
        if (draw) {
            cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
            cairo_set_line_width(cr, 0.6);
            cairo_move_to(cr, g.left, y);
            cairo_line_to(cr, g.left + w, y);
            cairo_stroke(cr);
        }
        y += 8;
    }

    // Chord boxes in rows across the page.
    int DiagramsPerRow() const {
        // The layout of an empty diagram sets the width counted for each box. One box goes in a
        // row even when it is wider than the content.
        const double cell = LayOutWidth() * kDiagramScale;
        return std::max(1, static_cast<int>(g.ContentWidth() / cell));
    }

    static double LayOutWidth() { return Book::LayOut(Book::ChordDiagram{}).width; }

    // Adds up the rows, each as tall as its tallest box. The rows must be divided just as Diagrams
    // divides them, or the place Song reserves at the page's foot would be wrong.
    double DiagramsHeight(const std::vector<Book::ChordDiagram>& diagrams) const {
        const std::size_t perrow = static_cast<std::size_t>(DiagramsPerRow());
        double h = 0;
        for (std::size_t first = 0; first < diagrams.size(); first += perrow) {
            double tallest = 0;
            for (std::size_t i = first; i < std::min(first + perrow, diagrams.size()); ++i)
                tallest = std::max(tallest, Book::LayOut(diagrams[i]).height * kDiagramScale);
            h += tallest;
        }
        return h;
    }

    void Diagrams(const std::vector<Book::ChordDiagram>& diagrams) {
        const std::size_t perrow = static_cast<std::size_t>(DiagramsPerRow());
        // The whole width is shared out evenly: four to a row on A4 gives cells of 123.82. A short
        // last row keeps these cells, so its boxes line up with those above.
        const double cell = g.ContentWidth() / static_cast<double>(perrow);
        for (std::size_t first = 0; first < diagrams.size(); first += perrow) {
            double tallest = 0;
            std::vector<Book::DiagramLayout> row;
            for (std::size_t i = first; i < std::min(first + perrow, diagrams.size()); ++i) {
                row.push_back(Book::LayOut(diagrams[i]));
                tallest = std::max(tallest, row.back().height * kDiagramScale);
            }
            // The row was laid out first because its tallest box decides whether it still fits; a
            // row is not split between pages.
            if (y + tallest > g.Bottom() && y > g.top) {
                EndPage();
                StartPage();
            }
            for (std::size_t k = 0; k < row.size() && draw; ++k) {
                const double x = g.left + static_cast<double>(k) * cell +
                                 (cell - row[k].width * kDiagramScale) / 2;
                // The move and the scale are undone after each box, or they would add up from one
                // box to the next.
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_scale(cr, kDiagramScale, kDiagramScale);
                stamps.Paint(cr, diagrams[first + k], row[k]);
                cairo_restore(cr);
            }
            y += tallest;
        }
        bandtop = bandlowest = y;
    }

    // The song's lines.
    void Line(const SongLine& line) {
        switch (line.kind) {
        case LineKind::Lyrics:
            if (line.chords.empty())
                Words(line, Font::Lyrics);
            else if (line.text.empty())
                ChordsOnly(line);
            else
                ChordsOverWords(line);
            break;
        case LineKind::Grid:
            Grid(line);
            break;
        case LineKind::Tab:
            Tab(line);
            break;
        case LineKind::Comment:
        case LineKind::CommentItalic:
        case LineKind::CommentBox:
            Comment(line);
            break;
        case LineKind::Label:
            // Asked for before the lead of 3 points, so that the lead and the label's first line
            // go to the next column together.
            Need(text.LineHeight(Font::Label) + 4);
            Advance(3);
            Words(line, Font::Label);
            break;
        case LineKind::Space:
            // No room is asked for a gap. If it runs past the bottom, the Need of the line after
            // it moves on.
            Advance(7);
            break;
        case LineKind::NewPage: {
            const int n = columns;
            EndPage();
            StartPage();
            StartBand(n);
            break;
        }
        case LineKind::ColumnBreak:
            NextColumn();
            break;
        case LineKind::Columns:
            // The new band starts below the longest column so far, which need not be the one being
            // set.
            y = std::max(y, bandlowest);
            StartBand(line.columns);
            break;
        }
    }

    double Indent(const SongLine& line) const { return line.chorus ? kChorusIndent : 0; }

    // The bar at a chorus line's left, as tall as the line.
    void ChorusBar(const SongLine& line, double top, double h) {
        // Callers pass the height they then advance by, so the bars of chorus lines that follow
        // each other join into one. It must be called before Advance moves y.
        if (!line.chorus || !draw) return;
        cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
        cairo_set_line_width(cr, 1.6);
        cairo_move_to(cr, ColumnX() + 3, top);
        cairo_line_to(cr, ColumnX() + 3, top + h);
        cairo_stroke(cr);
    }

    void Words(const SongLine& line, Font font) {
        const double width = ColumnWidth() - Indent(line);
        const TextBox box = text.Set(font, line.text, width);
        const double h = box.height + kLineGap;
        Need(h);
        if (draw) text.Draw(cr, ColumnX() + Indent(line), y);
        ChorusBar(line, y, h);
        Advance(h);
    }

    void ChordsOnly(const SongLine& line) {
        const double width = ColumnWidth() - Indent(line);
        const double h = text.LineHeight(Font::Chord) + kLineGap;
        double x = 0;
        bool started = false;
        for (const auto& c : line.chords) {
            const TextBox box = text.SetShort(Font::Chord, c.name);
            // A chord that would pass the right edge starts a new row. The first in a row is
            // exempt, as a new row would give it no more width.
            if (started && x + box.width > width) {
                ChorusBar(line, y, h);
                Advance(h);
                x = 0;
                started = false;
            }
            // Room is asked once for a row, before its first chord, so that a row is not parted
            // between two columns.
            if (!started) Need(h);
            if (draw) text.Draw(cr, ColumnX() + Indent(line) + x, y, 0.05, 0.2, 0.5);
            x += box.width + 3 * kChordGap;
            started = true;
        }
        // The loop closes a row when the next one begins, so the last row gets its bar and height
        // here.
        ChorusBar(line, y, h);
        Advance(h);
    }

    // A lyric line's chords as measured: where each one's character stands,
    // how wide its name is and how far it moves to keep clear of the one
    // before it.
    struct ChordPlaces {
        std::vector<double> xs, widths, shifts;
        double end = 0;          // the right end of the lyrics or the last chord
        bool lefttoright = true; // every chord stands in a left-to-right word
    };

    ChordPlaces Measure(const SongLine& line) {
        ChordPlaces p;
        const double textwidth = text.Set(Font::Lyrics, line.text).width;
        // The positions are read while the lyrics are the text last set, so this loop comes before
        // the one that sets the chord names.
        for (const auto& c : line.chords) {
            p.xs.push_back(text.XOf(c.at));
            p.lefttoright = p.lefttoright && text.LeftToRightAt(c.at);
        }
        for (const auto& c : line.chords)
            p.widths.push_back(text.SetShort(Font::Chord, c.name).width);
        p.shifts = SpreadChords(p.xs, p.widths, kChordGap);
        p.end = textwidth;
        // The lyrics end after the last shift, and the last chord may reach further: lyrics 100
        // wide with an unshifted chord 30 wide at 90 end at 120.
        if (!p.xs.empty())
            p.end = std::max(textwidth + p.shifts.back(),
                             p.xs.back() + p.shifts.back() + p.widths.back());
        return p;
    }

    // A line too wide for its column goes on under itself, broken at a blank.
    void ChordsOverWords(SongLine line) {
        const double width = ColumnWidth() - Indent(line);
        // Each round draws one row and goes on with the rest. BreakAt gives a byte above 0, so the
        // rest grows shorter each time and the loop ends.
        for (;;) {
            const ChordPlaces places = Measure(line);
            if (!places.lefttoright) {
                RightToLeftChordLine(line, places);
                return;
            }
            const auto at = places.end > width ? BreakAt(line, places, width) : std::nullopt;
            // Either the line fits or there is nowhere to break it, and then it is drawn past the
            // column's edge.
            if (!at) {
                DrawChordLine(line, places);
                return;
            }
            auto [first, rest] = SplitAt(line, *at);
            // Measured again because the places found above belong to the whole line, with all its
            // chords.
            DrawChordLine(first, Measure(first));
            line = std::move(rest);
            // With no chords left, Words can wrap the rest by itself and no chord row is reserved
            // above it.
            if (line.chords.empty()) {
                if (!line.text.empty()) Words(line, Font::Lyrics);
                return;
            }
            if (line.text.empty()) {
                ChordsOnly(line);
                return;
            }
        }
    }

    // The line before byte at, and the rest without its leading blanks; a
    // chord at the break goes with the rest, over its first character.
    static std::pair<SongLine, SongLine> SplitAt(const SongLine& line, std::size_t at) {
        // Both parts start as copies, so each keeps the line's kind, source line and chorus mark.
        SongLine first = line, rest = line;
        first.text = line.text.substr(0, at);
        rest.text = line.text.substr(at);
        while (!rest.text.empty() && rest.text.front() == ' ') rest.text.erase(0, 1);
        // cut includes the blanks dropped at the break. "go now" broken at 2 leaves "now" with a
        // cut of 3, so a chord at 3 moves to 0 and one at 4 to 1.
        const std::size_t cut = line.text.size() - rest.text.size();
        first.chords.clear();
        rest.chords.clear();
        for (const auto& c : line.chords) {
            if (c.at < at)
                first.chords.push_back(c);
            else
                rest.chords.push_back({c.name, c.at > cut ? c.at - cut : 0});
        }
        return {std::move(first), std::move(rest)};
    }

    // A line with chords in right-to-left words: the words stay whole, as
    // their shaping needs, and the chords stand over their characters from
    // left to right, moved apart only where they would collide.
    void RightToLeftChordLine(const SongLine& line, const ChordPlaces& places) {
        std::vector<std::size_t> order(places.xs.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        // SpreadChords needs its positions in rising order, but in right-to-left words a later
        // chord may stand further left. The sort is stable, so chords at one position keep the
        // order of the text.
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return places.xs[a] < places.xs[b]; });
        std::vector<double> xs, widths;
        for (std::size_t i : order) {
            xs.push_back(places.xs[i]);
            widths.push_back(places.widths[i]);
        }
        const std::vector<double> shifts = SpreadChords(xs, widths, kChordGap);
        const double chordh = text.LineHeight(Font::Chord);
        const double h = chordh + text.LineHeight(Font::Lyrics) + kLineGap;
        Need(h);
        const double x0 = ColumnX() + Indent(line);
        if (draw) {
            for (std::size_t k = 0; k < order.size(); ++k) {
                // xs and shifts follow the sorted order, while the names are still in the order of
                // the text, hence the way through order.
                text.SetShort(Font::Chord, line.chords[order[k]].name);
                text.Draw(cr, x0 + xs[k] + shifts[k], y, 0.05, 0.2, 0.5);
            }
            text.Set(Font::Lyrics, line.text);
            text.Draw(cr, x0, y + chordh);
        }
        ChorusBar(line, y, h);
        Advance(h);
    }

    // Where a line too wide for the column breaks: after the last space that
    // fits with the chords before it, else before the last chord that fits.
    std::optional<std::size_t> BreakAt(const SongLine& line, const ChordPlaces& p, double width) {
        const auto& chords = line.chords;
        // The shift in force at a byte is that of the last chord at or before it. With chords at 0
        // and 6 shifted by 0 and 5, byte 4 moves by 0 and byte 6 by 5.
        auto shiftat = [&](std::size_t byte) {
            double s = 0;
            for (std::size_t i = 0; i < chords.size() && chords[i].at <= byte; ++i) s = p.shifts[i];
            return s;
        };
        // Chords before the break must end within the width. One right at the break does not
        // count, as SplitAt sends it to the next row.
        auto chordsfit = [&](std::size_t byte) {
            for (std::size_t i = 0; i < chords.size() && chords[i].at < byte; ++i)
                if (p.xs[i] + p.shifts[i] + p.widths[i] > width) return false;
            return true;
        };
        // The chord names were set last when the line was measured, so the lyrics are set again
        // before XOf is asked about them.
        text.Set(Font::Lyrics, line.text);
        // Searching from the end finds the fullest row first. It stops at byte 1, since a break at
        // 0 would leave nothing for this row.
        for (std::size_t i = line.text.size(); i-- > 1;)
            if (line.text[i] == ' ' && text.XOf(i) + shiftat(i) <= width && chordsfit(i)) return i;
        // With no usable blank, the row may end inside a word, just before a chord. That chord
        // needs no room for its name here, because it opens the next row.
        for (std::size_t i = chords.size(); i-- > 1;)
            if (chords[i].at > 0 && p.xs[i] + p.shifts[i] <= width && chordsfit(chords[i].at))
                return chords[i].at;
        return std::nullopt;
    }

    void DrawChordLine(const SongLine& line, const ChordPlaces& p) {
        const double chordh = text.LineHeight(Font::Chord);
        const double h = chordh + text.LineHeight(Font::Lyrics) + kLineGap;
        Need(h);
        // Worked out after Need, which may have moved on to another column.
        const double x0 = ColumnX() + Indent(line);
        if (draw) {
            for (std::size_t i = 0; i < line.chords.size(); ++i) {
                text.SetShort(Font::Chord, line.chords[i].name);
                text.Draw(cr, x0 + p.xs[i] + p.shifts[i], y, 0.05, 0.2, 0.5);
            }
            // Shifts do not decrease along the line, so a last shift of 0 means that no chord
            // moved and the lyrics can be drawn in one piece.
            if (p.shifts.empty() || p.shifts.back() == 0) {
                text.Set(Font::Lyrics, line.text);
                text.Draw(cr, x0, y + chordh);
            } else {
                // Each piece from one chord's character to the next moves with its chord.
                std::size_t from = 0;
                double x = 0, shift = 0;
                // One round more than there are chords, for the text after the last one. Chords at
                // 2 and 6 in ten bytes give the pieces 0 to 2, 2 to 6 and 6 to 10.
                for (std::size_t i = 0; i <= line.chords.size(); ++i) {
                    const std::size_t to =
                        i < line.chords.size() ? line.chords[i].at : line.text.size();
                    // Two chords at the same byte leave an empty piece between them, which is
                    // skipped; the text after them moves with the second.
                    if (to > from) {
                        text.Set(Font::Lyrics, std::string_view(line.text).substr(from, to - from));
                        text.Draw(cr, x0 + x + shift, y + chordh);
                    }
                    if (i < line.chords.size()) {
                        from = std::max(from, to);
                        x = p.xs[i];
                        shift = p.shifts[i];
                    }
                }
            }
        }
        ChorusBar(line, y, h);
        Advance(h);
    }

    // A row of a grid: a bar line for each '|' cell, a cell of the same width
    // for each beat, narrowed alike when the row is wider than its column.
    void Grid(const SongLine& line) {
        const double h = kGridRow;
        Need(h);
        const double x0 = ColumnX() + Indent(line);
        // A first pass adds up the widths, because the narrowing must be known before the first
        // cell is placed.
        double bars = 0, beats = 0;
        for (const auto& cell : line.cells) {
            if (IsBar(cell))
                bars += kGridBar;
            else
                beats += std::max(kGridCell, text.SetShort(Font::Grid, cell).width + 8);
        }
        const double room = ColumnWidth() - Indent(line) - bars;
        // Bars keep their width and the beats give way: four beats of 30 in a room of 90 are
        // scaled by 0.75 to 22.5. If the bars alone fill the column, nothing is narrowed.
        const double narrowed = beats > room && room > 0 ? room / beats : 1;
        double x = x0, first = -1, last = -1;
        for (const auto& cell : line.cells) {
            if (IsBar(cell)) {
                if (draw) {
                    cairo_set_source_rgb(cr, 0, 0, 0);
                    // A bar of more than one character, such as "||" or "|:", is drawn twice as
                    // thick.
                    cairo_set_line_width(cr, cell.size() > 1 ? 1.8 : 0.9);
                    cairo_move_to(cr, x + kGridBar / 2, y + 1);
                    cairo_line_to(cr, x + kGridBar / 2, y + h - 1);
                    cairo_stroke(cr);
                }
                // -1 stands for no bar yet. The frame lines below run from the first bar to the
                // last, so they need two bars to be drawn.
                if (first < 0) first = x + kGridBar / 2;
                last = x + kGridBar / 2;
                x += kGridBar;
                continue;
            }
            // Cells made up of beat marks alone are drawn in grey, so that the chord names stand
            // out.
            const bool beat = cell.find_first_not_of("./%-~") == std::string::npos;
            const TextBox box = text.SetShort(Font::Grid, cell);
            if (draw) {
                const double shade = beat ? 0.55 : 0.0;
                text.Draw(cr, x + 2, y + (h - box.height) / 2, shade, shade, shade);
            }
            // A cell keeps at least its text and 3 points more, so a crowded row can still be
            // wider than its column.
            x += std::max(box.width + 3, std::max(kGridCell, box.width + 8) * narrowed);
        }
        if (draw && first >= 0 && last > first) {
            // The rows of a grid are the rows of one table.
            cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
            cairo_set_line_width(cr, 0.5);
            cairo_move_to(cr, first, y + 1);
            cairo_line_to(cr, last, y + 1);
            cairo_move_to(cr, first, y + h - 1);
            cairo_line_to(cr, last, y + h - 1);
            cairo_stroke(cr);
        }
        ChorusBar(line, y, h);
        Advance(h);
    }

    // A tab line keeps its columns: one too wide for the column is set
    // smaller rather than broken.
    void Tab(const SongLine& line) {
        // A blank line in a tab is set as one space, so that it still takes up the height of a
        // line.
        const std::string_view t = line.text.empty() ? std::string_view(" ") : line.text;
        const double room = ColumnWidth() - Indent(line);
        TextBox box = text.Set(Font::Tab, t);
        if (box.width > room)
            box = text.Set(Font::Tab, t, 0,
                           std::max(4.0, TextSetter::SizeOf(Font::Tab) * room / box.width));
        const double h = box.height;
        Need(h);
        if (draw) text.Draw(cr, ColumnX() + Indent(line), y);
        ChorusBar(line, y, h);
        Advance(h);
    }

    void Comment(const SongLine& line) {
        const Font font =
            line.kind == LineKind::CommentItalic ? Font::CommentItalic : Font::Comment;
        const double pad = 3;
        const double width = ColumnWidth() - Indent(line) - 2 * pad;
        const TextBox box = text.Set(font, line.text, width);
        // The padding counts above and below the text, and 3 points more keep the next line clear
        // of the box.
        const double h = box.height + 2 * pad + 3;
        Need(h);
        const double x0 = ColumnX() + Indent(line);
        if (draw) {
            if (line.kind == LineKind::Comment) {
                cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
                cairo_rectangle(cr, x0, y, box.width + 2 * pad, box.height + 2 * pad);
                cairo_fill(cr);
            } else if (line.kind == LineKind::CommentBox) {
                cairo_set_source_rgb(cr, 0, 0, 0);
                cairo_set_line_width(cr, 0.8);
                cairo_rectangle(cr, x0, y, box.width + 2 * pad, box.height + 2 * pad);
                cairo_stroke(cr);
            }
            // Need may have ended a page and set its footer with the same setter, so the comment
            // is set again before it is drawn.
            text.Set(font, line.text, width);
            text.Draw(cr, x0 + pad, y + pad);
        }
        ChorusBar(line, y, h);
        Advance(h);
    }

    // The sink, setter, stamps, geometry and layout are held by reference, so each must outlive
    // the typesetter.
    PageSink& sink;
    cairo_t* cr = nullptr; // the page's, none when only measuring
    bool draw = false;
    TextSetter& text;
    DiagramStamps& stamps;
    const Geometry& g;
    const BookLayout& layout;
    int page;
    bool footers = true;
    bool open = false;
    // Where the next thing will be set, in points from the paper's top; it grows downwards.
    double y = 0;
    int columns = 1, column = 0;
    // bandtop is where each column of the band starts, and bandlowest the furthest down that any
    // of them has come.
    double bandtop = 0, bandlowest = 0;
};

// cairo hands over the file piece by piece, and closure is the string given when the surface was
// made. The pieces are added in the order they come.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// What sets songs on a thread of its own: pango's fonts are not shared
// between threads, so each thread has a setter (and the boxes it records)
// of its own, measuring for a PDF as the book's own setter does.
struct SongSetter {
    explicit SongSetter(const Geometry& g)
        : surface(cairo_pdf_surface_create_for_stream(nullptr, nullptr, g.width, g.height)),
          cr(cairo_create(surface)), text(cr), stamps(text) {}
    ~SongSetter() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    SongSetter(const SongSetter&) = delete;
    SongSetter& operator=(const SongSetter&) = delete;

    // Members are built in this order, and each of the later ones needs the one before: cr the
    // surface, text the context, stamps the setter.
    cairo_surface_t* surface;
    cairo_t* cr;
    TextSetter text;
    DiagramStamps stamps;
};

using SetSongs = std::vector<std::unique_ptr<RecordedPages>>;

// Sets songs[first, last) each onto recorded pages of its own, without the
// pages' numbers.
void SetSongRange(const std::vector<BookSong>& songs, std::size_t first, std::size_t last,
                  TextSetter& text, DiagramStamps& stamps, const Geometry& g,
                  const BookLayout& layout, SetSongs& set) {
    for (std::size_t i = first; i < last; ++i) {
        set[i] = std::make_unique<RecordedPages>(g.width, g.height);
        // The first page number has no effect on these recordings, as the footers are left out and
        // drawn when the pages are played.
        Typesetter book(*set[i], text, stamps, g, layout, 1);
        book.LeaveFootersOut();
        book.Song(songs[i]);
    }
}

// Each song set onto recorded pages, a long book's songs on a few threads at
// once. Each thread takes one run of songs, the same run on every machine,
// so that the book's file is the same wherever it is made.
SetSongs SetEverySong(const std::vector<BookSong>& songs, TextSetter& text, DiagramStamps& stamps,
                      const Geometry& g, const BookLayout& layout) {
    constexpr std::size_t kSongsPerThread = 8;
    constexpr std::size_t kMostThreads = 4;
    // 7 songs give one thread, 17 give two, and 40 are held to four.
    const std::size_t threads =
        std::clamp<std::size_t>(songs.size() / kSongsPerThread, 1, kMostThreads);
    // Sized in advance, so that each thread fills its own elements without a lock and nothing is
    // moved meanwhile.
    SetSongs set(songs.size());
    // The runs join without gaps: 17 songs on two threads are parted into 0 to 8 and 8 to 17.
    const auto first = [&](std::size_t t) { return songs.size() * t / threads; };
    std::vector<std::thread> helpers;
    // Counts from 1 because the calling thread takes run 0 itself. t is captured by value, since
    // the loop changes it while the helper runs.
    for (std::size_t t = 1; t < threads; ++t)
        helpers.emplace_back([&, t] {
            SongSetter own(g);
            // The boxes of the whole book are counted, not just those of this run, so each thread
            // chooses between recording and drawing in place as the calling thread does.
            for (const auto& s : songs)
                for (const auto& d : s.diagrams) own.stamps.Expect(d);
            SetSongRange(songs, first(t), first(t + 1), own.text, own.stamps, g, layout, set);
        });
    SetSongRange(songs, 0, first(1), text, stamps, g, layout, set);
    // The helpers work on this function's locals and on set, so they must have ended before it
    // returns.
    for (auto& h : helpers) h.join();
    return set;
}

std::string OutlineName(const BookSong& s, std::size_t i) {
    return s.song.title.empty() ? "Song " + std::to_string(i + 1) : s.song.title;
}

} // namespace

struct SongbookPress::Parts {
    explicit Parts(const BookLayout& layout)
        : layout(layout), g(GeometryOf(layout.paper)),
          surface(cairo_pdf_surface_create_for_stream(Append, &pdf, g.width, g.height)),
          cr(cairo_create(surface)), text(cr) {}
    ~Parts() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    Parts(const Parts&) = delete;
    Parts& operator=(const Parts&) = delete;

    // The order of the members matters: pdf and g must exist before surface, surface before cr,
    // and cr before text.
    std::string pdf; // the file as cairo writes it
    const BookLayout layout;
    const Geometry g;
    cairo_surface_t* surface;
    cairo_t* cr;
    TextSetter text;
    bool printed = false;
};

SongbookPress::SongbookPress(const BookLayout& layout) : parts(std::make_unique<Parts>(layout)) {
    cairo_pdf_surface_set_metadata(parts->surface, CAIRO_PDF_METADATA_CREATOR,
                                   "sorvanto-cli songbook");
    parts->text.LoadFonts();
}

SongbookPress::~SongbookPress() = default;

PdfResult SongbookPress::Print(const std::vector<BookSong>& songs) {
    PdfResult result;
    // Printing finishes the surface, so a press makes one book and a second call gets an error.
    if (parts->printed) {
        result.error = "the press has printed its book";
        return result;
    }
    parts->printed = true;
    const BookLayout& layout = parts->layout;
    const Geometry& g = parts->g;
    cairo_surface_t* surface = parts->surface;
    cairo_t* cr = parts->cr;
    TextSetter& text = parts->text;
    const std::string title =
        songs.size() == 1 && !songs[0].song.title.empty() ? songs[0].song.title : "Songbook";
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    {
        DiagramStamps stamps(text);
        // Every place is counted before a song is set, so that a box used twice is recorded at its
        // first place.
        for (const auto& s : songs)
            for (const auto& d : s.diagrams) stamps.Expect(d);
        PdfPages pdf(cr);
        if (songs.size() < 2) {
            // Each page goes into the PDF on a thread of its own while the next is set.
            PipedPages piped(cr, g.width, g.height);
            Typesetter book(piped, text, stamps, g, layout, 1);
            for (const auto& s : songs) {
                // Page gives the last page begun, so the song opens on the one after it.
                result.firstpages.push_back(book.Page() + 1);
                book.Song(s);
            }
            // The player draws on cr until this returns, and the outline and the finishing below
            // need the pages to be there.
            piped.Finish();
        } else {
            // The contents need each song's first page, so the songs are set
            // (and recorded) first, behind as many pages as the contents take.
            MeasuredPages measured;
            Typesetter measure(measured, text, stamps, g, layout, 1);
            // Just the number of pages matters here, so 0 will do for the page numbers that are
            // not known yet.
            measure.Contents(songs, std::vector<int>(songs.size(), 0));
            const SetSongs set = SetEverySong(songs, text, stamps, g, layout);
            int page = measure.Page();
            for (const auto& pages : set) {
                // With one page of contents and songs of 2 and 3 pages, the songs start on pages 2
                // and 4.
                result.firstpages.push_back(page + 1);
                page += pages->Count();
            }
            // These pages go straight to the PDF, so they must be drawn before the songs are
            // played onto the same context.
            Typesetter contents(pdf, text, stamps, g, layout, 1);
            contents.Contents(songs, result.firstpages);
            // The footers count on from here: after one page of contents, the first song page is
            // numbered 2.
            page = contents.Page();
            for (const auto& pages : set)
                pages->PlayOnto(cr, [&](cairo_t* c) { DrawFooter(text, c, g, ++page); });
        }
        // Either branch has put one entry per song in firstpages, counted from 1 as the outline's
        // page numbers are.
        for (std::size_t i = 0; i < songs.size(); ++i)
            cairo_pdf_surface_add_outline(surface, CAIRO_PDF_OUTLINE_ROOT,
                                          OutlineName(songs[i], i).c_str(),
                                          ("page=" + std::to_string(result.firstpages[i])).c_str(),
                                          CAIRO_PDF_OUTLINE_FLAG_OPEN);
    }
    // cairo writes the end of the file through Append while finishing, so the status and the
    // string are read after it.
    cairo_surface_finish(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        result.error = cairo_status_to_string(cairo_surface_status(surface));
    result.pdf = std::move(parts->pdf);
    return result;
}

PdfResult SongbookPdf(const std::vector<BookSong>& songs, const BookLayout& layout) {
    return SongbookPress(layout).Print(songs);
}

} // namespace Print
