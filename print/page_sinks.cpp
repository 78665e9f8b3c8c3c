// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/page_sinks.h"

namespace Print {

// Brings finished pages to a cairo PDF context: directly, from stored recordings, or through a
// queue emptied by a second thread. In the queue, End hands a page over under lock and wakes Play,
// which has target to itself until Finish has joined the thread.
void PdfPages::End(cairo_t*) {
    cairo_show_page(cr);
}

RecordedPages::~RecordedPages() {
    for (cairo_surface_t* p : pages) cairo_surface_destroy(p);
}

cairo_t* RecordedPages::Begin() {
    pages.push_back(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
    // The context takes a reference of its own, so End can destroy it while pages keeps the
    // recording.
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

// player is the last member, so its thread starts once the queue, lock and flag it uses exist.
PipedPages::PipedPages(cairo_t* cr, double width, double height)
    : target(cr), extents{0, 0, width, height}, player([this] { Play(); }) {}

PipedPages::~PipedPages() {
    Finish();
}

cairo_t* PipedPages::Begin() {
    cairo_surface_t* page = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    cairo_t* cr = cairo_create(page);
    cairo_surface_destroy(page); // the context's now
    return cr;
}

void PipedPages::End(cairo_t* cr) {
    // The context holds the one reference to the page, so another is taken before the context
    // goes.
    cairo_surface_t* page = cairo_surface_reference(cairo_get_target(cr));
    cairo_destroy(cr);
    {
        std::lock_guard<std::mutex> hold(lock);
        waiting.push_back(page);
    }
    ended.notify_one();
}

void PipedPages::Finish() {
    {
        std::lock_guard<std::mutex> hold(lock);
        finished = true;
    }
    ended.notify_one();
    if (player.joinable()) player.join();
}

void PipedPages::Play() {
    for (;;) {
        cairo_surface_t* page = nullptr;
        {
            std::unique_lock<std::mutex> hold(lock);
            ended.wait(hold, [this] { return finished || !waiting.empty(); });
            // Being finished is not enough to stop: pages still waiting are played first.
            if (waiting.empty()) return;
            page = waiting.front();
            waiting.pop_front();
        }
        // The lock is free again here, so End need not wait for the PDF to be written.
        cairo_set_source_surface(target, page, 0, 0);
        cairo_paint(target);
        cairo_show_page(target);
        cairo_surface_destroy(page);
    }
}

} // namespace Print
