// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QFont>

#include <cstddef>
#include <cstdint>
#include <vector>

// The fonts of the main window, loaded from their files so that every machine
// draws the same pixels. A Qt GUI application must exist before any is asked for.
namespace Gfx {

// Cell of the board font: every character is drawn in an 8 x 15 box.
constexpr int kBoardCellWidth = 8;
constexpr int kBoardCellHeight = 15;

// The fixed-pitch board font (8 x 15 cells), also used by the lists and the
// Diagrams window.
QFont BoardFont();

// The sans-serif font whose line is as near `height` pixels as the font allows
// without exceeding it (height 24 for the name boxes, 12 for the captions).
QFont ArialFont(int height);

// The board font's 256 characters drawn at a scale (device pixels per window
// pixel, 1 to 8), each as a 1-bit picture of its cell of `width` x `height`
// device pixels: bit x of row y is set where the glyph covers pixel (x, y),
// already clipped to the cell.
struct BoardGlyphs {
    int width = kBoardCellWidth;
    int height = kBoardCellHeight;
    std::vector<std::uint64_t> rows; // `height` rows for each byte in turn

    std::uint64_t Row(unsigned char byte, int y) const {
        return rows[static_cast<std::size_t>(byte) * static_cast<std::size_t>(height) +
                    static_cast<std::size_t>(y)];
    }
};
const BoardGlyphs& BoardGlyphsAt(qreal scale);

// True once a GUI application exists, so fonts can be rasterised.
bool FontsAvailable();

} // namespace Gfx
