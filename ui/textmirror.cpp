// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/textmirror.h"

#include "model/cp1252.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// The text's lines from..from+count-1 joined by line feeds.
QString Joined(const Logic::DiagramText& text, int from, int count) {
    std::string utf8;
    for (int i = from; i < from + count; ++i) {
        if (i > from) utf8 += '\n';
        Cp1252::AppendUtf8(utf8, text.LineView(i));
    }
    return QString::fromStdString(utf8);
}

} // namespace

TextMirror::TextMirror(QTextDocument& document, const Logic::DiagramText& text)
    : document(document), text(text), delta(text.Count()) {
    // A document that only follows keeps no undo steps: they would hold every change.
    document.setUndoRedoEnabled(false);
    document.clear();
    if (text.Count() > 0) Apply({Logic::LineEdit::Kind::Insert, 0, text.Count()});
}

void TextMirror::CatchUp() {
    const std::vector<Logic::LineEdit> edits = delta.Take();
    auto edit = edits.begin();
    if (edit != edits.end() && edit->kind == Logic::LineEdit::Kind::Clear) {
        // Emptied whole, which also gives its memory back; never inside an edit block.
        document.clear();
        shown = 0;
        ++edit;
    }
    if (edit == edits.end()) return;
    QTextCursor cursor(&document);
    cursor.beginEditBlock(); // the layout and the view hear of one change
    for (; edit != edits.end(); ++edit) Apply(*edit);
    cursor.endEditBlock();
}

void TextMirror::Apply(const Logic::LineEdit& edit) {
    switch (edit.kind) {
    case Logic::LineEdit::Kind::Clear:
        RemoveLines(0, shown);
        break;
    case Logic::LineEdit::Kind::Remove:
        RemoveLines(edit.at, edit.count);
        break;
    case Logic::LineEdit::Kind::Insert:
        InsertLines(edit.at, edit.count);
        break;
    case Logic::LineEdit::Kind::Update:
        UpdateLines(edit.at, edit.count);
        break;
    }
}

void TextMirror::InsertLines(int at, int count) {
    const QString lines = Joined(text, at, count);
    QTextCursor cursor(&document);
    if (shown == 0) {
        cursor.insertText(lines); // into the one empty block
    } else if (at < shown) {
        cursor.setPosition(document.findBlockByNumber(at).position());
        cursor.insertText(lines + '\n');
    } else {
        cursor.movePosition(QTextCursor::End);
        cursor.insertText('\n' + lines);
    }
    shown += count;
}

void TextMirror::RemoveLines(int at, int count) {
    QTextCursor cursor(&document);
    if (count >= shown) {
        cursor.select(QTextCursor::Document);
    } else if (at + count < shown) {
        // From the start of the first line to the start of the line after the last.
        cursor.setPosition(document.findBlockByNumber(at).position());
        cursor.setPosition(document.findBlockByNumber(at + count).position(),
                           QTextCursor::KeepAnchor);
    } else {
        // The last lines: from the end of the line before them.
        cursor.setPosition(document.findBlockByNumber(at).position() - 1);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    }
    cursor.removeSelectedText();
    shown = std::max(shown - count, 0);
}

void TextMirror::UpdateLines(int at, int count) {
    QTextCursor cursor(&document);
    QTextBlock block = document.findBlockByNumber(at);
    for (int i = at; i < at + count && block.isValid(); ++i, block = block.next()) {
        const QString wanted = Joined(text, i, 1);
        const QString held = block.text();
        if (wanted.startsWith(held)) {
            // A line only ever grows at its end: add what is new.
            cursor.setPosition(block.position() + static_cast<int>(held.size()));
            cursor.insertText(wanted.mid(held.size()));
        } else {
            cursor.setPosition(block.position());
            cursor.setPosition(block.position() + static_cast<int>(held.size()),
                               QTextCursor::KeepAnchor);
            cursor.insertText(wanted);
        }
    }
}
