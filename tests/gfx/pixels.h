// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers for reading the canvas in the drawing tests.
#include "canvas/canvas.h"

#include <QImage>
#include <QRect>
#include <QRgb>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every pixel of r has colour c.
::testing::AssertionResult AllOf(const Canvas& canvas, const QRect& r, QRgb c);

// The first pixel where the images differ inside r (the whole image when r is empty),
// as a readable message; success when they agree.
::testing::AssertionResult SameImage(const QImage& expected, const QImage& actual,
                                     const QRect& r = QRect());

// The pixels of r that differ between two images.
std::vector<QPoint> Differences(const QImage& a, const QImage& b, const QRect& r = QRect());

// The colour written as r, g, b for messages.
std::string Rgb(QRgb c);
