// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "gfx/board.h"
#include "logic/entry.h"

#include <QMainWindow>

#include <memory>

class CanvasView;
class Canvas;
class QAction;
class QListWidget;
class QTimer;
class FormGlue;

// The main window: the painted board and keyboard on a fixed 708 x 536
// client area, the four selection lists, the hidden focus list ListBox5, the
// menu and the strum timer. It is shown from its own construction, so its
// show handler has loaded the library and filled the lists when the
// constructor returns.
class TForm1 : public QMainWindow {
    Q_OBJECT
  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    static constexpr int kClientWidth = Board::kWidth;
    static constexpr int kClientHeight = Board::kHeight;

    QListWidget* ListBox1 = nullptr; // Root
    QListWidget* ListBox2 = nullptr; // Basic Chords
    QListWidget* ListBox3 = nullptr; // Basic Scales
    QListWidget* ListBox4 = nullptr; // Basic Tunings
    QListWidget* ListBox5 = nullptr; // holds the keyboard focus, never has items
    QAction* Mode1 = nullptr;
    QAction* Help1 = nullptr;
    QAction* Help2 = nullptr;
    QTimer* Timer1 = nullptr;

    CanvasView* view() const { return canvasview; }
    Canvas& canvas();

    // Rebuilds the picture from the program state: what the window does when
    // the window system needs the picture again.
    void FormPaint();
    void FormMouseDown(Logic::Button button, int x, int y);

    void Mode1Click();
    void Help1Click();
    void Help2Click();

    // True once the show handler has loaded the library and filled the lists.
    bool Started() const { return started; }

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void FormShow();
    void FormClose();
    void Timer1Timer();
    void BuildLists();
    void BuildMenu();
    void FillLists();
    void RequestRepaint();

    CanvasView* canvasview = nullptr;
    std::unique_ptr<FormGlue> glue;
    bool shown = false;
    bool started = false;
    bool repaintqueued = false;
    bool closed = false;
};
