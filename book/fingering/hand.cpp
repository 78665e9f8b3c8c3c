// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/fingering/hand.h"

#include "model/globals.h"

#include <algorithm>
#include <cmath>

namespace Book {
namespace {

using Globals::kFrets;
using Instruments::kMaxStrings;

// Strings pressed at one fret that one finger laid flat can hold, listed
// from the low string up. Fixed arrays: the ranking analyses every candidate.
struct Group {
    int fret = 0;
    std::array<int, kMaxStrings> strings{};
    int count = 0;
};

struct Groups {
    std::array<Group, kMaxStrings> group{};
    int count = 0;
};

// Every pressed string falls in exactly one group; a group of several
// strings is a shared fret.
Groups SharedFretGroups(const Logic::Fingering& f, int strings) {
    // The pressed frets, lowest first, each once.
    std::array<int, kMaxStrings> frets{};
    int distinct = 0;
    for (int s = 1; s <= strings; ++s) {
        if (f[s] < 1) continue;
        int at = 0;
        while (at < distinct && frets[at] < f[s]) ++at;
        if (at < distinct && frets[at] == f[s]) continue;
        for (int k = distinct; k > at; --k) frets[k] = frets[k - 1];
        frets[at] = f[s];
        ++distinct;
    }
    Groups groups;
    for (int k = 0; k < distinct; ++k) {
        const int fret = frets[k];
        bool open = false; // whether the last group can still take the next string at fret
        for (int s = strings; s >= 1; --s) {
            if (f[s] == fret) {
                if (!open) {
                    groups.group[groups.count++] = Group{fret, {}, 0};
                    open = true;
                }
                Group& g = groups.group[groups.count - 1];
                g.strings[g.count++] = s;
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
    int lowstring = 0;  // the lowest-sounding string it covers
    int highstring = 0; // the highest-sounding one
    const Group* barre = nullptr;
};

void AssignFingers(const Groups& groups, int pressed, Hand& h) {
    int count = pressed;
    std::array<bool, kMaxStrings> laid{};
    // No hand puts four fingers side by side at one fret.
    for (int g = 0; g < groups.count; ++g) {
        if (groups.group[g].count < 4) continue;
        laid[g] = true;
        count -= groups.group[g].count - 1;
    }
    // Lay shared frets as barres, lowest fret first, until four fingers do.
    for (int g = 0; g < groups.count && count > 4; ++g) {
        if (groups.group[g].count < 2 || laid[g]) continue;
        laid[g] = true;
        count -= groups.group[g].count - 1;
    }
    if (count > 4) return;
    // Units in the order fingers are given out: lowest fret first (the
    // groups come so), the low string first within a fret.
    std::array<Unit, kMaxStrings> units{};
    int n = 0;
    for (int g = 0; g < groups.count; ++g) {
        const Group& group = groups.group[g];
        if (laid[g]) {
            units[n++] = {group.fret, group.strings[0], group.strings[group.count - 1], &group};
        } else {
            for (int k = 0; k < group.count; ++k)
                units[n++] = {group.fret, group.strings[k], group.strings[k], nullptr};
        }
    }
    std::stable_sort(units.begin(), units.begin() + n, [](const Unit& a, const Unit& b) {
        if (a.fret != b.fret) return a.fret < b.fret;
        return a.lowstring > b.lowstring;
    });
    // One finger a fret from the lowest, as far as the fingers left allow:
    // a gap of a fret skips a finger (1 and 3 for frets 1 and 3).
    const int lowest = units[0].fret;
    int finger = 0;
    for (int i = 0; i < n; ++i) {
        const Unit& u = units[i];
        finger = std::min(std::max(finger + 1, 1 + u.fret - lowest), 4 - (n - 1 - i));
        if (u.barre) {
            for (int k = 0; k < u.barre->count; ++k) h.finger[u.barre->strings[k]] = finger;
            h.barres.push_back({u.fret, u.lowstring, u.highstring, finger});
        } else {
            h.finger[u.lowstring] = finger;
        }
    }
    h.fingers = n;
    h.playable = true;
}

// The wires' distances from the nut of the guitar's scale, worked out once.
const std::array<double, kFrets + 1>& WirePositions() {
    static const std::array<double, kFrets + 1> wires = [] {
        std::array<double, kFrets + 1> w{};
        for (int f = 0; f <= kFrets; ++f)
            w[f] = kScaleLengthMm - kScaleLengthMm / std::pow(2.0, f / 12.0);
        return w;
    }();
    return wires;
}

} // namespace

double FretPositionMm(int fret, double scalemm) {
    if (scalemm == kScaleLengthMm && fret >= 0 && fret <= kFrets) return WirePositions()[fret];
    return scalemm - scalemm / std::pow(2.0, fret / 12.0);
}

Hand AnalyseHand(const Logic::Fingering& frets, int strings, double scalemm) {
    Hand h;
    strings = std::clamp(strings, 1, kMaxStrings);
    Logic::Fingering f = frets;
    for (int s = 1; s <= strings; ++s)
        if (f[s] > kFrets) f[s] = -1; // off the neck: nothing a hand can press
    for (int s = strings + 1; s <= kMaxStrings; ++s) f[s] = -1;

    const Groups groups = SharedFretGroups(f, strings);
    h.fewestfingers = groups.count;
    for (int g = 0; g < groups.count; ++g)
        if (groups.group[g].count > 1) h.sharedfrets.push_back(groups.group[g].fret);

    int lowest = kFrets, highest = 0, lowplayed = 0, highplayed = 0;
    for (int s = 1; s <= strings; ++s) {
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
        h.stretchmm = FretPositionMm(highest, scalemm) - FretPositionMm(lowest - 1, scalemm);
    }
    if (h.pressed == 0) {
        h.playable = true; // every string open or unplayed
        return h;
    }
    AssignFingers(groups, h.pressed, h);
    return h;
}

} // namespace Book
