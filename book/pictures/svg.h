// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "book/pictures/diagram_painter.h"

#include <string>
#include <string_view>

// A small writer of plain SVG 1.1 documents: shapes and text in user units,
// one font family for all text, nothing that a viewer would fetch or run.
namespace Book::Svg {

// The font of every picture: one family and the generic fallback.
inline constexpr std::string_view kFontFamily = "DejaVu Sans, sans-serif";

// text with the five characters XML gives meaning to written as entities,
// so a name can never open an element or end an attribute. Control
// characters that XML 1.0 forbids, the C1 controls, the non-characters
// (U+FFFE, U+FFFF, U+FDD0 ...) and bytes that are not UTF-8 become U+FFFD.
std::string Escape(std::string_view text);

// A number in user units with at most two decimals, never in exponent form
// and never with a decimal comma, whatever the locale.
std::string Number(double value);

using Anchor = TextAnchor;
using Stroke = Pen;

class Document : public DiagramPainter {
  public:
    // A picture width x height user units large; its viewBox is the same box,
    // so it scales to any size. title is its accessible name.
    Document(double width, double height, std::string_view title);

    void Rect(double x, double y, double w, double h, std::string_view fill,
              const Stroke& stroke = {}, double cornerradius = 0) override;
    void Line(double x1, double y1, double x2, double y2, const Stroke& stroke) override;
    void Circle(double cx, double cy, double r, std::string_view fill,
                const Stroke& stroke = {}) override;
    void Text(double x, double y, std::string_view text, double size, Anchor anchor,
              std::string_view fill = "#000", bool bold = false) override;

    // A group moved by (dx, dy); every shape until EndGroup belongs to it.
    void BeginGroup(double dx, double dy, std::string_view id = {});
    void EndGroup();

    // The whole document, ending with a line end.
    std::string Finish();

  private:
    std::string body;
    int depth = 1;
};

} // namespace Book::Svg
