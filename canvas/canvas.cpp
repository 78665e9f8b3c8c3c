// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/canvas.h"

#include "canvas/fonts.h"
#include "gfx/gfx.h"
#include "model/cp1252.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr QRgb kOpaque = 0xFF000000;

int BoxHeight(Gfx::Font font) {
    return font == Gfx::Font::BoxArial24 ? 24 : 12;
}

} // namespace

Canvas::Canvas(qreal s) {
    SetScale(s);
}

void Canvas::SetScale(qreal s) {
    // Between 1 and 8: a board glyph's row fits 64 bits.
    scale = std::clamp(s, qreal(1), qreal(8));
    devwidth = Device(kWidth);
    devheight = Device(kHeight);
    img = QImage(devwidth, devheight, QImage::Format_RGB32);
    img.setDevicePixelRatio(scale);
    img.fill(kOpaque | Gfx::colWindow); // the window's background
    Changed(QRect(0, 0, kWidth, kHeight));
}

int Canvas::Device(int v) const {
    return scale == 1 ? v : static_cast<int>(std::floor(v * scale + 0.5));
}

int Canvas::Logical(int d) const {
    if (scale == 1) return d;
    int v = static_cast<int>(std::floor((d + 0.5) / scale));
    if (Device(v) > d) --v;
    if (Device(v + 1) <= d) ++v;
    return v;
}

QRect Canvas::DeviceRect(const QRect& r) const {
    const int l = Device(r.left()), t = Device(r.top());
    return QRect(l, t, Device(r.left() + r.width()) - l, Device(r.top() + r.height()) - t);
}

QRgb Canvas::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
    return img.pixel(Device(x), Device(y)) & 0xFFFFFF;
}

QImage Canvas::Region(const QRect& logical) const {
    return img.copy(DeviceRect(logical));
}

void Canvas::Changed(const QRect& r) {
    const QRect shown = r & QRect(0, 0, kWidth, kHeight);
    if (!shown.isEmpty() && onChanged) onChanged(shown);
}

void Canvas::Fill(const QRect& r, QRgb colour) {
    // QRect's intersection normalises a negative size, so refuse those first.
    if (r.isEmpty()) return;
    FillDevice(DeviceRect(r), colour);
}

void Canvas::FillDevice(const QRect& d, QRgb colour) {
    if (d.isEmpty()) return;
    const QRect c = d & img.rect();
    if (c.isEmpty()) return;
    const QRgb value = kOpaque | colour;
    for (int y = c.top(); y <= c.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        std::fill(line + c.left(), line + c.right() + 1, value);
    }
}

