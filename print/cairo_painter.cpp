// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/cairo_painter.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Print {
namespace {

// Turns rectangles, lines, circles and text into cairo calls, joining shapes of one look into a
// single path. A shape first asks Gather whether it can join: one that is just filled or just
// stroked adds its outline and waits for Flush, while a rectangle or circle that is both or
// neither goes to Paint at once. The waiting path lives in the cairo context and its look in
// gathering, so the two must change together. Flush has to be called after the last shape.
struct Colour {
    double r = 0, g = 0, b = 0;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// "#rgb" or "#rrggbb"; nothing for "none".
std::optional<Colour> ReadColour(std::string_view text) {
    // A short digit over 15 equals its doubled form over 255: 8 gives 8/15, the same as 88
    // (136/255).
    if (text.size() == 4 && text[0] == '#')
        return Colour{HexDigit(text[1]) / 15.0, HexDigit(text[2]) / 15.0, HexDigit(text[3]) / 15.0};
    if (text.size() == 7 && text[0] == '#')
        return Colour{(HexDigit(text[1]) * 16 + HexDigit(text[2])) / 255.0,
                      (HexDigit(text[3]) * 16 + HexDigit(text[4])) / 255.0,
                      (HexDigit(text[5]) * 16 + HexDigit(text[6])) / 255.0};
    return std::nullopt;
}

} // namespace

void CairoPainter::Flush() {
    if (!gathering) return;
    const Colour c = ReadColour(gathering->colour).value_or(Colour{});
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    if (gathering->stroke) {
        cairo_set_line_width(cr, gathering->width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // The cap is state of the context, so it is put back for whatever is stroked next.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    } else {
        cairo_fill(cr);
    }
    gathering.reset();
}

bool CairoPainter::Gather(std::string_view fill, const Book::Pen& stroke) {
    const bool fills = ReadColour(fill).has_value();
    const bool strokes = stroke.width > 0 && ReadColour(stroke.colour).has_value();
    // The waiting path goes first, or Paint's fill and stroke would take it along in the wrong
    // colours.
    if (fills == strokes) {
        Flush();
        return false;
    }
    const Look look =
        fills ? Look{false, std::string(fill), 0} : Look{true, stroke.colour, stroke.width};
    if (gathering && !(*gathering == look)) Flush();
    gathering = look;
    return true;
}

void CairoPainter::Paint(std::string_view fill, const Book::Pen& stroke) {
    // Stroke-only shapes stay with Gather, so no fill here means no stroke either; the path is
    // dropped lest it join the next shape.
    if (!ReadColour(fill)) {
        cairo_new_path(cr); // neither filled nor stroked
        return;
    }
    const Colour inside = ReadColour(fill).value_or(Colour{});
    const Colour pen = ReadColour(stroke.colour).value_or(Colour{});
    cairo_set_source_rgb(cr, inside.r, inside.g, inside.b);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, pen.r, pen.g, pen.b);
    cairo_set_line_width(cr, stroke.width);
    cairo_stroke(cr);
}

void CairoPainter::Rect(double x, double y, double w, double h, std::string_view fill,
                        const Book::Pen& stroke, double cornerradius) {
    const bool gathered = Gather(fill, stroke);
    // Half the shorter side is the limit: a radius of 10 in a 12 by 30 box becomes 6.
    const double r = std::min({cornerradius, w / 2, h / 2});
    if (r <= 0) {
        cairo_rectangle(cr, x, y, w, h);
    } else {
        // Without this, cairo_arc would draw a line from the shape gathered before to the start of
        // the arc.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
        cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
        cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    }
    if (!gathered) Paint(fill, stroke);
}

void CairoPainter::Line(double x1, double y1, double x2, double y2, const Book::Pen& stroke) {
    if (!Gather("none", stroke)) return;
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
}

void CairoPainter::Circle(double cx, double cy, double r, std::string_view fill,
                          const Book::Pen& stroke) {
    const bool gathered = Gather(fill, stroke);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    if (!gathered) Paint(fill, stroke);
}

void CairoPainter::Text(double x, double y, std::string_view t, double size,
                        Book::TextAnchor anchor, std::string_view fill, bool bold) {
    if (t.empty()) return;
    // Text is painted at once, so the waiting shapes are painted first to stay beneath it.
    Flush();
    const TextBox box = text.SetShort(bold ? Font::DiagramNameBold : Font::DiagramName, t, size);
    if (anchor == Book::TextAnchor::Middle) x -= box.width / 2;
    if (anchor == Book::TextAnchor::End) x -= box.width;
    const Colour c = ReadColour(fill).value_or(Colour{});
    text.Draw(cr, x, y - box.baseline, c.r, c.g, c.b);
}

} // namespace Print
