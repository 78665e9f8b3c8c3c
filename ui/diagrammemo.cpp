// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/diagrammemo.h"

#include "model/cp1252.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

namespace {

// The height of one line of text in this font, as a text document lays it out.
int LinePitch(const QFont& font) {
    QTextLayout layout(QStringLiteral("X"), font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // Rounded up so that lines do not overlap, and at least 1 because the pitch is a divisor in
    // the scrolling and hit-testing code.
    return std::max(1, qCeil(line.height()));
}

// A word is a run of anything but blanks and tabs, so a name such as C#m7 counts as one word for
// Ctrl+Left, Ctrl+Right and the double click.
bool IsWordByte(char c) {
    return c != ' ' && c != '\t';
}

} // namespace

// The text is held by reference, so it must outlive the memo, and whoever changes it has to call
// TextChanged afterwards.
DiagramMemo::DiagramMemo(const Logic::DiagramText& text, QWidget* parent)
    : QAbstractScrollArea(parent), text(text) {
    setFocusPolicy(Qt::ClickFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // The two bars use different units: this one steps 20 pixels, the vertical one a whole line.
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(1);
    TextChanged();
}

QString DiagramMemo::LineText(int line) const {
    return QString::fromStdString(Cp1252::ToUtf8(std::string(text.LineView(line))));
}

// Line feeds go between lines, with none after the last: two lines "a" and "b" give "a\nb", and an
// empty text gives an empty string.
QString DiagramMemo::toPlainText() const {
    std::string utf8;
    for (int i = 0; i < text.Count(); ++i) {
        if (i > 0) utf8 += '\n';
        Cp1252::AppendUtf8(utf8, text.LineView(i));
    }
    return QString::fromStdString(utf8);
}

// Windows-1252 has one byte per character, so the byte count is also the number of columns, and a
// column can index the line's bytes directly.
int DiagramMemo::LineLength(int line) const {
    return static_cast<int>(text.LineView(line).size());
}

DiagramMemo::Position DiagramMemo::Clamped(Position p) const {
    if (text.Count() == 0) return {};
    p.line = std::clamp(p.line, 0, text.Count() - 1);
    p.column = std::clamp(p.column, 0, LineLength(p.line));
    return p;
}

// The font metrics and the widest line come before UpdateScrollRanges, which computes with them.
// Caret and anchor are clamped separately, so a selection survives as far as its ends still exist.
// The scan for the widest line visits the whole text on every call.
void DiagramMemo::TextChanged() {
    const QFontMetrics fm(font());
    pitch = LinePitch(font());
    advance = std::max(1, fm.horizontalAdvance(QLatin1Char('X')));
    ascent = fm.ascent();
    lines = text.Count();
    widest = 0;
    for (int i = 0; i < lines; ++i) widest = std::max(widest, LineLength(i));
    caret = Clamped(caret);
    anchor = Clamped(anchor);
    UpdateScrollRanges();
    viewport()->update();
}

int DiagramMemo::PageLines() const {
    // A viewport 164 high with a pitch of 16 holds (164 - 4) / 16 = 10 lines. The minimum of 1
    // keeps Page Up and Page Down moving in a very low window.
    return std::max(1, (viewport()->height() - kMargin) / pitch);
}

void DiagramMemo::UpdateScrollRanges() {
    QScrollBar* v = verticalScrollBar();
    // The largest value is the first line of the last page: 25 lines at 10 to a page scroll from 0
    // to 15. A text that fits gets the range 0 to 0.
    v->setRange(0, std::max(0, lines - PageLines()));
    v->setPageStep(PageLines());
    QScrollBar* h = horizontalScrollBar();
    // In pixels, with a margin on both sides: 60 columns of 8 pixels in a viewport 400 wide give
    // 480 + 8 - 400 = 88.
    h->setRange(0, std::max(0, widest * advance + 2 * kMargin - viewport()->width()));
    h->setPageStep(viewport()->width());
}

void DiagramMemo::scrollContentsBy(int, int) {
    // The vertical bar counts lines, not pixels: paint the new view whole.
    viewport()->update();
}

void DiagramMemo::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // Pitch, advance and ascent are cached from the font, so a new font needs the same
    // recalculation as a new text.
    if (event->type() == QEvent::FontChange) TextChanged();
}

void DiagramMemo::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRanges();
}

int DiagramMemo::LineTop(int line) const {
    // The top margin belongs to the first line: it scrolls away with it.
    const int first = verticalScrollBar()->value();
    return (line - first) * pitch + (first == 0 ? kMargin : 0);
}

