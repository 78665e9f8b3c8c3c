// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A PDF read back as its reader would, through poppler's tools and qpdf:
// the words with their boxes, the text in reading order, the fonts, the
// pages' pixels.
#include <cstdint>
#include <string>
#include <vector>

// Whether pdftotext, pdffonts, pdfinfo and pdftoppm are on PATH.
bool HavePoppler();
// Whether qpdf is.
bool HaveQpdf();

// A word and its box in points from the page's top left.
struct PdfWord {
    std::string text;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    int page = 0; // from 1
};
std::vector<PdfWord> PdfWords(const std::string& pdf);
// The first word of that text on the page (0: any page), or nullptr.
const PdfWord* FindWord(const std::vector<PdfWord>& words, const std::string& text, int page = 0,
                        std::size_t skip = 0);

// The page's text in reading order (pdftotext without -layout).
std::string PdfText(const std::string& pdf, int page);

struct PdfFont {
    std::string name;
    bool embedded = false, subset = false;
};
std::vector<PdfFont> PdfFonts(const std::string& pdf);

int PdfPages(const std::string& pdf);
// "612 x 792" of pdfinfo's "Page size:" line.
std::string PdfPageSize(const std::string& pdf);

// qpdf --check: empty when the file is sound, else its report.
std::string QpdfProblems(const std::string& pdf);

// A page rendered in grey at 72 dpi: one pixel a point.
struct GreyPage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    int At(double x, double y) const; // 0 black .. 255 white; 255 outside
};
GreyPage RenderPage(const std::string& pdf, int page);
