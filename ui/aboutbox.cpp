// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/aboutbox.h"

#include "canvas/fonts.h"
#include "ui/programicon.h"
#include "ui/windowplace.h"
#include "ui/windows.h"

#include <QApplication>
#include <QExposeEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QWindow>

namespace {

// A panel with a lowered outer and a raised inner bevel, one pixel each.
class BevelPanel : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Read the active colours: the panel is disabled, but looks like any panel.
        const QColor shadow = palette().color(QPalette::Active, QPalette::Dark);
        const QColor light = palette().color(QPalette::Active, QPalette::Light);
        const int r = width() - 1, b = height() - 1;
        auto frame = [&](int i, const QColor& topLeft, const QColor& bottomRight) {
            p.setPen(topLeft);
            p.drawLine(i, i, r - i, i);
            p.drawLine(i, i, i, b - i);
            p.setPen(bottomRight);
            p.drawLine(i, b - i, r - i, b - i);
            p.drawLine(r - i, i, r - i, b - i);
        };
        frame(0, shadow, light); // lowered outer bevel
        frame(1, light, shadow); // raised inner bevel
    }
};

// The program icon drawn as it is (a QLabel in the disabled panel would grey
// it), from the picture made for the screen's device pixel ratio.
class Picture : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).drawPixmap(0, 0, ProgramIconPixmap(width(), devicePixelRatioF()));
    }
};

struct TextLine {
    int x, y;
    const char* text;
};

const QString kVersionLine = QStringLiteral("Version " SORVANTO_VERSION);

// The lines at the top, beside the icon. The third names the audio library
// the program is built on.
const TextLine kHeading[] = {
    {70, 14, "Sorvanto 32  -  Chord and Scale Finder"},
    {70, 42, "This program uses SDL2 for its sound"},
};

// The main window's keys, in two columns.
const TextLine kKeyTable[][2] = {
    {{14, 70, "Insert / Delete"}, {154, 70, "-      Scroll root box"}},
    {{14, 84, "Home / End"}, {154, 84, "-      Scroll chord / scale box"}},
    {{14, 98, "PageUp / PageDown"}, {154, 98, "-      Scroll tuning box"}},
    {{14, 112, "Shift"}, {154, 112, "-      Convert current chord to fretboard"}},
    {{14, 126, "Ctrl"}, {154, 126, "-      Convert current chord to keyboard"}},
    {{14, 140, "Arrow keys"}, {154, 140, "-      Select chord positions"}},
    {{14, 154, "Numpad 0"}, {154, 154, "-      Chord mode / scale mode"}},
    {{14, 168, "D"}, {154, 168, "-      Show diagram"}},
    {{14, 182, "A"}, {154, 182, "-      Show all diagrams of a chord"}},
    {{14, 196, "F"}, {154, 196, "-      Chord filter for worst positions"}},
    {{14, 210, "C"}, {154, 210, "-      Clear diagram window"}},
    {{14, 224, "S"}, {154, 224, "-      Show scales for a chord"}},
    {{14, 238, "Backspace"}, {154, 238, "-      Select inversions"}},
    {{14, 252, "Return"}, {154, 252, "-      Play chord"}},
    // The same keys on a laptop keyboard without them.
    {{14, 266, "U, I, O"}, {154, 266, "-      As Insert, Home, PageUp"}},
    {{14, 280, "J, K, L"}, {154, 280, "-      As Delete, End, PageDown"}},
    {{14, 294, "M"}, {154, 294, "-      As Numpad 0"}},
};

// A single-line black text with its top-left corner at (x, y) of the panel.
void AddText(QWidget* panel, int x, int y, const QString& text) {
    auto* label = new QLabel(text, panel);
    label->setFont(Gfx::ArialFont(14));
    QPalette pal = label->palette();
    // Black in every colour group, so the disabled panel does not grey it.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::WindowText, Qt::black);
    label->setPalette(pal);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMargin(0);
    label->setIndent(0);
    label->setContentsMargins(0, 0, 0, 0);
    label->move(x, y);
    label->resize(label->sizeHint());
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint) {
    setObjectName("AboutBox");
    setWindowTitle("About");
    setWindowIcon(ProgramWindowIcon());
    setFixedSize(399, 358);
    setSizeGripEnabled(false);

    QPalette pal = QApplication::palette();
    const QColor buttonFace = pal.color(QPalette::Active, QPalette::Button);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Window, buttonFace);
        pal.setColor(group, QPalette::WindowText, Qt::white);
        pal.setColor(group, QPalette::ButtonText, Qt::black);
    }
    // Equal active and inactive colours: losing the focus does not repaint the box.
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        pal.setColor(QPalette::Inactive, r, pal.color(QPalette::Active, r));
    }
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(Gfx::ArialFont(15));

    Panel1 = new BevelPanel(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(7, 7, 385, 346);
    Panel1->setEnabled(false);

    Icon = new Picture(Panel1);
    Icon->setObjectName("Icon");
    Icon->setGeometry(19, 19, 32, 32);

    AddText(Panel1, kHeading[0].x, kHeading[0].y, kHeading[0].text);
    AddText(Panel1, 70, 28, kVersionLine);
    AddText(Panel1, kHeading[1].x, kHeading[1].y, kHeading[1].text);
    for (const auto& row : kKeyTable)
        for (const auto& cell : row) AddText(Panel1, cell.x, cell.y, cell.text);

    Button1 = new QPushButton("OK", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(161, 317, 75, 25);
    Button1->setFont(Gfx::ArialFont(15));
    Button1->setDefault(true);
    Button1->setFocus();
    connect(Button1, &QPushButton::clicked, this, &TAboutBox::Button1Click);

    CentreOnScreen(this);
}

void TAboutBox::Button1Click() {
    hide();
}

void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QWindow* w = windowHandle()) w->installEventFilter(this); // once: filters are not doubled
    if (!placed) {
        CentreOnScreen(this); // again, now that the frame is known
        placed = true;
    }
    FormPaint();
}

void TAboutBox::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Hand the keys back to the main window, as a window manager would.
    if (!event->spontaneous() && Form1Widget && Form1Widget->isVisible())
        Form1Widget->activateWindow();
}

// The window system paints the box whenever it is exposed: it takes the focus
// then. Repaints of its own controls do not count, or the box would take the
// focus back each time the OK button lost it.
bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed())
        FormPaint();
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::FormPaint() {
    if (!isVisible()) return;
    activateWindow();
    Button1->setFocus(Qt::ActiveWindowFocusReason);
}
