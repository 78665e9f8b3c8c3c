// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "logic/diagramtext.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QString>

#include <compare>

// The read-only memo of the Diagrams window. It keeps no text of its own: it
// paints the lines in view straight from the Diagrams text, so a long
// session's text is held once, by the core. It looks and behaves as a plain
// read-only text view in the board font: a caret while it has the focus,
// selection with the mouse and the keys, Copy and Select All, scrolling by
// the keys and the wheel.
class DiagramMemo : public QAbstractScrollArea {
    Q_OBJECT
  public:
    // A place between two characters: line and column, from 0.
    struct Position {
        int line = 0;
        int column = 0;
        auto operator<=>(const Position&) const = default;
    };

    explicit DiagramMemo(const Logic::DiagramText& text, QWidget* parent = nullptr);

    // The text this memo shows.
    const Logic::DiagramText& model() const { return text; }
    // The whole text as the memo shows it, lines joined by line feeds.
    QString toPlainText() const;

    // Takes in the changes of the text since the last call: the scroll
    // ranges, the widest line, a caret or selection left past the end.
    void TextChanged();
    // The number of lines at the last TextChanged.
    int LinesShown() const { return lines; }

    Position Caret() const { return caret; }
    Position Anchor() const { return anchor; }
    // Moves the caret (clamped to the text); keepAnchor extends the selection.
    void SetCaret(Position to, bool keepAnchor = false);
    // The caret after the last character, nothing selected, in view.
    void MoveCaretToEnd();
    bool HasSelection() const { return caret != anchor; }
    QString SelectedText() const;
    void SelectAll();
    // Puts the selection on the clipboard.
    void Copy() const;

    // The caret's rectangle in the viewport.
    QRect CaretRect() const;
    // Scrolls so that the caret's line and column are in view.
    void EnsureCaretVisible();

    // Pixels from the left and from the top of the text to its first line.
    static constexpr int kMargin = 4;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    int LineLength(int line) const;
    Position Clamped(Position p) const;
    // The place nearest a point of the viewport.
    Position PositionAt(QPoint point) const;
    // The viewport's y of the top of a line.
    int LineTop(int line) const;
    // Lines that fit in the viewport below the top margin.
    int PageLines() const;
    void UpdateScrollRanges();
    void RestartBlink();
    void MoveBy(int key, Qt::KeyboardModifiers modifiers);
    QString LineText(int line) const;

    const Logic::DiagramText& text;
    int lines = 0;
    int widest = 0; // characters of the longest line
    int pitch = 16; // pixels from one line to the next
    int advance = 8;
    int ascent = 12;
    Position caret, anchor;
    int wantedcolumn = 0; // the column Up and Down keep to
    bool caretshown = false;
    bool selecting = false;
    QBasicTimer blink;
};
