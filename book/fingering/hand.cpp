// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/fingering/hand.h"

#include "model/neck.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace Book {
namespace {

using Instruments::kMaxStrings;
using Neck::kFrets;

constexpr int kHandFingers = 4;

// Strings pressed at one fret that one finger laid flat could hold: the
// strings at that fret in a run of strings all pressed there or higher.
// Fixed arrays: the ranking analyses every candidate.
struct Group {
    int fret = 0;
    int lowstring = 0;    // its lowest-sounding string at the fret
    int highstring = 0;   // its highest-sounding one
    int count = 0;        // strings at the fret
    int runend = 0;       // the highest-sounding string of its run
    unsigned strings = 0; // bit s for each string at the fret
};

struct Groups {
    std::array<Group, kMaxStrings> group{};
    int count = 0;
};

// Every pressed string falls in exactly one group, low frets first.
Groups FretGroups(const Logic::Fingering& f, int strings) {
    Groups groups;
    std::uint32_t pressed = 0; // bit f for each fret pressed
    for (int s = 1; s <= strings; ++s)
        if (f[s] >= 1) pressed |= 1u << f[s];
    for (int fret = 1; fret <= kFrets; ++fret) {
        if (!(pressed >> fret & 1u)) continue;
        bool open = false; // whether the last group can still take the next string
        for (int s = strings; s >= 1; --s) {
            if (f[s] == fret) {
                if (!open) groups.group[groups.count++] = Group{fret, s, s, 0, s};
                open = true;
                Group& g = groups.group[groups.count - 1];
                g.highstring = s;
                g.strings |= 1u << s;
                ++g.count;
            } else if (f[s] < fret) {
                open = false; // open, unplayed or pressed lower: a barre ends before it
            }
            if (open) groups.group[groups.count - 1].runend = s;
        }
    }
    return groups;
}

// One finger's job: a single string, or a barre over a group.
struct Unit {
    int fret = 0;
    int lowstring = 0;  // the lowest-sounding string it covers
    int highstring = 0; // the highest-sounding one
    bool barre = false;
};

// The lay of the hand a teacher reaches for first: finger 1 flat over the
// lowest fret where it covers four strings, or reaches the top string over
// strings side by side (the small F) or a run of four strings (Bm); D's two
// strings at fret 2 with one between take a finger each, as do the two of
// a power chord (0 2 2 x x x).
// Finger 3 lies flat over three strings or more higher up.
unsigned PreferredLay(const Groups& groups) {
    unsigned lay = 0;
    const int lowest = groups.group[0].fret;
    for (int g = 0; g < groups.count; ++g) {
        const Group& group = groups.group[g];
        if (group.count < 2) continue;
        const int run = group.lowstring - group.runend + 1;
        const bool side = group.count == group.lowstring - group.highstring + 1;
        const bool top = group.runend == 1 && (side || run >= 4);
        const bool flat = group.fret == lowest ? top || group.count >= 4 : group.count >= 3;
        if (flat) lay |= 1u << g;
    }
    return lay;
}

// The units of one lay and their fingers.
struct Lay {
    std::array<Unit, kHandFingers> units{};
    std::array<int, kHandFingers> finger{};
    int count = 0;
};

// The fingers for the groups laid flat as in lay, or false when no hand
// holds them so.
bool Assign(const Groups& groups, unsigned lay, bool narrow, Lay& out) {
    std::array<Unit, kHandFingers> units{};
    int n = 0;
    for (int g = 0; g < groups.count; ++g) {
        const Group& group = groups.group[g];
        if (lay >> g & 1u) {
            if (n == kHandFingers) return false;
            units[n++] = {group.fret, group.lowstring, group.highstring, true};
            continue;
        }
        for (int s = group.lowstring; s >= group.highstring; --s) {
            if (!(group.strings >> s & 1u)) continue; // pressed higher, under another finger
            if (n == kHandFingers) return false;
            units[n++] = {group.fret, s, s, false};
        }
    }
    // Lower frets take lower fingers; within a fret the string nearer the
    // bass does, so that no finger reaches over another.
    // Four units at most: sorted by insertion.
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0; --j) {
            const Unit& a = units[j - 1];
            const Unit& b = units[j];
            if (a.fret < b.fret || (a.fret == b.fret && a.lowstring > b.lowstring)) break;
            std::swap(units[j - 1], units[j]);
        }
    // A single string pressed near the nut leaves the hand in first
    // position, a finger a fret: fret 3 takes finger 3 (0 0 0 3).
    const bool firstposition = n == 1 && !units[0].barre && units[0].fret <= kHandFingers;
    const int lowest = firstposition ? 1 : units[0].fret;
    int finger = 0;
    int samefret = 0; // fingers side by side at this unit's fret
    for (int i = 0; i < n; ++i) {
        const Unit& u = units[i];
        // One finger a fret from the lowest, as far as the fingers left
        // allow: a gap of a fret skips a finger (1 and 3 for frets 1 and 3).
        finger = std::min(std::max(finger + 1, 1 + u.fret - lowest), kHandFingers - (n - 1 - i));
        out.finger[i] = finger;
        // Finger 1 lies flat at the lowest fret, finger 3 over the A
        // shape's strings; books lay no other finger flat.
        if (u.barre && finger != 1 && finger != 3) return false;
        // A finger squeezed beside another at its fret, two frets behind the
        // next one and on a higher string, would have to pass under it.
        // Across the four close strings of a short neck the little finger
        // reaches over them (5 3 2 3 on the ukulele).
        if (!narrow && i >= 2 && units[i - 2].fret == units[i - 1].fret &&
            u.fret - units[i - 1].fret >= 2 && units[i - 1].lowstring < u.lowstring)
            return false;
        // Four fingertips do not fit side by side in one fret (2 0 2 2 2 0).
        samefret = i > 0 && units[i - 1].fret == u.fret ? samefret + 1 : 1;
        if (samefret == kHandFingers) return false;
    }
    out.units = units;
    out.count = n;
    return true;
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
    if (h.pressed == 0) {
        h.playable = true; // every string open or unplayed
        return h;
    }
    h.lowestfret = lowest;
    h.highestfret = highest;
    h.stretchfrets = highest - lowest + 1;
    h.stretchmm = FretPositionMm(highest, scalemm) - FretPositionMm(lowest - 1, scalemm);

