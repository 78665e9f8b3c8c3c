// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "logic/diagramtext.h"
#include "logic/linedelta.h"

class QTextDocument;

// Keeps the blocks of a document equal to the lines of a text by changes:
// lines appended are appended, lines that grew are written in place, a clear
// clears. The document is never built again from the whole text.
class TextMirror {
  public:
    // Fills the empty document with the lines the text holds now.
    TextMirror(QTextDocument& document, const Logic::DiagramText& text);

    void Note(const Logic::LineChange& change) { delta.Note(change); }
    // Applies the changes noted since the last time, as one edit of the document.
    void CatchUp();

  private:
    void Apply(const Logic::LineEdit& edit);
    void InsertLines(int at, int count);
    void RemoveLines(int at, int count);
    void UpdateLines(int at, int count);

    QTextDocument& document;
    const Logic::DiagramText& text;
    Logic::LineDelta delta;
    // Lines the document holds: an empty document still has one block.
    int shown = 0;
};
