// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

// What a chord box is drawn on: the few shapes it is made of, in the
// diagram's own units. The SVG writer and the printed page each paint them,
// so that a box looks the same in a picture and in a songbook.
namespace Book {

enum class TextAnchor { Start, Middle, End };

struct Pen {
    std::string colour = "none"; // "#rgb", "#rrggbb" or "none"
    double width = 0;
};

class DiagramPainter {
  public:
    virtual ~DiagramPainter() = default;

    virtual void Rect(double x, double y, double w, double h, std::string_view fill,
                      const Pen& stroke = {}, double cornerradius = 0) = 0;
    // A line with round caps.
    virtual void Line(double x1, double y1, double x2, double y2, const Pen& stroke) = 0;
    virtual void Circle(double cx, double cy, double r, std::string_view fill,
                        const Pen& stroke = {}) = 0;
    // Text whose baseline starts, centres or ends at (x, y).
    virtual void Text(double x, double y, std::string_view text, double size, TextAnchor anchor,
                      std::string_view fill = "#000", bool bold = false) = 0;

    // Text centred on (x, y) both ways, as in a dot: the middle of a capital
    // stands about 0.36 em above the baseline.
    void CentredText(double x, double y, std::string_view text, double size, std::string_view fill,
                     bool bold = false) {
        Text(x, y + size * 0.36, text, size, TextAnchor::Middle, fill, bold);
    }
};

} // namespace Book