    const Groups groups = FretGroups(f, strings);
    const bool narrow = strings <= kHandFingers && scalemm < kScaleLengthMm;
    // The teacher's lay first; else the one that changes fewest groups from
    // it, more barres first.
    const unsigned preferred = PreferredLay(groups);
    unsigned shared = 0;
    for (int g = 0; g < groups.count; ++g)
        if (groups.group[g].count > 1) shared |= 1u << g;
    Lay best, trial;
    int bestchanges = -1;
    unsigned bestlay = 0;
    for (unsigned lay = shared;; lay = (lay - 1) & shared) {
        if (Assign(groups, lay, narrow, trial)) {
            const int changes = std::popcount(lay ^ preferred);
            if (bestchanges < 0 || changes < bestchanges ||
                (changes == bestchanges && std::popcount(lay) > std::popcount(bestlay))) {
                bestchanges = changes;
                bestlay = lay;
                best = trial;
            }
        }
        if (lay == 0) break;
    }
    if (bestchanges < 0) return h; // no four-finger hand holds it
    for (int i = 0; i < best.count; ++i) {
        const Unit& u = best.units[i];
        for (int s = u.highstring; s <= u.lowstring; ++s)
            if (f[s] == u.fret) h.finger[s] = best.finger[i];
        if (u.barre) h.barres.push_back({u.fret, u.lowstring, u.highstring, best.finger[i]});
    }
    h.fingers = best.count;
    h.playable = true;
    return h;
}

} // namespace Book
