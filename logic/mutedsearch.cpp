// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/mutedsearch.h"

#include "logic/search.h"
#include "logic/searchrules.h"
#include "model/globals.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace Logic {
namespace {

using Globals::kFrets;
using Globals::kStrings;

constexpr int kMuted = -1;

// What one search needs, built once from chordset, root and tuning.
struct Chord {
    FretNotes note{}; // note under string, fret
    ChordSlots slots;
    bool searchable = false; // every slot holds a note and the root is one of them
};

Chord BuildChord() {
    Chord c;
    c.note = FretNotesOf(Globals::tuning);
    c.slots = SlotsOf(Globals::chordset);
    c.searchable = !c.slots.emptyslot && Globals::root >= 1 && Globals::root <= 12 &&
                   (c.slots.mask & NoteBit(Globals::root));
    return c;
}

// The program's fret window: where the hand spans may start.
std::vector<int> SpanStarts(int bassfret) {
    const FretWindow window = FretWindowOf(bassfret);
    std::vector<int> starts;
    for (int shift = 0; shift <= window.maxshift; ++shift)
        starts.push_back(bassfret - window.below + shift);
    return starts;
}

std::uint32_t Key(const Fingering& f) {
    std::uint32_t key = 0;
    for (int s = 1; s <= kStrings; ++s) key = key * 26 + static_cast<std::uint32_t>(f[s] + 1);
    return key;
}

struct PlacementSearch {
    const Chord& chord;
    int bassstring;
    int bassfret;
    std::vector<int> values; // the values of each upper string in this span, in order
    Fingering candidate{};
    MutedPlacement result;
    std::vector<Fingering> muted;
    std::unordered_set<std::uint32_t> seen;

    // Counter order: the highest upper string is the slowest digit, string 1
    // the fastest. A string that sounds no chord note rules out every
    // setting of the faster strings below it.
    void Walk(int s, std::uint16_t sounded, bool anymuted) {
        if (s == 0) {
            if (((sounded | NoteBit(Globals::root)) & chord.slots.mask) == chord.slots.mask)
                Offer(anymuted);
            return;
        }
        for (int v : values) {
            std::uint16_t bit = 0;
            if (v != kMuted) {
                bit = NoteBit(chord.note[s][v]);
                if (!(chord.slots.mask & bit)) continue;
            }
            candidate[s] = v;
            Walk(s - 1, sounded | bit, anymuted || v == kMuted);
        }
        candidate[s] = 0;
    }

    void Offer(bool anymuted) {
        // The program's search ends a placement at its 500th fingering; the
        // muted shapes are not bound by its table and are all kept.
        if (!anymuted && result.owncount == kMaxPositions) return;
        if (seen.count(Key(candidate))) return;
        if (Globals::filteron && FingeringIsPoor(candidate, bassstring, bassfret)) return;
        seen.insert(Key(candidate));
        if (anymuted) {
            muted.push_back(candidate);
        } else {
            result.positions.push_back(candidate);
            ++result.owncount;
        }
    }
};

} // namespace

MutedPlacement SearchPlacementWithMuted(int bassstring, int bassfret) {
    const Chord chord = BuildChord();
    PlacementSearch search{chord, bassstring, bassfret, {}, {}, {}, {}, {}};
    search.result.bassstring = bassstring;
    search.result.bassfret = bassfret;
    if (!chord.searchable || bassstring < 1 || bassstring > kStrings || bassfret < 0 ||
        bassfret > kFrets || chord.note[bassstring][bassfret] != Globals::root)
        return search.result;
    search.candidate.fill(kMuted);
    search.candidate[bassstring] = bassfret;
    for (int start : SpanStarts(bassfret)) {
        search.values = {0};
        for (int f = std::max(start, 1); f <= start + 3; ++f) search.values.push_back(f);
        search.values.push_back(kMuted);
        search.Walk(bassstring - 1, 0, false);
    }
    auto& positions = search.result.positions;
    positions.insert(positions.end(), search.muted.begin(), search.muted.end());
    return search.result;
}

std::vector<MutedPlacement> FindPositionsWithMuted() {
    std::vector<MutedPlacement> found;
    const Chord chord = BuildChord();
    if (!chord.searchable) return found;
    for (int f = 0; f <= kFrets; ++f)
        for (int s = kStrings; s >= chord.slots.notecount; --s)
            if (chord.note[s][f] == Globals::root) {
                MutedPlacement p = SearchPlacementWithMuted(s, f);
                if (!p.positions.empty()) found.push_back(std::move(p));
            }
    return found;
}

} // namespace Logic
