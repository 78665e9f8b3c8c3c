// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sequences of changes to the Diagrams text that a view of it must keep up
// with, for the tests of the Diagrams window.
#include "logic/diagramtext.h"

#include <ostream>
#include <random>
#include <string>
#include <vector>

// Describes edits of the Diagrams text as data, so that a test can replay them one by one and
// compare a view with the text. StartText fills the text, and RunOp then applies each TextOp in
// order. The sequences come from the fixed table in TextEditCases or from RandomOps. Line numbers
// count from 0 and refer to the text as the earlier edits left it, so reordering a sequence
// changes its meaning.
struct TextOp {
    enum class Kind { Append, Insert, Delete, Grow, Clear };
    Kind kind;
    int line = 0;
    std::string text;
};

inline void RunOp(Logic::DiagramText& text, const TextOp& op) {
    switch (op.kind) {
    case TextOp::Kind::Append:
        return text.Append(op.text);
    case TextOp::Kind::Insert:
        return text.Insert(op.line, op.text);
    case TextOp::Kind::Delete:
        return text.Delete(op.line);
    case TextOp::Kind::Grow:
        return text.AddToLine(op.line, op.text);
    case TextOp::Kind::Clear:
        return text.Clear();
    }
}

inline TextOp Append(std::string s) {
    return {TextOp::Kind::Append, 0, std::move(s)};
}
inline TextOp Insert(int line, std::string s) {
    return {TextOp::Kind::Insert, line, std::move(s)};
}
inline TextOp Delete(int line) {
    return {TextOp::Kind::Delete, line, {}};
}
inline TextOp Grow(int line, std::string s) {
    return {TextOp::Kind::Grow, line, std::move(s)};
}
inline TextOp Clear() {
    return {TextOp::Kind::Clear, 0, {}};
}

// Text grows as diagrams do: one piece on each of six lines, `times` times.
inline std::vector<TextOp> GrowBand(int first, int times) {
    std::vector<TextOp> ops;
    for (int t = 0; t < times; ++t)
        for (int i = 0; i < 6; ++i) ops.push_back(Grow(first + i, "|O|" + std::to_string(t)));
    return ops;
}

inline std::vector<TextOp> Joined(std::vector<std::vector<TextOp>> parts) {
    std::vector<TextOp> ops;
    for (auto& p : parts) ops.insert(ops.end(), p.begin(), p.end());
    return ops;
}

struct TextEdits {
    const char* name;
    int lines; // the text starts as "line 0", "line 1", ...
    std::vector<TextOp> ops;
};

// GoogleTest prints a parameter through this operator, so a case appears under its name alone.
inline std::ostream& operator<<(std::ostream& out, const TextEdits& c) {
    return out << c.name;
}

inline void StartText(Logic::DiagramText& text, int lines) {
    text.Clear();
    for (int i = 0; i < lines; ++i) text.Append("line " + std::to_string(i));
}

inline std::vector<TextEdits> TextEditCases() {
    return {
        {"AppendedLines", 5, {Append("a"), Append(""), Append("c")}},
        {"ABandThatGrew", 12, GrowBand(3, 7)},
        {"ABandGrowsAndTheNextOneOpens", 9,
         Joined({GrowBand(3, 2), {Append(""), Append("")}, GrowBand(11, 3)})},
        {"InsertedInTheMiddle", 6, {Insert(2, "new")}},
        {"InsertedBeforeTheFirstLine", 6, {Insert(0, "new"), Insert(0, "newer")}},
        {"InsertedOneAfterAnother", 6, {Insert(2, "a"), Insert(3, "b"), Insert(4, "c")}},
        {"DeletedInTheMiddle", 6, {Delete(2)}},
        {"DeletedTheLastLines", 6, {Delete(5), Delete(4)}},
        {"DeletedEveryLine", 4, {Delete(0), Delete(0), Delete(0), Delete(0)}},
        {"ReplacedByDeleteAndInsert", 6, {Delete(2), Insert(2, "new")}},
        {"GrownAndDeleted", 6, {Grow(2, "+"), Delete(2)}},
        {"InsertedAndDeletedAgain", 6, {Insert(3, "brief"), Delete(3)}},
        {"AppendedThenGrown", 3, {Append("a"), Grow(3, "b"), Grow(1, "c")}},
        {"GrownAboveAnInsertion", 8, {Insert(2, "new"), Grow(5, "+"), Delete(7)}},
        {"ClearedThenHeaderWritten",
         6,
         {Clear(), Append("E, A, D, G, B, E"), Append(""), Append("")}},
        {"ClearedOnly", 6, {Grow(1, "+"), Clear()}},
        {"FromNothing", 0, {Append("first"), Insert(0, "before")}},
        {"ChangesThatTouchNothing", 3, {Delete(7), Insert(9, "never"), Grow(12, "never")}},
        // The widest line shrinks: the memo's width must follow.
        {"TheWidestLineDeleted", 3, {Append(std::string(200, 'O')), Delete(3)}},
    };
}

// A random mix of every change on a short text, for sequences no table lists.
inline std::vector<TextOp> RandomOps(unsigned seed, int lines, int count) {
    // The same seed gives the same sequence, so a failing one can be repeated.
    std::mt19937 random(seed);
    std::vector<TextOp> ops;
    for (int n = 0; n < count; ++n) {
        // Runs from 0 to lines + 1, so edits also hit the place just after the last line and one
        // beyond it. With no lines, it is still 0 or 1.
        const int at = static_cast<int>(random() % static_cast<unsigned>(lines + 2));
        const std::string s(random() % 3, static_cast<char>('a' + n % 26));
        switch (random() % 10) {
        case 0:
        case 1:
            ops.push_back(Append(s));
            ++lines;
            break;
        case 2:
        case 3:
            ops.push_back(Insert(at, s));
            // lines must follow the real length, or later positions would drift. Inserting just
            // after the last line adds one; further out, nothing changes.
            if (at <= lines) ++lines;
            break;
        case 4:
        case 5:
            ops.push_back(Delete(at));
            if (at < lines) --lines;
            break;
        case 6:
        case 7:
        case 8:
            ops.push_back(Grow(at, s));
            // Growing the line just after the last one creates it; growing an existing line leaves
            // the count alone.
            if (at == lines) ++lines;
            break;
        default:
            // About one round in forty clears the text. The other rounds that land here add no
            // edit, so the result can be shorter than count.
            if (random() % 4 == 0) {
                ops.push_back(Clear());
                lines = 0;
            }
            break;
        }
    }
    return ops;
}
