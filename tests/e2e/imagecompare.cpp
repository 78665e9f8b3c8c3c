// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/imagecompare.h"

#include <QDir>

namespace {

QString Colour(QRgb c) {
    return QString("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

// QRect::contains counts the edge pixels as inside, and an empty list skips nothing.
bool Skipped(const std::vector<QRect>& skip, int x, int y) {
    for (const QRect& r : skip)
        if (r.contains(x, y)) return true;
    return false;
}

} // namespace

// Walks both pictures row by row, counting differing pixels and growing one rectangle around them.
// The skip list is kept in the result so that Describe leaves out the same areas. A null image
// measures 0 x 0, so against a real picture it is reported as a size difference.
ImageDiff CompareImages(const QImage& expected, const QImage& actual,
                        const std::vector<QRect>& skip) {
    ImageDiff d;
    d.skip = skip;
    if (expected.size() != actual.size()) {
        d.sizesdiffer = true;
        return d;
    }
    // One 32-bit format for both lets the scan lines be read as QRgb, whatever format the pictures
    // came in.
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < e.height(); ++y) {
        const auto* er = reinterpret_cast<const QRgb*>(e.constScanLine(y));
        const auto* ar = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        for (int x = 0; x < e.width(); ++x) {
            // The mask drops the top byte, which holds no colour in RGB32. The colours are
            // compared first, so the rectangles are searched only for pixels that differ.
            if ((er[x] & 0xFFFFFF) == (ar[x] & 0xFFFFFF) || Skipped(skip, x, y)) continue;
            ++d.count;
            // Uniting with the initial null rectangle gives just this pixel; (3, 4) and then (7,
            // 2) give x 3..7, y 2..4.
            d.bounds |= QRect(x, y, 1, 1);
        }
    }
    return d;
}

// Needs the same two pictures that CompareImages was given, since it reads their pixels again
// within bounds.
QString ImageDiff::Describe(const QImage& expected, const QImage& actual) const {
    if (sizesdiffer)
        return QString("the sizes differ: expected %1 x %2, actual %3 x %4")
            .arg(expected.width())
            .arg(expected.height())
            .arg(actual.width())
            .arg(actual.height());
    if (count == 0) return "the pictures agree";
    QString text = QString("%1 pixels differ, within x %2..%3, y %4..%5")
                       .arg(count)
                       .arg(bounds.left())
                       .arg(bounds.right())
                       .arg(bounds.top())
                       .arg(bounds.bottom());
    // The first few differing pixels in reading order, with both colours.
    int shown = 0;
    for (int y = bounds.top(); y <= bounds.bottom() && shown < 5; ++y)
        for (int x = bounds.left(); x <= bounds.right() && shown < 5; ++x) {
            const QRgb e = expected.pixel(x, y), a = actual.pixel(x, y);
            if ((e & 0xFFFFFF) == (a & 0xFFFFFF) || Skipped(skip, x, y)) continue;
            text += QString("\n  at (%1, %2): expected %3, actual %4")
                        .arg(x)
                        .arg(y)
                        .arg(Colour(e), Colour(a));
            ++shown;
        }
    return text;
}

QString WriteMismatch(const QString& name, const QImage& expected, const QImage& actual) {
    const QString e = QDir::current().absoluteFilePath(name + "-expected.png");
    const QString a = QDir::current().absoluteFilePath(name + "-actual.png");
    expected.save(e);
    actual.save(a);
    return "expected: " + e + "\nactual:   " + a;
}
