// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form1.h"
#include "ui/readingstip.h"

#include "canvas/fonts.h"
#include "gfx/board.h"
#include "gfx/gfx.h"
#include "logic/glue.h"
#include "logic/lists.h"
#include "logic/paint.h"
#include "model/app.h"
#include "model/chordfile.h"
#include "model/cp1252.h"
#include "model/globals.h"
#include "model/selection.h"
#include "sdlsound/sdllayer.h"
#include "sound/midas.h"
#include "ui/aboutbox.h"
#include "ui/canvasview.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/keypreview.h"
#include "ui/listclicks.h"
#include "ui/lists.h"
#include "ui/programicon.h"
#include "ui/windowplace.h"
#include "ui/windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWindow>

namespace {

constexpr int kItemHeight = 15;

QString ListText(const std::string& cp1252) {
    return QString::fromStdString(Cp1252::ToUtf8(cp1252));
}

// Every list item is one 15-pixel row, whatever the font's own line height.
class FixedRowDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight};
    }
};

// The visible lists never act on keys: the key preview has already handed
// every key to the key map, which steps the lists itself. Without this a list
// that kept the focus (after a click below its last item) would move its
// selection behind the program's back.
class ListKeyGuard : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            event->accept();
            return true;
        }
        return false;
    }
};

// The lists are narrow: a slim scroll bar and no text margin leave room for
// ten characters of the board font, and a longer name is cut, not elided.
class ListStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_ScrollBarExtent) return 12;
        if (metric == PM_FocusFrameHMargin) return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle* TheListStyle() {
    static QPointer<ListStyle> style;
    if (!style) {
        style = new ListStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    return style;
}

QListWidget* MakeList(QWidget* parent, const Board::Box& box, const QFont& font) {
    auto* list = new QListWidget(parent);
    list->setStyle(TheListStyle());
    list->setTextElideMode(Qt::ElideNone);
    list->setGeometry(box.left, box.top, box.Width(), box.Height());
    list->setFrameShape(QFrame::NoFrame);
    list->setFocusPolicy(Qt::ClickFocus);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setTabKeyNavigation(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setUniformItemSizes(true);
    list->setItemDelegate(new FixedRowDelegate(list));
    list->setFont(font);
    QPalette pal = list->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, QColor(Gfx::colBoard));
        pal.setColor(group, QPalette::Window, QColor(Gfx::colBoard));
    }
    pal.setColor(QPalette::Active, QPalette::Text, Qt::white);
    pal.setColor(QPalette::Inactive, QPalette::Text, Qt::white);
    list->setPalette(pal);
    list->setAutoFillBackground(true);
    return list;
}

} // namespace

// What the music logic needs from the windows, served by the real windows.
class FormGlue : public Logic::WindowGlue {
  public:
    explicit FormGlue(TForm1& form) : form(form) {}

    // Makes the Diagrams window visible; its own show handler clears it when
    // it was hidden.
    void ShowDiagramWindow() override {
        if (Form2) Form2->setVisible(true);
    }
    // Gives the keyboard back to the main window and its empty ListBox5, so
    // the next key reaches the key handler and moves no visible list.
    void ReturnKeyboardFocus() override {
        // Another window (About, Help, Diagrams) may have taken the focus.
        if (!form.isActiveWindow()) form.activateWindow();
        form.ListBox5->setFocus(Qt::OtherFocusReason);
    }
    void ResetLists(Globals::Mode mode) override {
        for (QListWidget* list : {form.ListBox1, form.ListBox2, form.ListBox3, form.ListBox4})
            SelectIndex(list, 0);
        form.ListBox2->setEnabled(mode == Globals::Mode::Chord);
        form.ListBox3->setEnabled(mode == Globals::Mode::Scale);
    }

  private:
    TForm1& form;
};

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    // Code that runs while the window is built (the show handler) may already reach it.
    Form1 = this;
    Form1Widget = this;

    setWindowTitle("Sorvanto 32");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramWindowIcon());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(Gfx::colWindow));
    setPalette(pal);
    setAutoFillBackground(true);
    const QFont board = Gfx::BoardFont();
    setFont(board);

    canvasview = new CanvasView(this);
    canvasview->tooltipAt = ReadingsTipAt;
    canvasview->onMousePress = [this](Qt::MouseButton b, int x, int y) {
        Logic::Button button = Logic::Button::Left;
        if (b == Qt::RightButton)
            button = Logic::Button::Right;
        else if (b == Qt::MiddleButton)
            button = Logic::Button::Middle;
        else if (b != Qt::LeftButton)
            return; // the extra buttons of some mice mean nothing here
        FormMouseDown(button, x, y);
    };
    setCentralWidget(canvasview);

    BuildMenu();
    BuildLists();

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(25);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Sound::setStrumTimerEnabled = [this](bool on) {
        if (on)
            Timer1->start();
        else
            Timer1->stop();
    };

    glue = std::make_unique<FormGlue>(*this);
    Logic::SetGlue(glue.get());
    qApp->installEventFilter(new KeyPreview(this));

    // Not resizable: the window is exactly the menu bar over the 708 x 536 client area.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    CentreOnScreen(this);

    // Visible from creation: the show handler runs now.
    show();
}

TForm1::~TForm1() {
    Sound::setStrumTimerEnabled = nullptr;
    Logic::SetGlue(nullptr);
    ForgetMainLists();
    if (Form1 == this) Form1 = nullptr;
    if (Form1Widget == this) Form1Widget = nullptr;
}

Canvas& TForm1::canvas() {
    return canvasview->canvas();
}

