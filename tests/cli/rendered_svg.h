// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SVG files as a real renderer draws them, and the checks run on them from
// outside: rsvg-convert for the pixels, xmllint against the SVG 1.1 DTD.
#include <cstdint>
#include <string>
#include <vector>

struct RenderedPicture {
    int width = 0, height = 0;
    double zoom = 1;
    std::vector<std::uint8_t> rgba; // row by row, four bytes a pixel

    // The colour at (x, y) in the picture's own user units.
    std::uint32_t At(double x, double y) const; // 0xRRGGBB
};

// Why the pictures cannot be checked here, as a test's skip message: empty
// when rsvg-convert, or xmllint with the SVG 1.1 DTD, are installed.
std::string MissingRenderer();
std::string MissingValidator();
// Renders the file at zoom; the error text is set when that failed.
RenderedPicture Render(const std::string& svgfile, double zoom, std::string& error);

bool IsInk(std::uint32_t rgb);   // black or nearly: dots, bars, the nut
bool IsPaper(std::uint32_t rgb); // white or nearly
bool IsGrey(std::uint32_t rgb);  // the capo and the inlays: neither

// The official SVG 1.1 DTD, or empty when it is not installed.
std::string SvgDtd();
// xmllint's verdict on files against it: empty when all are valid.
std::string ValidateSvg(const std::vector<std::string>& files);
