// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/canvas.h"

#include "canvas/fonts.h"
#include "gfx/gfx.h"
#include "model/cp1252.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr QRgb kOpaque = 0xFF000000;

int BoxHeight(Gfx::Font font) {
    return font == Gfx::Font::BoxArial24 ? 24 : 12;
}

} // namespace

Canvas::Canvas() : img(kWidth, kHeight, QImage::Format_RGB32) {
    img.setDevicePixelRatio(1);
    img.fill(kOpaque | Gfx::colWindow); // the window's background
}

void Canvas::Changed(const QRect& r) {
    const QRect shown = r & img.rect();
    if (!shown.isEmpty() && onChanged) onChanged(shown);
}

void Canvas::Fill(const QRect& r, QRgb colour) {
    // QRect's intersection normalises a negative size, so refuse those first.
    if (r.isEmpty()) return;
    const QRect c = r & img.rect();
    if (c.isEmpty()) return;
    const QRgb value = kOpaque | colour;
    for (int y = c.top(); y <= c.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        std::fill(line + c.left(), line + c.right() + 1, value);
    }
}

void Canvas::Plot(int x, int y, QRgb colour) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    reinterpret_cast<QRgb*>(img.scanLine(y))[x] = kOpaque | colour;
}

QRgb* Canvas::Pixels() {
    // One detach check per drawing operation instead of one per pixel.
    return reinterpret_cast<QRgb*>(img.bits());
}

void Canvas::Rectangle(int l, int t, int r, int b) {
    if (r <= l || b <= t) return;
    const QRect outer(l, t, r - l, b - t);
    // The border is the outer rectangle in the pen colour with the inside painted over.
    Fill(outer, pen);
    Fill(outer.adjusted(1, 1, -1, -1), brush);
    Changed(outer);
}

void Canvas::Ellipse(int l, int t, int r, int b) {
    if (r <= l || b <= t) return;
    // A pixel belongs to the ellipse when its centre lies inside the ellipse
    // inscribed in the box; in doubled coordinates everything stays integral.
    // The shape is convex, so each row holds one run of pixels [from, to).
    const std::int64_t w = r - l, h = b - t;
    auto inside = [&](int x, int y) {
        const std::int64_t dx = 2 * x + 1 - (l + r), dy = 2 * y + 1 - (t + b);
        return dx * dx * h * h + dy * dy * w * w <= w * w * h * h;
    };
    const int rows = b - t;
    std::vector<int> from(static_cast<std::size_t>(rows) + 2, 0), to(from.size(), 0);
    for (int row = 0; row < rows; ++row) {
        const int y = t + row;
        int x = l;
        while (x < r && !inside(x, y)) ++x;
        int e = x;
        while (e < r && inside(e, y)) ++e;
        from[static_cast<std::size_t>(row) + 1] = x;
        to[static_cast<std::size_t>(row) + 1] = e;
    }
    auto inrow = [&](std::size_t i, int x) { return x >= from[i] && x < to[i]; };
    QRgb* px = Pixels();
    const QRgb edgecolour = kOpaque | pen, inner = kOpaque | brush;
    for (int row = 0; row < rows; ++row) {
        const int y = t + row;
        if (y < 0 || y >= kHeight) continue;
        const std::size_t i = static_cast<std::size_t>(row) + 1;
        for (int x = std::max(from[i], 0); x < std::min(to[i], kWidth); ++x) {
            const bool edge =
                x == from[i] || x == to[i] - 1 || !inrow(i - 1, x) || !inrow(i + 1, x);
            px[y * kWidth + x] = edge ? edgecolour : inner;
        }
    }
    Changed(QRect(l, t, r - l, b - t));
}

void Canvas::MoveTo(int x, int y) {
    penx = x, peny = y;
}

void Canvas::LineTo(int x, int y) {
    // Bresenham from the pen position; the end point itself is left for the next segment.
    int cx = penx, cy = peny;
    const int dx = std::abs(x - cx), dy = -std::abs(y - cy);
    const int sx = cx < x ? 1 : -1, sy = cy < y ? 1 : -1;
    int err = dx + dy;
    QRect touched;
    while (cx != x || cy != y) {
        Plot(cx, cy, pen);
        touched |= QRect(cx, cy, 1, 1);
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, cx += sx;
        if (e2 <= dx) err += dx, cy += sy;
    }
    penx = x, peny = y;
    Changed(touched);
}

void Canvas::TextOut(int x, int y, const std::string& text) {
    if (text.empty()) return;
    if (font == Gfx::Font::Board) {
        BoardText(x, y, text);
    } else {
        ArialText(x, y, text);
    }
}

