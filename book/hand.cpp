// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/hand.h"

#include "model/globals.h"

#include <algorithm>
#include <cmath>

namespace Book {
namespace {

using Globals::kFrets;
using Globals::kStrings;

// Strings pressed at one fret that one finger laid flat can hold, listed
// from the low string up.
struct Group {
    int fret = 0;
    std::vector<int> strings;
};

// Every pressed string falls in exactly one group; a group of several
// strings is a shared fret.
std::vector<Group> SharedFretGroups(const Logic::Fingering& f) {
    std::vector<Group> groups;
    for (int fret = 1; fret <= kFrets; ++fret) {
        bool open = false; // whether the last group can still take the next string at fret
        for (int s = kStrings; s >= 1; --s) {
            if (f[s] == fret) {
                if (open) {
                    groups.back().strings.push_back(s);
                } else {
                    groups.push_back({fret, {s}});
                    open = true;
                }
            } else if (f[s] < fret) {
                open = false; // open, unplayed or pressed lower: a barre ends before it
            }
        }
    }
    return groups;
}

// One finger's job: a single string, or a barre over a group.
struct Unit {
    int fret = 0;
    std::vector<int> strings; // low string first
    bool barre = false;
};

void AssignFingers(const std::vector<Group>& groups, int pressed, Hand& h) {
    // Units in the order fingers are given out: lowest fret first, the low
    // string first within a fret.
    std::vector<Unit> units;
    int count = pressed;
    std::vector<bool> laid(groups.size(), false);
    // No hand puts four fingers side by side at one fret.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (groups[g].strings.size() < 4) continue;
        laid[g] = true;
        count -= static_cast<int>(groups[g].strings.size()) - 1;
    }
    // Lay shared frets as barres, lowest fret first, until four fingers do.
    for (std::size_t g = 0; g < groups.size() && count > 4; ++g) {
        if (groups[g].strings.size() < 2 || laid[g]) continue;
        laid[g] = true;
        count -= static_cast<int>(groups[g].strings.size()) - 1;
    }
    if (count > 4) return;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (laid[g]) {
            units.push_back({groups[g].fret, groups[g].strings, true});
        } else {
            for (int s : groups[g].strings) units.push_back({groups[g].fret, {s}, false});
        }
    }
    std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) {
        if (a.fret != b.fret) return a.fret < b.fret;
        return a.strings.front() > b.strings.front();
    });
    // One finger a fret from the lowest, as far as the fingers left allow:
    // a gap of a fret skips a finger (1 and 3 for frets 1 and 3).
    const int lowest = units.front().fret;
    const int n = static_cast<int>(units.size());
    int finger = 0;
    for (int i = 0; i < n; ++i) {
        const Unit& u = units[static_cast<std::size_t>(i)];
        finger = std::min(std::max(finger + 1, 1 + u.fret - lowest), 4 - (n - 1 - i));
        for (int s : u.strings) h.finger[s] = finger;
        if (u.barre) h.barres.push_back({u.fret, u.strings.front(), u.strings.back(), finger});
    }
    h.fingers = n;
    h.playable = true;
}

} // namespace

double FretPositionMm(int fret) {
    return kScaleLengthMm - kScaleLengthMm / std::pow(2.0, fret / 12.0);
}

Hand AnalyseHand(const Logic::Fingering& frets) {
    Hand h;
    Logic::Fingering f = frets;
    for (int s = 1; s <= kStrings; ++s)
        if (f[s] > kFrets) f[s] = -1; // off the neck: nothing a hand can press

    const std::vector<Group> groups = SharedFretGroups(f);
    h.fewestfingers = static_cast<int>(groups.size());
    for (const Group& g : groups)
        if (g.strings.size() > 1) h.sharedfrets.push_back(g.fret);

    int lowest = kFrets, highest = 0, lowplayed = 0, highplayed = 0;
    for (int s = 1; s <= kStrings; ++s) {
        if (f[s] < 0) continue;
        if (!highplayed) highplayed = s;
        lowplayed = s;
        if (f[s] >= 1) {
            ++h.pressed;
            lowest = std::min(lowest, f[s]);
            highest = std::max(highest, f[s]);
        } else {
            ++h.open;
        }
    }
    h.strings = h.pressed + h.open;
    for (int s = highplayed + 1; s < lowplayed; ++s)
        if (f[s] < 0) ++h.innermuted;
    if (h.pressed > 0) {
        h.lowestfret = lowest;
        h.highestfret = highest;
        h.stretchfrets = highest - lowest + 1;
        h.stretchmm = FretPositionMm(highest) - FretPositionMm(lowest - 1);
    }
    if (h.pressed == 0) {
        h.playable = true; // every string open or unplayed
        return h;
    }
    AssignFingers(groups, h.pressed, h);
    return h;
}

} // namespace Book