DiagramMemo::Position DiagramMemo::PositionAt(QPoint point) const {
    const int first = verticalScrollBar()->value();
    const int top = first == 0 ? kMargin : 0;
    const int y = point.y() - top;
    // Integer division truncates toward zero, so points above the view need their own formula to
    // round down: with a pitch of 16, y from -1 to -16 gives the line before first, and -17 the
    // one before that. This is what lets a drag above the top edge scroll back.
    const int line = first + (y >= 0 ? y / pitch : -1 - (-y - 1) / pitch);
    // Measured from the text's left edge. Half an advance is added below to round to the nearest
    // gap: with an advance of 8, x 11 gives column 1 and x 12 gives column 2.
    const int x = point.x() + horizontalScrollBar()->value() - kMargin;
    // Between the two characters nearest the point.
    const int column = x <= 0 ? 0 : (x + advance / 2) / advance;
    // Above the text means its very start, whatever x is; below the last line means the very end.
    if (line < 0) return Clamped({0, 0});
    if (line >= text.Count()) return Clamped({text.Count() - 1, LineLength(text.Count() - 1)});
    return Clamped({line, column});
}

QRect DiagramMemo::CaretRect() const {
    const int x = kMargin + caret.column * advance - horizontalScrollBar()->value();
    // As tall as the font's characters, not the line's whole pitch.
    return QRect(x, LineTop(caret.line), 1, QFontMetrics(font()).height());
}

void DiagramMemo::EnsureCaretVisible() {
    QScrollBar* v = verticalScrollBar();
    if (caret.line < v->value()) {
        v->setValue(caret.line);
    } else {
        // Lines in view below the first when scrolled: the margin is gone then.
        const int fit = std::max(1, viewport()->height() / pitch);
        if (caret.line >= v->value() + fit) v->setValue(caret.line - fit + 1);
    }
    QScrollBar* h = horizontalScrollBar();
    // The left test keeps the margin's width free beside the caret, so column 0 scrolls fully back
    // to 0. The right test asks for the caret's one pixel of width.
    const int x = kMargin + caret.column * advance;
    if (x < h->value() + kMargin)
        h->setValue(x - kMargin);
    else if (x + 1 > h->value() + viewport()->width())
        h->setValue(x + 1 - viewport()->width());
}

void DiagramMemo::SetCaret(Position to, bool keepAnchor) {
    caret = Clamped(to);
    if (!keepAnchor) anchor = caret;
    // Any direct placement sets a new column for Up and Down. MoveBy puts the old one back after
    // this call when it moves vertically.
    wantedcolumn = caret.column;
    RestartBlink();
    EnsureCaretVisible();
    viewport()->update();
}

void DiagramMemo::MoveCaretToEnd() {
    const int last = text.Count() - 1;
    SetCaret({last, last >= 0 ? LineLength(last) : 0});
}

void DiagramMemo::SelectAll() {
    anchor = {};
    const int last = text.Count() - 1;
    // Set directly instead of through SetCaret, which would scroll the view to the end of the
    // text.
    caret = Clamped({last, last >= 0 ? LineLength(last) : 0});
    wantedcolumn = caret.column;
    RestartBlink();
    viewport()->update();
}

QString DiagramMemo::SelectedText() const {
    const Position from = std::min(caret, anchor), to = std::max(caret, anchor);
    std::string utf8;
    for (int line = from.line; line <= to.line; ++line) {
        const std::string_view all = text.LineView(line);
        const std::size_t start = line == from.line ? static_cast<std::size_t>(from.column) : 0;
        const std::size_t end = line == to.line ? static_cast<std::size_t>(to.column) : all.size();
        if (line > from.line) utf8 += '\n';
        if (start < end) Cp1252::AppendUtf8(utf8, all.substr(start, end - start));
    }
    return QString::fromStdString(utf8);
}

void DiagramMemo::Copy() const {
    // Without a selection the clipboard keeps what it has.
    if (HasSelection()) QGuiApplication::clipboard()->setText(SelectedText());
}