void Canvas::Plot(int x, int y, QRgb colour) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    if (scale == 1) {
        reinterpret_cast<QRgb*>(img.scanLine(y))[x] = kOpaque | colour;
        return;
    }
    FillDevice(DeviceRect(QRect(x, y, 1, 1)), colour);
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
    // inscribed in the box; in doubled window coordinates this is integral at
    // scale 1. At a scale a device pixel also belongs to it when its window
    // pixel does: whatever callers drew inside the shape at scale 1 (a dot's
    // name) stays inside it, so the same ellipse drawn again covers it whole.
    // The shape is convex, so each row holds one run of pixels [from, to).
    // The border is as thick as a window pixel.
    const QRect box = DeviceRect(QRect(l, t, r - l, b - t)).adjusted(-1, -1, 1, 1);
    const int thick = std::max(1, static_cast<int>(std::lround(scale)));
    const double w = r - l, h = b - t;
    auto within = [&](double x2, double y2) { // doubled window coordinates
        const double dx = x2 - (l + r), dy = y2 - (t + b);
        return dx * dx * h * h + dy * dy * w * w <= w * w * h * h;
    };
    auto inside = [&](int x, int y) {
        if (within((2 * x + 1) / scale, (2 * y + 1) / scale)) return true;
        return scale != 1 && within(2 * Logical(x) + 1, 2 * Logical(y) + 1);
    };
    const int dl = box.left(), dt = box.top(), dr = dl + box.width(), rows = box.height();
    const std::size_t pad = static_cast<std::size_t>(thick);
    std::vector<int> from(static_cast<std::size_t>(rows) + 2 * pad, 0), to(from.size(), 0);
    for (int row = 0; row < rows; ++row) {
        const int y = dt + row;
        int x = dl;
        while (x < dr && !inside(x, y)) ++x;
        int e = x;
        while (e < dr && inside(e, y)) ++e;
        from[static_cast<std::size_t>(row) + pad] = x;
        to[static_cast<std::size_t>(row) + pad] = e;
    }
    auto inrow = [&](std::size_t i, int x) { return x >= from[i] && x < to[i]; };
    QRgb* px = Pixels();
    const QRgb edgecolour = kOpaque | pen, inner = kOpaque | brush;
    for (int row = 0; row < rows; ++row) {
        const int y = dt + row;
        if (y < 0 || y >= devheight) continue;
        const std::size_t i = static_cast<std::size_t>(row) + pad;
        for (int x = std::max(from[i], 0); x < std::min(to[i], devwidth); ++x) {
            bool edge = x < from[i] + thick || x >= to[i] - thick;
            for (std::size_t k = 1; k <= pad && !edge; ++k)
                edge = !inrow(i - k, x) || !inrow(i + k, x);
            px[y * devwidth + x] = edge ? edgecolour : inner;
        }
    }
    Changed(QRect(l, t, r - l, b - t));
}

void Canvas::MoveTo(int x, int y) {
    penx = x, peny = y;
}

void Canvas::LineTo(int x, int y) {
    if (scale != 1 && x != penx && y != peny) {
        DeviceLine(penx, peny, x, y);
        return;
    }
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

void Canvas::DeviceLine(int x0, int y0, int x1, int y1) {
    // A sloped line at a scale: Bresenham between the device blocks of its
    // ends, with a pen as wide as a logical pixel, so the steps are the
    // device's and not enlarged ones. The end block is left out as at scale 1.
    const QRect a = DeviceRect(QRect(x0, y0, 1, 1)), b = DeviceRect(QRect(x1, y1, 1, 1));
    int cx = a.left(), cy = a.top();
    const int ex = b.left(), ey = b.top();
    const int dx = std::abs(ex - cx), dy = -std::abs(ey - cy);
    const int sx = cx < ex ? 1 : -1, sy = cy < ey ? 1 : -1;
    int err = dx + dy;
    while (cx != ex || cy != ey) {
        FillDevice(QRect(cx, cy, a.width(), a.height()), pen);
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, cx += sx;
        if (e2 <= dx) err += dx, cy += sy;
    }
    penx = x1, peny = y1;
    Changed(QRect(QPoint(std::min(x0, x1), std::min(y0, y1)),
                  QPoint(std::max(x0, x1), std::max(y0, y1))));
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
        const Gfx::BoardGlyphs& glyphs = Gfx::BoardGlyphsAt(scale);
        QRgb* px = Pixels();
        const QRgb ink = kOpaque | fontcolor;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const unsigned char byte = static_cast<unsigned char>(text[i]);
            // Each character stays inside its own cell.
            const QRect cell = DeviceRect(QRect(x + w * static_cast<int>(i), y, w, h));
            const int rows = std::min(cell.height(), glyphs.height);
            const int columns = std::min(cell.width(), glyphs.width);
            for (int gy = 0; gy < rows; ++gy) {
                const int py = cell.top() + gy;
                const std::uint64_t row = glyphs.Row(byte, gy);
                if (py < 0 || py >= devheight || !row) continue;
                for (int gx = 0; gx < columns; ++gx) {
                    const int pxx = cell.left() + gx;
                    if ((row >> gx & 1u) && pxx >= 0 && pxx < devwidth)
                        px[py * devwidth + pxx] = ink;
                }
            }
        }
    }
    Changed(all);
}

