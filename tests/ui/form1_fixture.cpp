// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/form1_fixture.h"

#include "canvas/canvas.h"
#include "gfx/gfx.h"
#include "model/app.h"
#include "model/globals.h"
#include "ui/canvasview.h"
#include "ui/startup.h"
#include "ui/windows.h"

#include <QCoreApplication>
#include <QTest>
#include <QWindow>

#include <fstream>
#include <unistd.h>

// The fixture moves the process into a fresh temporary folder, replaces the two ways the program
// can end with recorders, and undoes both afterwards. Start then writes the library, creates the
// windows and lets their events run, so a test calls it before using Form1. Input helpers send
// mouse events to the view or through the native window. The free functions compare pixels of the
// window's canvas with the same drawing made alone on a scratch canvas.
void WindowTest::SetUp() {
    StateTest::SetUp();
    // The window reads the library itself, into empty tables.
    Globals::ClearAll();
    char buf[4096];
    // If the old folder cannot be read, "." makes the later chdir stay where it is.
    olddir = getcwd(buf, sizeof buf) ? buf : ".";
    dir = MakeTempDir();
    ASSERT_EQ(chdir(dir.c_str()), 0);
    oldterminate = App::terminate;
    // Both recorders capture this, so TearDown has to replace them before the fixture is gone.
    App::terminate = [this](int status) { exits.push_back(status); };
    EndApplication = [this](int status) { ends.push_back(status); };
}

void WindowTest::TearDown() {
    if (Form1) Form1->close();
    DestroyWindows();
    // Runs while the recorders are still in place, so a late exit request is recorded and does not
    // end the test program.
    Settle();
    App::terminate = oldterminate;
    EndApplication = [](int status) { QCoreApplication::exit(status); };
    if (chdir(olddir.c_str()) != 0) ADD_FAILURE() << "cannot return to " << olddir;
    StateTest::TearDown();
}

void WindowTest::Start(const char* library) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the windows read it. Binary mode keeps the line ends as given.
    if (library) std::ofstream(dir + "/chords.cfg", std::ios::binary) << library;
    CreateWindows();
    Settle();
}

void WindowTest::Settle() {
    // Several passes, because handling one event can post others.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void WindowTest::Press(int x, int y, Qt::MouseButton button) {
    QTest::mousePress(Form1->view(), button, {}, QPoint(x, y));
    QTest::mouseRelease(Form1->view(), button, {}, QPoint(x, y));
}

void WindowTest::ClickItem(QListWidget* list, int index) {
    const QPoint at = ItemPoint(list, index);
    WindowMouse(QTest::MousePress, list->viewport(), at);
    WindowMouse(QTest::MouseRelease, list->viewport(), at);
}

QPoint WindowTest::ItemPoint(const QListWidget* list, int index) {
    // Cut to the viewport, so a half scrolled item is hit in its visible part. The item must show
    // at least partly, or the result is no point on it.
    return list->visualItemRect(list->item(index)).intersected(list->viewport()->rect()).center();
}

void WindowTest::WindowMouse(QTest::MouseAction action, const QWidget* widget, QPoint pos,
                             Qt::MouseButton button) {
    QWindow* window = Form1->windowHandle();
    // Goes through global coordinates, since pos is relative to the widget and the event needs a
    // position in the window.
    const QPoint at = window->mapFromGlobal(widget->mapToGlobal(pos));
    if (action == QTest::MouseMove)
        QTest::mouseMove(window, at);
    else
        QTest::mouseEvent(action, window, button, {}, at);
}

QStringList WindowTest::Items(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

QRgb WindowTest::Pixel(int x, int y) const {
    return Form1->canvas().Pixel(x, y);
}

QImage CanvasRegion(const QRect& rect) {
    return Form1->canvas().Region(rect);
}

QImage DrawnAlone(const QRect& rect, const std::function<void()>& draw) {
    // At the window's scale, so that the two compare pixel for pixel.
    Canvas scratch(Form1 ? Form1->canvas().Scale() : 1);
    // Drawing goes through the global Gfx::canvas, so it is pointed at the scratch canvas for the
    // time of draw(). It must be put back before the return, when scratch is destroyed.
    Gfx::Surface* shown = Gfx::canvas;
    Gfx::canvas = &scratch;
    draw();
    Gfx::canvas = shown;
    return scratch.Region(rect);
}

QImage TextField(int x, int y, const std::string& text) {
    return DrawnAlone(QRect(x, y, 16, 15), [&] {
        // Blanks both cells first, so a one-character text has an empty second cell and not the
        // bare canvas.
        Gfx::WriteText(x, y, "  ");
        Gfx::WriteText(x, y, text);
    });
}

::testing::AssertionResult SameImage(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure()
               << "sizes differ: " << actual.width() << "x" << actual.height() << " against "
               << expected.width() << "x" << expected.height();
    // Row by row, so the pixel reported is the leftmost one of the topmost row that differs,
    // counted from the region's own corner.
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y) & 0xFFFFFF, e = expected.pixel(x, y) & 0xFFFFFF;
            if (a != e)
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") of the region is " << std::hex << a
                       << ", expected " << e;
        }
    return ::testing::AssertionSuccess();
}