void DiagramMemo::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    const QPalette& pal = palette();
    p.fillRect(event->rect(), pal.brush(QPalette::Base));
    p.setFont(font());
    const int hscroll = horizontalScrollBar()->value();
    const int width = viewport()->width();
    const Position from = std::min(caret, anchor), to = std::max(caret, anchor);
    const int first = std::max(0, verticalScrollBar()->value());
    // One line more than fits, for a line cut off at the bottom edge.
    const int last = std::min(text.Count() - 1, first + viewport()->height() / pitch + 1);
    // Only the characters in view are turned into text to draw.
    const int firstcolumn = std::max(0, (hscroll - kMargin) / advance);
    // Two extra columns cover the characters cut off at the left and right edges.
    const int columns = width / advance + 2;
    for (int line = first; line <= last; ++line) {
        const int top = LineTop(line);
        const QRect row(0, top, width, pitch);
        // A caret blink invalidates a single small rectangle, so rows outside it are skipped
        // before their text is converted.
        if (!event->rect().intersects(row)) continue;
        const std::string_view all = text.LineView(line);
        const QString shown = QString::fromStdString(Cp1252::ToUtf8(
            std::string(all.substr(std::min(all.size(), std::size_t(firstcolumn)), columns))));
        // drawText takes the baseline, hence the ascent. The skipped columns are added back to x:
        // scrolled by 84 with an advance of 8, drawing starts at column 10 and x is 4 - 84 + 80 =
        // 0.
        const QPoint at(kMargin - hscroll + firstcolumn * advance, top + ascent);
        p.setPen(pal.color(QPalette::Text));
        p.drawText(at, shown);
        if (!HasSelection() || line < from.line || line > to.line) continue;
        // The selected part on this line; a selection that goes on to the next
        // line also covers half a character for the line's end.
        const int start = line == from.line ? from.column : 0;
        const int end = line == to.line ? to.column : static_cast<int>(all.size());
        const int tail = line < to.line ? advance / 2 : 0;
        const QRect selected(kMargin - hscroll + start * advance, top,
                             (end - start) * advance + tail, pitch);
        // Happens when the selection ends at column 0 of this line: nothing on it is selected.
        if (selected.width() <= 0) continue;
        p.fillRect(selected, pal.brush(QPalette::Highlight));
        p.save();
        // The same string is drawn again from the same point, clipped to the selection, so the
        // characters change colour without shifting.
        p.setClipRect(selected);
        p.setPen(pal.color(QPalette::HighlightedText));
        p.drawText(at, shown);
        p.restore();
    }
    // Drawn after the lines so that neither text nor highlight covers it.
    if (hasFocus() && caretshown) p.fillRect(CaretRect(), pal.brush(QPalette::Text));
}

// Starts with the caret visible, so it does not vanish while being moved. The flash time is a full
// on-off cycle: 1000 ms toggles every 500. A time of 0 means no blinking, and the caret stays on.
void DiagramMemo::RestartBlink() {
    caretshown = true;
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0)
        blink.start(flash / 2, this);
    else
        blink.stop();
}

void DiagramMemo::timerEvent(QTimerEvent* event) {
    // The base class may run timers of its own; those are passed on.
    if (event->timerId() != blink.timerId()) return QAbstractScrollArea::timerEvent(event);
    caretshown = !caretshown;
    viewport()->update(CaretRect());
}

void DiagramMemo::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    RestartBlink();
    viewport()->update();
}

void DiagramMemo::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    // caretshown can stay true here, as painting also asks for the focus.
    blink.stop();
    viewport()->update();
}

