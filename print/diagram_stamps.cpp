// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/diagram_stamps.h"

namespace Print {

// Draws a chord diagram directly when it is expected in fewer than two places, and otherwise
// records it once and paints that recording each time. Expect counts in the same box that Paint
// later reads, so the counting must be done before the first Paint.
DiagramStamps::Box& DiagramStamps::BoxOf(const Book::ChordDiagram& diagram) {
    std::vector<Box>& named = boxes[diagram.name];
    for (Box& b : named)
        if (b.diagram == diagram) return b;
    named.push_back({diagram, 0, nullptr});
    return named.back();
}

void DiagramStamps::Expect(const Book::ChordDiagram& diagram) {
    ++BoxOf(diagram).places;
}

void DiagramStamps::Draw(cairo_t* cr, const Book::ChordDiagram& diagram,
                         const Book::DiagramLayout& l) {
    painter.Target(cr);
    Book::DrawChordDiagram(painter, diagram, l);
    painter.Flush();
    painter.Target(nullptr);
}

void DiagramStamps::Paint(cairo_t* cr, const Book::ChordDiagram& diagram,
                          const Book::DiagramLayout& l) {
    // The reference holds until another box of the same name is added, which may move the vector's
    // contents.
    Box& box = BoxOf(diagram);
    if (box.places < 2) {
        Draw(cr, diagram, l);
        return;
    }
    if (!box.recording) {
        // Bounded, so that every place names the one recording; the margin
        // leaves room for whatever the pens draw past the layout's edges.
        const cairo_rectangle_t extents{-l.width, -l.height, 3 * l.width, 3 * l.height};
        box.recording.reset(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
        cairo_t* recorder = cairo_create(box.recording.get());
        Draw(recorder, diagram, l);
        cairo_destroy(recorder);
    }
    // The recording is in the diagram's units, so the caller's scale applies to it just as to a
    // direct drawing.
    cairo_set_source_surface(cr, box.recording.get(), 0, 0);
    cairo_paint(cr);
}

} // namespace Print
