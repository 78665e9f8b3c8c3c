// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "book/pictures/chorddiagram.h"
#include "print/printed_song.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A printed songbook: each song on pages of its own, under its heading and
// its chord boxes, and a contents page in front when there are two songs or
// more. Every page has its number in the footer. Laid out with pango, drawn
// with cairo into one PDF with its fonts embedded.
namespace Print {

enum class Paper { A4, Letter };
enum class DiagramPlace { Top, Bottom, None };

struct BookLayout {
    Paper paper = Paper::A4;
    int columns = 1; // the lyrics' columns, until a song sets its own
    DiagramPlace diagrams = DiagramPlace::Top;
};

struct BookSong {
    PrintedSong song;
    std::vector<Book::ChordDiagram> diagrams; // in the order they are drawn
};

struct PdfResult {
    std::string pdf;                  // the whole file
    std::vector<int> firstpages;      // each song's first page, from 1
    std::optional<std::string> error; // cairo's reason when it failed
};

// A songbook's PDF begun, with its fonts found and loaded. Making one takes
// a while (fontconfig reads its configuration and caches, each face's file
// is opened), so a command may make it on a thread of its own while it reads
// the songs; the press holds no state another thread shares. It prints one
// book.
class SongbookPress {
  public:
    explicit SongbookPress(const BookLayout& layout);
    ~SongbookPress();
    SongbookPress(const SongbookPress&) = delete;
    SongbookPress& operator=(const SongbookPress&) = delete;

    PdfResult Print(const std::vector<BookSong>& songs);

  private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

PdfResult SongbookPdf(const std::vector<BookSong>& songs, const BookLayout& layout);

} // namespace Print