// Each key works out a target from the caret, and the one SetCaret at the end clamps it, scrolls
// to it and, with Shift, keeps the anchor.
void DiagramMemo::MoveBy(int key, Qt::KeyboardModifiers modifiers) {
    const bool extend = modifiers & Qt::ShiftModifier;
    const bool whole = modifiers & Qt::ControlModifier;
    const int count = text.Count();
    if (count == 0) return;
    Position to = caret;
    int keepcolumn = -1; // Up and Down keep to the column they started from
    switch (key) {
    case Qt::Key_Left:
        if (whole) {
            // To the start of this or the previous word.
            const std::string_view line = text.LineView(to.line);
            // At the start of a line, Ctrl+Left stops at the end of the previous one rather than
            // going on to its last word.
            if (to.column == 0 && to.line > 0) {
                to = {to.line - 1, LineLength(to.line - 1)};
                break;
            }
            // Back over blanks, then over the word: in "Am7 C", column 5 goes to 4, and 4 goes to
            // 0.
            int c = to.column;
            while (c > 0 && !IsWordByte(line[c - 1])) --c;
            while (c > 0 && IsWordByte(line[c - 1])) --c;
            to.column = c;
        } else if (to.column > 0) {
            --to.column;
        } else if (to.line > 0) {
            to = {to.line - 1, LineLength(to.line - 1)};
        }
        break;
    case Qt::Key_Right:
        if (whole) {
            const std::string_view line = text.LineView(to.line);
            const int length = static_cast<int>(line.size());
            if (to.column == length && to.line + 1 < count) {
                to = {to.line + 1, 0};
                break;
            }
            // The reverse order of Ctrl+Left, ending at the start of the next word: in "Am7 C",
            // column 0 goes to 4.
            int c = to.column;
            while (c < length && IsWordByte(line[c])) ++c;
            while (c < length && !IsWordByte(line[c])) ++c;
            to.column = c;
        } else if (to.column < LineLength(to.line)) {
            ++to.column;
        } else if (to.line + 1 < count) {
            to = {to.line + 1, 0};
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int page = PageLines();
        const int step = key == Qt::Key_Up       ? -1
                         : key == Qt::Key_Down   ? 1
                         : key == Qt::Key_PageUp ? -page
                                                 : page;
        // The view moves by the same page as the caret, so the caret keeps its height in the
        // window except near the ends of the text.
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown)
            verticalScrollBar()->setValue(verticalScrollBar()->value() + step);
        to.line = std::clamp(to.line + step, 0, count - 1);
        to.column = wantedcolumn;
        keepcolumn = wantedcolumn;
        break;
    }
    case Qt::Key_Home:
        to = whole ? Position{0, 0} : Position{to.line, 0};
        break;
    case Qt::Key_End:
        to = whole ? Position{count - 1, LineLength(count - 1)}
                   : Position{to.line, LineLength(to.line)};
        break;
    default:
        return;
    }
    SetCaret(to, extend);
    // SetCaret has just stored the clamped column. Restoring the wanted one lets a caret from
    // column 12 pass through a line of 5 characters and return to column 12 on a longer line.
    if (keepcolumn >= 0) wantedcolumn = keepcolumn;
}

void DiagramMemo::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        Copy();
        return event->accept();
    }
    if (event == QKeySequence::SelectAll) {
        SelectAll();
        return event->accept();
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        MoveBy(event->key(), event->modifiers());
        return event->accept();
    default:
        // Read-only: every other key is left to the window.
        event->ignore();
    }
}

void DiagramMemo::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    selecting = true;
    // With Shift the old anchor stays, so the click extends the selection; otherwise the anchor
    // moves here and a drag selects from this point.
    SetCaret(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
    event->accept();
}

void DiagramMemo::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting || !(event->buttons() & Qt::LeftButton))
        return QAbstractScrollArea::mouseMoveEvent(event);
    // Dragging past an edge scrolls the text on, as the caret follows.
    SetCaret(PositionAt(event->position().toPoint()), true);
    event->accept();
}

void DiagramMemo::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !selecting)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    selecting = false;
    // Where the desktop has a selection to paste with the middle button, the
    // selected text goes there too.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (HasSelection() && clipboard->supportsSelection())
        clipboard->setText(SelectedText(), QClipboard::Selection);
    event->accept();
}

void DiagramMemo::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseDoubleClickEvent(event);
    // The word under the pointer (a chord name, a row of a diagram).
    const Position at = PositionAt(event->position().toPoint());
    const std::string_view line = text.LineView(at.line);
    const int length = static_cast<int>(line.size());
    int start = at.column, end = at.column;
    // Just behind a word, the word before is taken: in "Am7 C", column 3 selects columns 0 to 3.
    // Among blanks with no word beside the point, start and end stay equal and nothing is
    // selected.
    if (start < length && IsWordByte(line[start])) {
        while (start > 0 && IsWordByte(line[start - 1])) --start;
        while (end < length && IsWordByte(line[end])) ++end;
    } else if (start > 0 && IsWordByte(line[start - 1])) {
        while (start > 0 && IsWordByte(line[start - 1])) --start;
    }
    // The first call drops the old selection and anchors at the word's start; the second takes the
    // caret to its end.
    SetCaret({at.line, start});
    SetCaret({at.line, end}, true);
    // Moving on with the button still down extends the selection from the word's start.
    selecting = true;
    event->accept();
}

void DiagramMemo::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copy = menu.addAction(tr("&Copy"), QKeySequence::Copy, this, &DiagramMemo::Copy);
    copy->setEnabled(HasSelection());
    menu.addSeparator();
    QAction* all =
        menu.addAction(tr("Select All"), QKeySequence::SelectAll, this, &DiagramMemo::SelectAll);
    all->setEnabled(text.Count() > 0);
    // exec returns once the menu is closed, so the menu can live on the stack.
    menu.exec(event->globalPos());
}