void Canvas::BoardText(int x, int y, const std::string& text) {
    const int w = Gfx::kBoardCellWidth, h = Gfx::kBoardCellHeight;
    const QRect all(x, y, w * static_cast<int>(text.size()), h);
    Fill(all, brush);
    if (Gfx::FontsAvailable()) {
        QRgb* px = Pixels();
        const QRgb ink = kOpaque | fontcolor;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const Gfx::BoardGlyph& glyph = Gfx::BoardGlyphOf(static_cast<unsigned char>(text[i]));
            const int left = x + w * static_cast<int>(i);
            for (int gy = 0; gy < h; ++gy) {
                const int py = y + gy;
                if (py < 0 || py >= kHeight || !glyph[gy]) continue;
                for (int gx = 0; gx < w; ++gx) {
                    const int pxx = left + gx;
                    if ((glyph[gy] >> gx & 1u) && pxx >= 0 && pxx < kWidth)
                        px[py * kWidth + pxx] = ink;
                }
            }
        }
    }
    Changed(all);
}

namespace {

// A sans-serif text as drawn once: ink and its opaque cell on a transparent
// image, placed relative to the text's point. The name boxes redraw the same
// few texts over and over, and laying out a font is far dearer than a copy.
struct ArialStamp {
    QImage image; // ARGB32: transparent where nothing is drawn
    QPoint offset;
    QRect cell; // relative to the text's point
};

struct StampKey {
    int height;
    QRgb ink, background;
    std::string text;
    bool operator==(const StampKey&) const = default;
};

ArialStamp MakeStamp(const StampKey& key) {
    const QFont qfont = Gfx::ArialFont(key.height);
    const QFontMetrics fm(qfont);
    const QString s = QString::fromUtf8(Cp1252::ToUtf8(key.text));
    const QRect cell(0, 0, fm.horizontalAdvance(s), fm.height());
    // Ink may reach a little past the advance (overhangs), so the image holds both.
    const QRect all = cell | fm.boundingRect(s).translated(0, fm.ascent());
    ArialStamp stamp{QImage(all.size(), QImage::Format_ARGB32), all.topLeft(), cell};
    stamp.image.fill(Qt::transparent);
    QPainter p(&stamp.image);
    p.fillRect(cell.translated(-all.topLeft()), QColor::fromRgb(kOpaque | key.background));
    p.setFont(qfont);
    p.setPen(QColor::fromRgb(kOpaque | key.ink));
    p.drawText(QPoint(0, fm.ascent()) - all.topLeft(), s);
    return stamp;
}

const ArialStamp& StampOf(const StampKey& key) {
    static std::vector<std::pair<StampKey, ArialStamp>> cache;
    for (const auto& [k, stamp] : cache)
        if (k == key) return stamp;
    if (cache.size() >= 64) cache.erase(cache.begin());
    cache.emplace_back(key, MakeStamp(key));
    return cache.back().second;
}

} // namespace

void Canvas::ArialText(int x, int y, const std::string& text) {
    if (!Gfx::FontsAvailable()) {
        // Without a GUI application there are no fonts; keep the opaque cell at least.
        Fill(QRect(x, y, 8 * static_cast<int>(text.size()), BoxHeight(font)), brush);
        Changed(QRect(x, y, 8 * static_cast<int>(text.size()), BoxHeight(font)));
        return;
    }
    const ArialStamp& stamp = StampOf({BoxHeight(font), fontcolor, brush, text});
    QRgb* px = Pixels();
    const QPoint origin = QPoint(x, y) + stamp.offset;
    for (int sy = 0; sy < stamp.image.height(); ++sy) {
        const int py = origin.y() + sy;
        if (py < 0 || py >= kHeight) continue;
        const auto* from = reinterpret_cast<const QRgb*>(stamp.image.constScanLine(sy));
        for (int sx = 0; sx < stamp.image.width(); ++sx) {
            const int pxx = origin.x() + sx;
            if (qAlpha(from[sx]) != 0 && pxx >= 0 && pxx < kWidth) px[py * kWidth + pxx] = from[sx];
        }
    }
    Changed(QRect(origin, stamp.image.size()));
}

void Canvas::CopyRect(int dl, int dt, int dr, int db, int sl, int st, int sr, int sb) {
    CopyRect(QRect(dl, dt, dr - dl, db - dt), QRect(sl, st, sr - sl, sb - st));
}

void Canvas::CopyRect(const QRect& dst, const QRect& src) {
    // Only the part of both rectangles that the image holds is copied; the source
    // is read whole before writing, so overlapping rectangles copy correctly.
    const int w = std::min(dst.width(), src.width()), h = std::min(dst.height(), src.height());
    if (w <= 0 || h <= 0) return;
    const QImage block = img.copy(src.x(), src.y(), w, h);
    QRect target(dst.x(), dst.y(), w, h);
    for (int y = 0; y < h; ++y) {
        const int ty = dst.y() + y, sy = src.y() + y;
        if (ty < 0 || ty >= kHeight || sy < 0 || sy >= kHeight) continue;
        const auto* from = reinterpret_cast<const QRgb*>(block.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(img.scanLine(ty));
        for (int x = 0; x < w; ++x) {
            const int tx = dst.x() + x, sx = src.x() + x;
            if (tx < 0 || tx >= kWidth || sx < 0 || sx >= kWidth) continue;
            to[tx] = from[x];
        }
    }
    Changed(target);
}
