// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the user does in the end-to-end run, once as real X events and once
// as Qt events on the windows of this process.
#include <QImage>
#include <QPoint>
#include <QString>

#include <vector>

struct UserStep {
    const char* xkey = nullptr; // the key's X name for xdotool; none for a click
    Qt::Key key = Qt::Key_unknown;
};

// From the start (the About box closed): the next chord, the previous root,
// the next fingering, its diagram; then a click on kFretCell.
const std::vector<UserStep>& RoadKeys();
// Fret 7 of string 2 (the B string), in canvas pixels.
constexpr QPoint kFretCell{27 * 7 + 16, 23 * 2 + 19};

// The main window drawn offscreen in this process from the same start.
struct OffscreenRun {
    QImage start; // the surface with its lists after the first paint
    QImage end;   // after the About box, the road, the click and Return
    QString error;
};

// Creates the program's windows here as the program does (the shipped
// library from the data folder), walks the road and closes the main window.
OffscreenRun DriveOffscreen();
