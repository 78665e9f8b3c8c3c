// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cairo.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Where a book's pages go as they are set: each page is begun on a cairo
// context of its own (none: the pages are only measured) and ended when full.
namespace Print {

class PageSink {
  public:
    virtual ~PageSink() = default;
    virtual cairo_t* Begin() = 0;
    virtual void End(cairo_t* cr) = 0;
};

// Straight onto the PDF of cr, a page each.
class PdfPages : public PageSink {
  public:
    explicit PdfPages(cairo_t* cr) : cr(cr) {}
    cairo_t* Begin() override { return cr; }
    void End(cairo_t*) override;

  private:
    cairo_t* cr;
};

// Counted only.
class MeasuredPages : public PageSink {
  public:
    cairo_t* Begin() override { return nullptr; }
    void End(cairo_t*) override {}
};

// Recorded, to be played onto the PDF once the pages in front are known:
// the songs of a book are set once, before their contents page is drawn.
class RecordedPages : public PageSink {
  public:
    RecordedPages(double width, double height) : extents{0, 0, width, height} {}
    ~RecordedPages() override;
    RecordedPages(const RecordedPages&) = delete;
    RecordedPages& operator=(const RecordedPages&) = delete;

    cairo_t* Begin() override;
    void End(cairo_t* cr) override;

    int Count() const { return static_cast<int>(pages.size()); }

    // Plays every page onto cr, a page each, with over drawn over it.
    void PlayOnto(cairo_t* cr, const std::function<void(cairo_t*)>& over = {}) const;

  private:
    cairo_rectangle_t extents;
    std::vector<cairo_surface_t*> pages;
};

// Recorded, and played onto the PDF of cr on a thread of its own as each
// page is ended: the PDF is written while the next pages are set. cr is the
// player's until Finish.
class PipedPages : public PageSink {
  public:
    PipedPages(cairo_t* cr, double width, double height);
    ~PipedPages() override;
    PipedPages(const PipedPages&) = delete;
    PipedPages& operator=(const PipedPages&) = delete;

    cairo_t* Begin() override;
    void End(cairo_t* cr) override;

    // Waits until every page ended is in the PDF.
    void Finish();

  private:
    void Play();

    cairo_t* target;
    cairo_rectangle_t extents;
    std::mutex lock;
    std::condition_variable ended;
    std::deque<cairo_surface_t*> waiting;
    bool finished = false;
    std::thread player;
};

} // namespace Print
