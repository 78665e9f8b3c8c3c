// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "book/pictures/chorddiagram.h"
#include "print/cairo_painter.h"

#include <cairo.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// The chord boxes of a book. The songs of a book share most of their chords:
// a box that stands in more than one place is recorded the first time and
// painted from that recording after, so the PDF holds it once and names it
// on every page that shows it. A box that stands once is drawn in place.
namespace Print {

class DiagramStamps {
  public:
    explicit DiagramStamps(TextSetter& text) : painter(text) {}

    // Counts one place the diagram will stand in, before any is painted.
    void Expect(const Book::ChordDiagram& diagram);

    // Paints the diagram, laid out as l, with its top left corner at the
    // origin of cr's user space, in the units of l.
    void Paint(cairo_t* cr, const Book::ChordDiagram& diagram, const Book::DiagramLayout& l);

  private:
    struct SurfaceUnref {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    struct Box {
        Book::ChordDiagram diagram;
        int places = 0;
        std::unique_ptr<cairo_surface_t, SurfaceUnref> recording;
    };
    Box& BoxOf(const Book::ChordDiagram& diagram);
    void Draw(cairo_t* cr, const Book::ChordDiagram& diagram, const Book::DiagramLayout& l);

    CairoPainter painter;
    // By the name over the box: the boxes of one name differ little.
    std::map<std::string, std::vector<Box>, std::less<>> boxes;
};

} // namespace Print
