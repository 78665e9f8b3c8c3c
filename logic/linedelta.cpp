// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/linedelta.h"

namespace Logic {
namespace {

// Adds an edit, joining it to the last one when it carries straight on.
void Push(std::vector<LineEdit>& edits, LineEdit::Kind kind, int at, int count) {
    if (!edits.empty()) {
        LineEdit& last = edits.back();
        const bool removeagain = kind == LineEdit::Kind::Remove && last.at == at;
        const bool carryon = kind != LineEdit::Kind::Remove && last.at + last.count == at;
        if (last.kind == kind && (removeagain || carryon)) {
            last.count += count;
            return;
        }
    }
    edits.push_back({kind, at, count});
}

} // namespace

LineDelta::LineDelta(int shown) : shown(shown), count(shown) {
    if (shown > 0) runs.push_back({Run::Kind::Kept, 0, shown});
}

LineDelta::Place LineDelta::Find(int line) const {
    int first = count;
    for (std::size_t k = runs.size(); k-- > 0;) {
        first -= runs[k].count;
        if (first <= line) return {k, line - first};
    }
    return {0, line}; // not reached for a line of the text
}

// Makes a run begin at line and gives its index (the number of runs for
// the line after the last).
std::size_t LineDelta::SplitAt(int line) {
    if (line >= count) return runs.size();
    const Place p = Find(line);
    if (p.offset == 0) return p.run;
    Run tail = runs[p.run];
    tail.count -= p.offset;
    if (tail.kind != Run::Kind::Added) tail.from += p.offset;
    runs[p.run].count = p.offset;
    runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(p.run) + 1, tail);
    return p.run + 1;
}

// Joins run k with its neighbours where they continue each other.
void LineDelta::MergeAround(std::size_t k) {
    auto joinable = [](const Run& a, const Run& b) {
        return a.kind == b.kind && (a.kind == Run::Kind::Added || a.from + a.count == b.from);
    };
    auto join = [this](std::size_t first) {
        runs[first].count += runs[first + 1].count;
        runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(first) + 1);
    };
    if (k + 1 < runs.size() && joinable(runs[k], runs[k + 1])) join(k);
    if (k > 0 && k < runs.size() && joinable(runs[k - 1], runs[k])) join(k - 1);
}

void LineDelta::Insert(int line) {
    // Inside an added run or right behind it: that run takes the line.
    if (line > 0) {
        Run& before = runs[Find(line - 1).run];
        if (before.kind == Run::Kind::Added) {
            ++before.count;
            ++count;
            return;
        }
    }
    const std::size_t k = SplitAt(line);
    runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(k), {Run::Kind::Added, 0, 1});
    ++count;
    MergeAround(k);
}

void LineDelta::Delete(int line) {
    const Place p = Find(line);
    if (runs[p.run].kind == Run::Kind::Added) {
        --count;
        if (--runs[p.run].count > 0) return;
        runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(p.run));
        if (p.run > 0) MergeAround(p.run - 1);
        return;
    }
    // A shown line: leaving it out of the runs is what removes it.
    const std::size_t k = SplitAt(line);
    SplitAt(line + 1);
    runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(k));
    --count;
    if (k > 0) MergeAround(k - 1);
}

void LineDelta::Grow(int line) {
    if (runs[Find(line).run].kind != Run::Kind::Kept) return; // already to be written whole
    const std::size_t k = SplitAt(line);
    SplitAt(line + 1);
    runs[k].kind = Run::Kind::Grown;
    MergeAround(k);
}

void LineDelta::Note(const LineChange& change) {
    using Kind = LineChange::Kind;
    const int line = change.line;
    switch (change.kind) {
    case Kind::Inserted:
        if (line >= 0 && line <= count) Insert(line);
        break;
    case Kind::Deleted:
        if (line >= 0 && line < count) Delete(line);
        break;
    case Kind::Grown:
        if (line >= 0 && line < count) Grow(line);
        break;
    case Kind::Cleared:
        runs.clear();
        count = 0;
        cleared = true;
        break;
    }
}

std::vector<LineEdit> LineDelta::Take() {
    using Kind = LineEdit::Kind;
    std::vector<LineEdit> edits;
    if (cleared) {
        edits.push_back({Kind::Clear, 0, 0});
        shown = 0; // and no run refers to a line shown before
    }
    int next = 0; // the first of the view's lines not yet passed
    int at = 0;
    for (const Run& run : runs) {
        if (run.kind == Run::Kind::Added) {
            Push(edits, Kind::Insert, at, run.count);
        } else {
            if (run.from > next) Push(edits, Kind::Remove, at, run.from - next);
            next = run.from + run.count;
            if (run.kind == Run::Kind::Grown) Push(edits, Kind::Update, at, run.count);
        }
        at += run.count;
    }
    if (next < shown) Push(edits, Kind::Remove, at, shown - next);
    *this = LineDelta(count);
    return edits;
}

} // namespace Logic
