// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

// Where two pictures of the same size differ, leaving out the rectangles in
// skip (a window that lies over the one compared).
struct ImageDiff {
    bool sizesdiffer = false;
    int count = 0;
    QRect bounds;
    std::vector<QRect> skip;
    QString Describe(const QImage& expected, const QImage& actual) const;
    bool Same() const { return !sizesdiffer && count == 0; }
};

ImageDiff CompareImages(const QImage& expected, const QImage& actual,
                        const std::vector<QRect>& skip = {});

// Writes NAME-expected.png and NAME-actual.png side by side into the working
// folder and returns the two paths for the failure message.
QString WriteMismatch(const QString& name, const QImage& expected, const QImage& actual);
