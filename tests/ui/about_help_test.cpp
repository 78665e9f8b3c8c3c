// SPDX-License-Identifier: GPL-3.0-or-later
// The About box and the Help window on their own, driven offscreen.
#include "ui/aboutbox.h"
#include "ui/form3.h"
#include "ui/helppicture.h"
#include "ui/windows.h"

#include <QApplication>
#include <QExposeEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QtMath>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// The tests build the About box, the Help window and the help picture directly and compare them
// with fixed geometry, texts and pixels. AboutTexts gives the expected text table, LabelWithText
// finds the matching label, and DarkAt looks for its ink in a grab of the window. Tests about
// keyboard focus put a MainWindowStandIn behind Form1Widget, so that there is a window to hand the
// keys back to. Activation and placement come from the window system, so those tests wait for
// exposure or activation before they check.
struct PlacedText {
    int x, y;
    QString text;
};

// Every text of the About box at its place in Panel1.
std::vector<PlacedText> AboutTexts() {
    std::vector<PlacedText> texts = {
        {70, 14, "Sorvanto 32  -  Chord and Scale Finder"},
        {70, 28, "Version " SORVANTO_VERSION},
        {70, 42, "This program uses SDL2 for its sound"},
    };
    // Each pair becomes two labels, the key at x = 14 and its meaning at x = 154. The test counts
    // labels against this table, so a new line in the box needs an entry here.
    const char* keys[][2] = {
        {"Insert / Delete", "Scroll root box"},
        {"Home / End", "Scroll chord / scale box"},
        {"PageUp / PageDown", "Scroll tuning box"},
        {"Shift", "Convert current chord to fretboard"},
        {"Ctrl", "Convert current chord to keyboard"},
        {"Arrow keys", "Select chord positions"},
        {"Numpad 0", "Chord mode / scale mode"},
        {"D", "Show diagram"},
        {"A", "Show all diagrams of a chord"},
        {"F", "Chord filter for worst positions"},
        {"C", "Clear diagram window"},
        {"S", "Show scales for a chord"},
        {"Backspace", "Select inversions"},
        {"Return", "Play chord"},
        {"U, I, O", "As Insert, Home, PageUp"},
        {"J, K, L", "As Delete, End, PageDown"},
        {"M", "As Numpad 0"},
    };
    // Rows are 14 pixels apart: the first is at 70, the seventeenth at 70 + 16 * 14 = 294. It ends
    // at 308, just above the OK button, whose top is at 317 - 7 = 310 in the panel's coordinates.
    int y = 70;
    for (const auto& [key, what] : keys) {
        texts.push_back({14, y, key});
        texts.push_back({154, y, QString("-      ") + what});
        y += 14;
    }
    return texts;
}

// The text must match in full. Null means there is no such label, so callers check before using
// the result.
QLabel* LabelWithText(QWidget* parent, const QString& text) {
    for (QLabel* l : parent->findChildren<QLabel*>())
        if (l->text() == text) return l;
    return nullptr;
}

// The limit lets the darker part of smoothed glyph edges count as ink while light background does
// not.
bool IsDark(QRgb c) {
    return qGray(c) < 96;
}

// Whether any device pixel of window pixel (x, y) of a grab is dark: the grab
// holds the screen's device pixels.
bool DarkAt(const QImage& shot, int x, int y) {
    const qreal dpr = shot.devicePixelRatio();
    const int left = qFloor(x * dpr), top = qFloor(y * dpr);
    // At a ratio of 1.5, window pixel 1 covers device columns 1 and 2: left is floor(1.5) = 1 and
    // right is floor(3.0) = 3, which is excluded. The max keeps at least one column when the ratio
    // is below 1.
    const int right = std::max(left + 1, qFloor((x + 1) * dpr));
    const int bottom = std::max(top + 1, qFloor((y + 1) * dpr));
    for (int dy = top; dy < bottom; ++dy)
        for (int dx = left; dx < right; ++dx)
            if (shot.valid(dx, dy) && IsDark(shot.pixel(dx, dy))) return true;
    return false;
}

