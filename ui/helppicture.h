// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>

// The Help window's picture, 510 x 430 pixels in black and white only: the
// Diagrams window overlapped by the main window, with captions pointing at
// their parts and a column of the main keys.
constexpr int kHelpPictureWidth = 510;
constexpr int kHelpPictureHeight = 430;
// Drawn at `scale` device pixels per window pixel (the screen's device pixel
// ratio), which the image carries; at 1 it is exactly 510 x 430 pixels.
QImage HelpPicture(qreal scale = 1);
