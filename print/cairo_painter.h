// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "book/pictures/diagram_painter.h"
#include "print/text_setter.h"

#include <cairo.h>

#include <optional>
#include <string>

// The chord boxes' shapes on a cairo page: the same boxes the SVG pictures
// draw, in the diagram's units under the context's current transformation.
namespace Print {

class CairoPainter : public Book::DiagramPainter {
  public:
    explicit CairoPainter(TextSetter& text) : text(text) {}

    // The page painted on from now on.
    void Target(cairo_t* page) { cr = page; }

    void Rect(double x, double y, double w, double h, std::string_view fill,
              const Book::Pen& stroke = {}, double cornerradius = 0) override;
    void Line(double x1, double y1, double x2, double y2, const Book::Pen& stroke) override;
    void Circle(double cx, double cy, double r, std::string_view fill,
                const Book::Pen& stroke = {}) override;
    void Text(double x, double y, std::string_view text, double size, Book::TextAnchor anchor,
              std::string_view fill = "#000", bool bold = false) override;

    // Paints what is still gathered; call it before the transformation changes.
    void Flush();

  private:
    // Shapes of one look are gathered into one path and painted at once: a
    // box's strings and wires are one stroke, its dots one fill.
    struct Look {
        bool stroke = false; // else a fill
        std::string colour;
        double width = 0;
        bool operator==(const Look&) const = default;
    };
    // Before a shape's path is added: the path gathered so far is painted
    // unless the shape has its look. False for a shape both filled and
    // stroked, which is painted on its own (by Paint).
    bool Gather(std::string_view fill, const Book::Pen& stroke);
    void Paint(std::string_view fill, const Book::Pen& stroke);

    cairo_t* cr = nullptr;
    TextSetter& text;
    std::optional<Look> gathering;
};

} // namespace Print
