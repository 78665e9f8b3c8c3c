// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/page_sinks.h"

namespace Print {

void PdfPages::End(cairo_t*) {
    cairo_show_page(cr);
}

RecordedPages::~RecordedPages() {
    for (cairo_surface_t* p : pages) cairo_surface_destroy(p);
}

cairo_t* RecordedPages::Begin() {
    pages.push_back(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
    return cairo_create(pages.back());
}

void RecordedPages::End(cairo_t* cr) {
    cairo_destroy(cr);
}

void RecordedPages::PlayOnto(cairo_t* cr, const std::function<void(cairo_t*)>& over) const {
    for (cairo_surface_t* p : pages) {
        cairo_set_source_surface(cr, p, 0, 0);
        cairo_paint(cr);
        if (over) over(cr);
        cairo_show_page(cr);
    }
}

} // namespace Print