// Puts Form1Widget back after a test that stands a widget in for the main window.
struct MainWindowStandIn {
    QWidget widget;
    MainWindowStandIn() {
        widget.setWindowTitle("Sorvanto 32");
        widget.resize(300, 200);
        Form1Widget = &widget;
        widget.show();
        // An expectation, because the ASSERT macros return from the function and cannot be used in
        // a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }
    // The destructor body runs before the member widget is destroyed, so Form1Widget never points
    // at a dead widget.
    ~MainWindowStandIn() { Form1Widget = nullptr; }
};

// A failed assertion leaves only this function; the calling test is marked as failed but goes on.
void Activate(QWidget* w) {
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

} // namespace

TEST(AboutBox, WindowSettings) {
    TAboutBox box;
    EXPECT_EQ(box.windowTitle(), "About");
    EXPECT_EQ(box.size(), QSize(399, 358));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(box.minimumSize(), box.maximumSize()) << "fixed border";
    const Qt::WindowFlags f = box.windowFlags();
    EXPECT_TRUE(f & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(f & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(box.windowIcon().isNull());
    EXPECT_EQ(box.font().family(), "Liberation Sans");
    EXPECT_EQ(QFontMetrics(box.font()).height(), 15);
    EXPECT_EQ(box.palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Button));

    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QRect screen = box.screen()->availableGeometry();
    // One pixel of slack, because QRect::center rounds to whole pixels and the two sizes may
    // differ in parity.
    EXPECT_LE(std::abs(box.frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(box.frameGeometry().center().y() - screen.center().y()), 1);
}

TEST(AboutBox, PanelIconAndButton) {
    TAboutBox box;
    // The panel leaves 7 pixels at the left, top and right (7 + 385 + 7 = 399) and 5 at the bottom
    // (7 + 346 + 5 = 358).
    EXPECT_EQ(box.Panel1->geometry(), QRect(7, 7, 385, 346));
    EXPECT_FALSE(box.Panel1->isEnabled());
    EXPECT_EQ(box.Icon->parentWidget(), box.Panel1);
    EXPECT_EQ(box.Icon->geometry(), QRect(19, 19, 32, 32));
    // The button belongs to the box and not to the panel: Qt disables the children of a disabled
    // widget, so inside Panel1 it could not be clicked.
    EXPECT_EQ(box.Button1->parentWidget(), &box);
    EXPECT_EQ(box.Button1->geometry(), QRect(161, 317, 75, 25));
    EXPECT_EQ(box.Button1->text(), "OK");
    EXPECT_TRUE(box.Button1->isDefault());
    EXPECT_EQ(QFontMetrics(box.Button1->font()).height(), 15);
}

TEST(AboutBox, EveryTextAtItsPlaceInBlack) {
    TAboutBox box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // The grab covers the whole box, so the panel's position has to be added to the label
    // positions.
    const QImage shot = box.grab().toImage();
    const QPoint panel = box.Panel1->pos();
    const auto texts = AboutTexts();
    // Catches a surplus label, which the loop below would not notice.
    EXPECT_EQ(box.Panel1->findChildren<QLabel*>().size(), texts.size());
    for (const auto& t : texts) {
        SCOPED_TRACE(t.text.toStdString());
        QLabel* label = LabelWithText(box.Panel1, t.text);
        // Must stop the test here, since the following lines use the pointer.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->pos(), QPoint(t.x, t.y));
        EXPECT_EQ(QFontMetrics(label->font()).height(), 14);
        // Ink starts within two pixels of the given left edge, and its top
        // row lies just below the given top (the font's internal leading).
        const int left = panel.x() + t.x, top = panel.y() + t.y;
        // -1 stands for no ink found; it then fails the lower bounds below.
        int firstColumn = -1, firstRow = -1;
        // The scan begins three columns left of the label, so ink that sticks out on that side is
        // found as well.
        for (int y = top; y < top + 14; ++y)
            for (int x = left - 3; x < left + label->width(); ++x)
                if (DarkAt(shot, x, y)) {
                    // Rows are scanned from the top, so the first hit is the top row. The leftmost
                    // column may turn up in a later row and needs the comparison.
                    if (firstRow < 0) firstRow = y;
                    if (firstColumn < 0 || x < firstColumn) firstColumn = x;
                }
        EXPECT_GE(firstColumn, left);
        EXPECT_LE(firstColumn, left + 2);
        EXPECT_GE(firstRow, top + 1);
        EXPECT_LE(firstRow, top + 3);
        // right() is the last column inside the label, so with a width of 385 it may be 382 at
        // most, two columns short of the panel's edge.
        EXPECT_LE(label->geometry().right(), box.Panel1->width() - 3);
    }
}

TEST(AboutBox, OkEnterEscapeAndCloseOnlyHide) {
    // Declared before the box, so it outlives it and is there to be activated on each hide.
    MainWindowStandIn main;
    TAboutBox box;
    const std::function<void()> ways[] = {
        [&] { QTest::mouseClick(box.Button1, Qt::LeftButton); },
        [&] { QTest::keyClick(&box, Qt::Key_Return); },
        [&] { QTest::keyClick(&box, Qt::Key_Enter); },
        [&] { QTest::keyClick(&box, Qt::Key_Escape); },
        [&] { box.close(); },
    };
    for (const auto& hide : ways) {
        box.show();
        // The focus check needs an active window: hasFocus is false while another window holds the
        // keys.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        EXPECT_TRUE(box.Button1->hasFocus());
        hide();
        EXPECT_TRUE(box.isHidden());
        // Must hold before the next round, which shows the same box again.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main.widget));
    }
    box.show(); // the menu item "About" brings it back
    EXPECT_TRUE(box.isVisible());
}

TEST(AboutBox, ShowingItAgainChangesNothing) {
    TAboutBox box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // Moved off the centre, so that a second show that centred the box again would be noticed.
    box.move(20, 30);
    // Gives the window system time to carry out the move before the frame is read.
    QTest::qWait(10);
    const QRect placed = box.frameGeometry();
    box.show();
    QTest::qWait(10);
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.frameGeometry(), placed);
}

TEST(AboutBox, TakesTheFocusWhenTheWindowSystemPaintsIt) {
    MainWindowStandIn main;
    TAboutBox box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    EXPECT_EQ(QApplication::focusWidget(), box.Button1);

    // The main window gets the keys; repaints of the box's own button leave them there.
    Activate(&main.widget);
    // update only queues a paint and repaint paints at once; the wait lets the queued one run, so
    // both kinds are covered before the check.
    box.Button1->update();
    box.Panel1->repaint();
    QTest::qWait(20);
    EXPECT_TRUE(main.widget.isActiveWindow());

    // An expose of the box (uncovered, restored) takes them back.
    QExposeEvent expose(QRegion(QRect(QPoint(), box.size())));
    // Sent to the QWindow, because expose events go to the native window and not to the widget.
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    QCoreApplication::sendEvent(box.windowHandle(), &expose);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    EXPECT_EQ(QApplication::focusWidget(), box.Button1);
}

TEST(AboutBox, HidingHandsTheKeysBackToTheMainWindow) {
    MainWindowStandIn main;
    TAboutBox box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    // Return presses the default button, which hides the box.
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main.widget));
}

