// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tests/gfx/pixels.h"

#include <sstream>

// Compares canvas pixels with one colour, or two images with each other, and reports the outcome
// as a gtest result whose message names the first wrong pixel. SameImage takes its list from
// Differences, and both it and AllOf print colours through Rgb.
std::string Rgb(QRgb c) {
    std::ostringstream s;
    s << "(" << qRed(c) << ", " << qGreen(c) << ", " << qBlue(c) << ")";
    return s.str();
}

::testing::AssertionResult AllOf(const Canvas& canvas, const QRect& r, QRgb c) {
    // QRect's right and bottom are inclusive, hence <=. An empty rectangle runs no loop and
    // passes.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (canvas.Pixel(x, y) != c)
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << Rgb(canvas.Pixel(x, y))
                       << ", expected " << Rgb(c);
    return ::testing::AssertionSuccess();
}

std::vector<QPoint> Differences(const QImage& a, const QImage& b, const QRect& r) {
    std::vector<QPoint> out;
    // Clipping to both images keeps every pixel() call in range.
    const QRect area = (r.isEmpty() ? a.rect() : r) & a.rect() & b.rect();
    // Alpha is masked out of the comparison. Going row by row makes the first entry the topmost
    // difference.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) out.emplace_back(x, y);
    return out;
}

::testing::AssertionResult SameImage(const QImage& expected, const QImage& actual, const QRect& r) {
    // Differences would clip a size mismatch away.
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure()
               << "size " << actual.width() << " x " << actual.height() << ", expected "
               << expected.width() << " x " << expected.height();
    const auto diff = Differences(expected, actual, r);
    if (diff.empty()) return ::testing::AssertionSuccess();
    const QPoint p = diff.front();
    return ::testing::AssertionFailure()
           << diff.size() << " pixels differ; the first at (" << p.x() << ", " << p.y() << ") is "
           << Rgb(actual.pixel(p)) << ", expected " << Rgb(expected.pixel(p));
}
