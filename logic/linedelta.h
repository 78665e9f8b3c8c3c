// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "logic/diagramtext.h"

#include <vector>

namespace Logic {

// One edit that brings a view of a text of lines closer to the text.
struct LineEdit {
    enum class Kind {
        Clear,  // remove every line the view holds
        Remove, // remove `count` lines from `at`
        Insert, // insert the text's lines at..at+count-1 before line `at`
        Update, // lines at..at+count-1 become the text's lines of those numbers
    };
    Kind kind = Kind::Clear;
    int at = 0;
    int count = 0;
    bool operator==(const LineEdit&) const = default;
};

// The changes of a text since a view last caught up with it, gathered into
// the few edits that make the view equal to the text again: however many
// times a band of diagrams grew, its six lines are one update, and lines
// appended one by one are one insertion.
//
// The view's lines are kept as runs: lines it shows unchanged, lines it
// shows whose text grew, and lines it does not have yet. The text changes
// near its end, so runs are looked up from the end.
class LineDelta {
  public:
    // shown: the number of lines the view holds, all equal to the text's.
    explicit LineDelta(int shown = 0);

    void Note(const LineChange& change);

    // The edits in the order of the lines: every line before an edit's `at`
    // is by then the text's own, so `at` counts in the text and in the view
    // alike. Afterwards the view is taken to hold the text.
    std::vector<LineEdit> Take();

    // The number of lines of the text as the changes left it.
    int Count() const { return count; }

  private:
    struct Run {
        enum class Kind { Kept, Grown, Added };
        Kind kind;
        int from; // the first of the view's lines, for Kept and Grown
        int count;
    };
    struct Place {
        std::size_t run;
        int offset; // of the line in the run
    };
    Place Find(int line) const;
    std::size_t SplitAt(int line);
    void MergeAround(std::size_t run);
    void Insert(int line);
    void Delete(int line);
    void Grow(int line);

    std::vector<Run> runs;
    int shown = 0;
    int count = 0;
    bool cleared = false;
};

} // namespace Logic