TEST(HelpWindow, WindowSettings) {
    TForm3 help;
    EXPECT_TRUE(help.isHidden()) << "hidden until the menu asks for it";
    EXPECT_EQ(help.windowTitle(), "Help");
    EXPECT_EQ(help.size(), QSize(510, 430));
    EXPECT_EQ(help.minimumSize(), help.maximumSize());
    const Qt::WindowFlags f = help.windowFlags();
    EXPECT_TRUE(f & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(help.windowIcon().isNull());
    EXPECT_EQ(help.palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(help.Image1->geometry(), QRect(0, 0, 510, 430));
    // The device-independent size is the pixel size divided by the ratio, so it stays 510 by 430
    // on a screen of any scale.
    EXPECT_EQ(help.Image1->pixmap().deviceIndependentSize(), QSizeF(510, 430));
    EXPECT_EQ(help.Image1->pixmap().devicePixelRatio(), help.devicePixelRatioF())
        << "drawn for the screen";

    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    const QRect screen = help.screen()->availableGeometry();
    EXPECT_LE(std::abs(help.frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(help.frameGeometry().center().y() - screen.center().y()), 1);
    // QImage comparison also takes the format into account, so both sides are brought to the same
    // one first.
    EXPECT_EQ(help.grab().toImage().convertToFormat(QImage::Format_RGB32),
              help.Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32))
        << "the picture fills the window";
}

TEST(HelpWindow, CloseHidesAndHelpShowsItAgain) {
    MainWindowStandIn main;
    TForm3 help;
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    // Away from the centre, so that centring on the next show would change the frame.
    help.move(40, 50);
    QTest::qWait(10);
    const QRect placed = help.frameGeometry();
    help.show();
    EXPECT_EQ(help.frameGeometry(), placed) << "showing a shown window changes nothing";
    help.close();
    EXPECT_TRUE(help.isHidden());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main.widget));
    // The same object is shown again: closing only hid it.
    help.show();
    EXPECT_TRUE(help.isVisible());
}

