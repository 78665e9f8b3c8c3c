// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "tests/common/fixture.h"
#include "ui/form1.h"

#include <QImage>
#include <QListWidget>
#include <QPoint>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

// The real windows, built in-process as the program builds them, in a
// temporary working folder that holds the chords.cfg the test chooses. Exits
// and the end of the event loop are recorded instead of taken.
class WindowTest : public StateTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes chords.cfg (nothing when library is null), creates the four
    // windows and lets the event loop run the first paint.
    void Start(const char* library = kSmallLibrary);
    // Lets queued events (the window's paints) run.
    static void Settle();

    // Mouse presses on the main window's painted surface, in client pixels.
    void Press(int x, int y, Qt::MouseButton button = Qt::LeftButton);
    // A user's click on item index of a list, where the item shows.
    static void ClickItem(QListWidget* list, int index);
    // The middle of what shows of item index, in the list's viewport.
    static QPoint ItemPoint(const QListWidget* list, int index);
    // A mouse event at pos of widget (a control of the main window), sent
    // through the window as the window system sends it: it reaches the
    // control under the pointer, or the one holding the mouse.
    static void WindowMouse(QTest::MouseAction action, const QWidget* widget, QPoint pos,
                            Qt::MouseButton button = Qt::LeftButton);

    static QStringList Items(const QListWidget* list);
    QRgb Pixel(int x, int y) const;

    std::string dir;
    std::string olddir;
    std::vector<int> exits; // App::Terminate statuses
    std::vector<int> ends;  // statuses the main window ended the event loop with
    std::function<void(int)> oldterminate;
};

// The pixels of rect (in window pixels) on the main window's canvas, at its
// scale.
QImage CanvasRegion(const QRect& rect);
// The pixels that draw() puts into rect on a fresh canvas of the window's
// scale: what a name or a box should look like on the window.
QImage DrawnAlone(const QRect& rect, const std::function<void()>& draw);
// The two-cell text field at (x, y) as it looks with text written there.
QImage TextField(int x, int y, const std::string& text);
// Equal pictures, or the first pixel where they differ.
::testing::AssertionResult SameImage(const QImage& actual, const QImage& expected);