void TForm1::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setFont(QApplication::font()); // the menu speaks the desktop's font, not the board's
    Mode1 = bar->addAction("Mode");
    Mode1->setObjectName("Mode1");
    Help1 = bar->addAction("About");
    Help1->setObjectName("Help1");
    Help2 = bar->addAction("Help");
    Help2->setObjectName("Help2");
    connect(Mode1, &QAction::triggered, this, &TForm1::Mode1Click);
    connect(Help1, &QAction::triggered, this, &TForm1::Help1Click);
    connect(Help2, &QAction::triggered, this, &TForm1::Help2Click);
}

void TForm1::BuildLists() {
    const QFont board = Gfx::BoardFont();
    ListBox1 = MakeList(canvasview, Board::kRootList, board);
    ListBox2 = MakeList(canvasview, Board::kChordList, board);
    ListBox3 = MakeList(canvasview, Board::kScaleList, board);
    ListBox4 = MakeList(canvasview, Board::kTuningList, board);
    ListBox5 = MakeList(canvasview, Board::kFocusList, board);
    ListBox1->setObjectName("ListBox1");
    ListBox2->setObjectName("ListBox2");
    ListBox3->setObjectName("ListBox3");
    // The model holds the scale the list shows picked, however the pick was made.
    Globals::scaleitem = SelectedIndex(ListBox3);
    connect(ListBox3, &QListWidget::itemSelectionChanged, this,
            [this] { Globals::scaleitem = SelectedIndex(ListBox3); });
    ListBox4->setObjectName("ListBox4");
    ListBox5->setObjectName("ListBox5");

    // Only the user's click runs a handler; selections made by the program do not.
    auto wire = [](QListWidget* list, void (*handler)()) {
        ListClicks::Attach(list, handler);
        list->installEventFilter(new ListKeyGuard(list));
    };
    wire(ListBox1, &ListBox1Click);
    wire(ListBox2, &ListBox2Click);
    wire(ListBox3, &ListBox3Click);
    wire(ListBox4, &ListBox4Click);
}

void TForm1::FillLists() {
    using namespace Globals;
    for (int n = 1; n <= 12; ++n) ListBox1->addItem(ListText(notename[n]));
    for (int c = 1; c <= chordcount; ++c) ListBox2->addItem(ListText(chords[c].name));
    for (int s = 1; s <= scalecount; ++s) ListBox3->addItem(ListText(scales[s].name));
    for (int t = 1; t <= tuningcount; ++t) ListBox4->addItem(ListText(tunings[t].name));
    for (QListWidget* list : {ListBox1, ListBox2, ListBox3, ListBox4}) SelectIndex(list, 0);
    // The program starts in chord mode, where the scale list takes no clicks.
    ListBox3->setEnabled(false);
}

void TForm1::FormShow() {
    if (auto fault = Globals::LoadChordFile()) {
        App::ShowMessage(*fault);
        App::Terminate(1);
        return;
    }
    Sound::UseSdlLayer();
    Sound::InitSound();
    Globals::SetDefaults();
    FillLists();
    started = true;
    UseMainLists(ListBox1, ListBox2, ListBox3, ListBox4);
    ListBox5->setFocus(Qt::OtherFocusReason);
}

void TForm1::FormPaint() {
    if (!started) return;
    // Drawn at the resolution of the screen the window is on now.
    canvasview->MatchScreen();
    Gfx::canvas = &canvasview->canvas();
    Logic::PaintMainWindow();
}

void TForm1::FormMouseDown(Logic::Button button, int x, int y) {
    if (!started) return;
    Logic::DispatchMouseDown(button, x, y);
}

void TForm1::FormClose() {
    // Without a library the sound was never started.
    if (started) Sound::CloseSound();
    EndApplication(0);
}

void TForm1::Timer1Timer() {
    Sound::StrumTick();
}

void TForm1::Mode1Click() {
    if (started) Logic::ToggleMode();
}

void TForm1::Help1Click() {
    if (!AboutBox) return;
    AboutBox->setVisible(true);
    AboutBox->raise();
    AboutBox->activateWindow();
}

void TForm1::Help2Click() {
    if (!Form3) return;
    // A help window left minimised comes back too, as the user asked to see it.
    if (Form3->isMinimized()) Form3->setWindowState(Form3->windowState() & ~Qt::WindowMinimized);
    Form3->setVisible(true);
    Form3->raise();
}

void TForm1::RequestRepaint() {
    if (repaintqueued) return;
    repaintqueued = true;
    // Queued, so that the first paint comes after every window of the
    // start-up exists, and a restore that sends several events paints once.
    QMetaObject::invokeMethod(
        this,
        [this] {
            repaintqueued = false;
            FormPaint();
        },
        Qt::QueuedConnection);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown) {
        shown = true;
        CentreOnScreen(this); // again, now that the frame is known
        // The window system's word that part of the window was uncovered.
        if (QWindow* w = windowHandle()) w->installEventFilter(this);
        FormShow();
    }
    if (started) RequestRepaint();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // An uncovered window is painted anew from the state, as when it is first
    // shown or restored: the boxes name the chord of the dots again. So is a
    // window that moved to a screen of another device pixel ratio.
    if (event->type() == QEvent::Expose && watched == windowHandle() && started &&
        windowHandle()->isExposed())
        RequestRepaint();
    if (event->type() == QEvent::ScreenChangeInternal && watched == windowHandle() && started &&
        canvasview->MatchScreen())
        RequestRepaint();
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const auto old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    if ((old & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized) && started)
        RequestRepaint();
}

void TForm1::closeEvent(QCloseEvent* event) {
    event->accept();
    if (closed) return;
    closed = true;
    FormClose();
}
