// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/chordsearch.h"

#include "model/notes.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace Logic {
namespace {

using Globals::kFrets;

constexpr int kMuted = -1;

// What one search needs, built once from its input.
struct Chord {
    int strings = 0;
    FretNotes note{}; // note under string, fret
    ChordSlots slots;
    std::uint16_t wanted = 0; // the notes every shape must sound, as NoteBit
    int loweststring = 0;     // the bass stands on this string or a lower one
    bool twonotes = false;    // the shapes of two notes, any upper string unplayed
    bool searchable = false;
};

Chord BuildChord(const SearchInput& in) {
    Chord c;
    c.strings = static_cast<int>(std::min<std::size_t>(in.tuning.size(), Globals::kStrings));
    for (int s = 1; s <= c.strings; ++s)
        for (int f = 0; f <= kFrets; ++f)
            c.note[s][f] = Notes::NoteAtFret(in.tuning[static_cast<std::size_t>(s - 1)], f);
    const bool rootok = in.root >= 1 && in.root <= 12;
    if (in.twonotes && in.notes.count() == 2) {
        c.wanted = in.notes.mask();
        c.loweststring = 2;
        c.twonotes = true;
        c.searchable = rootok && in.notes.has(in.root);
    } else {
        c.slots = SlotsOf(in.notes);
        c.wanted = c.slots.mask;
        c.loweststring = c.slots.notecount;
        c.searchable = !c.slots.emptyslot && rootok && (c.slots.mask & NoteBit(in.root));
    }
    return c;
}

// The window's fret window: where the hand spans may start.
std::vector<int> SpanStarts(int bassfret) {
    const FretWindow window = FretWindowOf(bassfret);
    std::vector<int> starts;
    for (int shift = 0; shift <= window.maxshift; ++shift)
        starts.push_back(bassfret - window.below + shift);
    return starts;
}

std::uint32_t Key(const Fingering& f) {
    std::uint32_t key = 0;
    for (int s = 1; s <= Globals::kStrings; ++s)
        key = key * 26 + static_cast<std::uint32_t>(f[s] + 1);
    return key;
}

struct PlacementWalk {
    const SearchInput& input;
    const Chord& chord;
    int bassstring;
    int bassfret;
    std::vector<int> values; // the values of each upper string in this span, in order
    Fingering candidate{};
    ChordPlacement result;
    std::vector<Fingering> muted;
    std::unordered_set<std::uint32_t> seen;

    // Counter order: the highest upper string is the slowest digit, string 1
    // the fastest. A string that sounds no chord note rules out every
    // setting of the faster strings below it.
    void Walk(int s, std::uint16_t sounded, bool anymuted) {
        if (s == 0) {
            if (((sounded | NoteBit(input.root)) & chord.wanted) == chord.wanted) Offer(anymuted);
            return;
        }
        for (int v : values) {
            std::uint16_t bit = 0;
            if (v != kMuted) {
                bit = NoteBit(chord.note[s][v]);
                if (!(chord.wanted & bit)) continue;
            }
            candidate[s] = v;
            Walk(s - 1, sounded | bit, anymuted || v == kMuted);
        }
        candidate[s] = 0;
    }

    void Offer(bool anymuted) {
        // The window's search ends a placement at its 500th fingering; the
        // other shapes are not bound by its table and are all kept.
        const bool own = !anymuted && !chord.twonotes;
        if (own && result.owncount == kMaxPositions) return;
        if (seen.count(Key(candidate))) return;
        if (input.filter && FingeringIsPoor(candidate, bassstring, bassfret)) return;
        seen.insert(Key(candidate));
        if (own) {
            result.positions.push_back(candidate);
            ++result.owncount;
        } else {
            muted.push_back(candidate);
        }
    }
};

ChordPlacement Search(const SearchInput& input, const Chord& chord, int bassstring, int bassfret) {
    PlacementWalk walk{input, chord, bassstring, bassfret, {}, {}, {}, {}, {}};
    walk.result.bassstring = bassstring;
    walk.result.bassfret = bassfret;
    if (!chord.searchable || bassstring < chord.loweststring || bassstring > chord.strings ||
        bassfret < 0 || bassfret > kFrets || chord.note[bassstring][bassfret] != input.root)
        return walk.result;
    const bool mayMute = input.mutedupper || chord.twonotes;
    walk.candidate.fill(kMuted);
    walk.candidate[bassstring] = bassfret;
    for (int start : SpanStarts(bassfret)) {
        walk.values = {0};
        for (int f = std::max(start, 1); f <= start + 3; ++f) walk.values.push_back(f);
        if (mayMute) walk.values.push_back(kMuted);
        walk.Walk(bassstring - 1, 0, false);
    }
    auto& positions = walk.result.positions;
    positions.insert(positions.end(), walk.muted.begin(), walk.muted.end());
    return walk.result;
}

} // namespace

ChordPlacement SearchPlacement(const SearchInput& input, int bassstring, int bassfret) {
    return Search(input, BuildChord(input), bassstring, bassfret);
}

std::vector<ChordPlacement> SearchChord(const SearchInput& input) {
    std::vector<ChordPlacement> found;
    const Chord chord = BuildChord(input);
    if (!chord.searchable) return found;
    for (int f = 0; f <= kFrets; ++f)
        for (int s = chord.strings; s >= chord.loweststring; --s)
            if (chord.note[s][f] == input.root) {
                ChordPlacement p = Search(input, chord, s, f);
                if (!p.positions.empty()) found.push_back(std::move(p));
            }
    return found;
}

std::vector<int> OpenNotes(const std::array<int, 7>& tuning) {
    return std::vector<int>(tuning.begin() + 1, tuning.end());
}

} // namespace Logic