TEST(HelpPicture, IsBlackAndWhiteOnlyAtEveryScale) {
    for (qreal scale : {1.0, 2.0, 1.5}) {
        SCOPED_TRACE(scale);
        const QImage picture = HelpPicture(scale);
        // Scale 1.5 gives 765 by 645 pixels.
        ASSERT_EQ(picture.size(), QSize(qCeil(510 * scale), qCeil(430 * scale)));
        EXPECT_EQ(picture.devicePixelRatio(), scale);
        std::set<QRgb> colours;
        long white = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                // The mask drops the alpha byte, so only the colour counts.
                const QRgb c = picture.pixel(x, y) & 0xFFFFFF;
                colours.insert(c);
                white += c == 0xFFFFFF;
            }
        // The sets must be equal: one smoothed grey pixel would add a third colour, and a blank
        // picture would lack white.
        EXPECT_EQ(colours, (std::set<QRgb>{0x000000, 0xFFFFFF}));
        // On a black ground: the corners are black, and black outweighs white.
        const int r = picture.width() - 1, b = picture.height() - 1;
        for (QPoint corner : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b)})
            EXPECT_EQ(picture.pixel(corner) & 0xFFFFFF, 0x000000u);
        // At scale 1 this allows fewer than 510 * 430 / 2 = 109,650 white pixels.
        EXPECT_LT(white, long(picture.width()) * picture.height() / 2);
    }
}

TEST(HelpPicture, AtTwiceTheScaleItIsDrawnAtTheDevicesResolution) {
    const QImage once = HelpPicture(1), twice = HelpPicture(2);
    // About four times the white (the same picture) in finer strokes: some
    // blocks of four hold both colours, which an enlarged picture never does.
    long whiteonce = 0, whitetwice = 0, mixed = 0;
    for (int y = 0; y < 430; ++y)
        for (int x = 0; x < 510; ++x) {
            whiteonce += (once.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
            int white = 0;
            // d walks the two by two block: d % 2 is the column and d / 2 the row, so d = 3 is the
            // lower right pixel.
            for (int d = 0; d < 4; ++d)
                white += (twice.pixel(2 * x + d % 2, 2 * y + d / 2) & 0xFFFFFF) == 0xFFFFFF;
            whitetwice += white;
            // One to three white pixels of four make a mixed block; plain doubling would give only
            // 0 or 4.
            mixed += white != 0 && white != 4;
        }
    // Between three and five times allows for strokes that do not grow by exactly four.
    EXPECT_GT(whitetwice, 3 * whiteonce);
    EXPECT_LT(whitetwice, 5 * whiteonce);
    EXPECT_GT(mixed, 500);
}