namespace {

// A sans-serif text as drawn once: its ink on a transparent image of device
// pixels, placed relative to the device pixel of the text's point. The name
// boxes redraw the same few texts over and over, and laying out a font is far
// dearer than a copy.
struct ArialStamp {
    QImage image;  // ARGB32: transparent where there is no ink
    QPoint offset; // device pixels
    QRect cell;    // the opaque cell, logical pixels relative to the text's point
    QRect extent;  // everything drawn, logical pixels relative to the text's point
};

struct StampKey {
    int height;
    QRgb ink;
    qreal scale;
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
    const int left = static_cast<int>(std::floor(all.left() * key.scale));
    const int top = static_cast<int>(std::floor(all.top() * key.scale));
    const int right = static_cast<int>(std::ceil((all.left() + all.width()) * key.scale));
    const int bottom = static_cast<int>(std::ceil((all.top() + all.height()) * key.scale));
    ArialStamp stamp{QImage(right - left, bottom - top, QImage::Format_ARGB32), QPoint(left, top),
                     cell, all};
    stamp.image.fill(Qt::transparent);
    // Laid out at the device's resolution: the font at `scale` times its size.
    stamp.image.setDevicePixelRatio(key.scale);
    QPainter p(&stamp.image);
    p.translate(-left / key.scale, -top / key.scale);
    p.setFont(qfont);
    p.setPen(QColor::fromRgb(kOpaque | key.ink));
    p.drawText(QPoint(0, fm.ascent()), s);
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
    const ArialStamp& stamp = StampOf({BoxHeight(font), fontcolor, scale, text});
    // The cell behind the characters in the brush colour, then the ink over it.
    Fill(stamp.cell.translated(x, y), brush);
    QRgb* px = Pixels();
    const QPoint origin = QPoint(Device(x), Device(y)) + stamp.offset;
    for (int sy = 0; sy < stamp.image.height(); ++sy) {
        const int py = origin.y() + sy;
        if (py < 0 || py >= devheight) continue;
        const auto* from = reinterpret_cast<const QRgb*>(stamp.image.constScanLine(sy));
        for (int sx = 0; sx < stamp.image.width(); ++sx) {
            const int pxx = origin.x() + sx;
            if (qAlpha(from[sx]) != 0 && pxx >= 0 && pxx < devwidth)
                px[py * devwidth + pxx] = kOpaque | from[sx];
        }
    }
    Changed(stamp.extent.translated(x, y));
}

void Canvas::CopyRect(int dl, int dt, int dr, int db, int sl, int st, int sr, int sb) {
    CopyRect(QRect(dl, dt, dr - dl, db - dt), QRect(sl, st, sr - sl, sb - st));
}

void Canvas::CopyRect(const QRect& dst, const QRect& src) {
    // Only the part of both rectangles that the image holds is copied; the source
    // is read whole before writing, so overlapping rectangles copy correctly.
    const int w = std::min(dst.width(), src.width()), h = std::min(dst.height(), src.height());
    if (w <= 0 || h <= 0) return;
    const QRect from = DeviceRect(QRect(src.x(), src.y(), w, h));
    const QRect to = DeviceRect(QRect(dst.x(), dst.y(), w, h));
    const int dw = std::min(from.width(), to.width()), dh = std::min(from.height(), to.height());
    const QImage block = img.copy(from.x(), from.y(), dw, dh);
    for (int y = 0; y < dh; ++y) {
        const int ty = to.y() + y, sy = from.y() + y;
        if (ty < 0 || ty >= devheight || sy < 0 || sy >= devheight) continue;
        const auto* source = reinterpret_cast<const QRgb*>(block.constScanLine(y));
        auto* target = reinterpret_cast<QRgb*>(img.scanLine(ty));
        for (int x = 0; x < dw; ++x) {
            const int tx = to.x() + x, sx = from.x() + x;
            if (tx < 0 || tx >= devwidth || sx < 0 || sx >= devwidth) continue;
            target[tx] = source[x];
        }
    }
    Changed(QRect(dst.x(), dst.y(), w, h));
}
