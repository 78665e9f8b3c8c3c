// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/chordsearch.h"

#include "model/notes.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <unordered_set>

namespace Logic {
namespace {

using Globals::kFrets;

constexpr int kMuted = -1;

// What one search needs, built once from its input.
struct Chord {
    int strings = 0;
    int frets = kFrets;
    // The note under string, fret; 0 where the string has no such fret.
    std::array<std::array<int, kFrets + 1>, Instruments::kMaxStrings + 1> note{};
    // The pitch there, for another instrument than the program's guitar.
    std::array<std::array<int, kFrets + 1>, Instruments::kMaxStrings + 1> pitch{};
    bool reentrant = false; // the bass is the lowest pitch, not the lowest string
    ChordSlots slots;
    std::uint16_t wanted = 0; // the notes every shape must sound, as NoteBit
    int loweststring = 0;     // the bass stands on this string or a lower one
    bool twonotes = false;    // the shapes of two notes, any upper string unplayed
    bool searchable = false;
};

Chord BuildChord(const SearchInput& in) {
    Chord c;
    const bool instrument = !in.pitches.empty();
    const std::size_t most = instrument ? Instruments::kMaxStrings : Globals::kStrings;
    c.strings = static_cast<int>(std::min(in.tuning.size(), most));
    if (instrument && in.pitches.size() < in.tuning.size()) c.strings = 0;
    c.frets = std::clamp(in.frets, 0, kFrets);
    for (int s = 1; s <= c.strings; ++s) {
        const auto k = static_cast<std::size_t>(s - 1);
        const int start = k < in.firstfrets.size() ? in.firstfrets[k] : 0;
        for (int f = 0; f <= c.frets; ++f) {
            if (f > 0 && f <= start) continue; // under a short string's start
            // A short string sounds its open note at its first fret's wire.
            const int above = f > start ? f - start : 0;
            c.note[s][f] = Notes::NoteAtFret(in.tuning[k], above);
            if (instrument) c.pitch[s][f] = in.pitches[k] + above;
        }
        if (instrument && s > 1 && in.pitches[k] > in.pitches[k - 1]) c.reentrant = true;
    }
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
    // Strings below the bass sound on a re-entrant tuning: any string may hold it.
    if (c.reentrant) c.loweststring = 1;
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

std::uint64_t Key(const Fingering& f, int strings) {
    std::uint64_t key = 0;
    for (int s = 1; s <= strings; ++s) key = key * 26 + static_cast<std::uint64_t>(f[s] + 1);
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
    std::unordered_set<std::uint64_t> seen;
    // How many strings are still to be set from each string on, itself included.
    std::array<int, Instruments::kMaxStrings + 2> left{};

    // Counter order: the highest upper string is the slowest digit, string 1
    // the fastest. A string that sounds no chord note rules out every
    // setting of the faster strings below it. On a re-entrant tuning the
    // strings below the bass follow, the lowest first; none sounds under it.
    // 0 when every string is set.
    int FirstString() const { return bassstring > 1 ? bassstring - 1 : Below(); }
    int NextString(int s) const {
        if (s > bassstring) return s - 1 > bassstring ? s - 1 : 0;
        return s > 1 ? s - 1 : Below();
    }
    int Below() const { return chord.reentrant && bassstring < chord.strings ? chord.strings : 0; }

    void CountStringsLeft() {
        int order = 0;
        std::array<int, Instruments::kMaxStrings + 2> visited{};
        for (int s = FirstString(); s != 0; s = NextString(s)) visited[++order] = s;
        for (int i = 1; i <= order; ++i) left[static_cast<std::size_t>(visited[i])] = order - i + 1;
    }

    void Walk(int s, std::uint16_t sounded, bool anymuted) {
        if (s == 0) {
            if (((sounded | NoteBit(input.root)) & chord.wanted) == chord.wanted) Offer(anymuted);
            return;
        }
        // Each string sounds one note at most: too few strings left for the
        // notes still missing end the walk here.
        const std::uint16_t missing =
            chord.wanted & static_cast<std::uint16_t>(~(sounded | NoteBit(input.root)));
        if (std::popcount(missing) > left[static_cast<std::size_t>(s)]) return;
        const int basspitch = chord.pitch[bassstring][bassfret];
        for (int v : values) {
            std::uint16_t bit = 0;
            if (v != kMuted) {
                bit = NoteBit(chord.note[s][v]);
                if (!(chord.wanted & bit)) continue;
                // Of two in unison the higher-numbered string sounds the bass.
                if (chord.reentrant && (s < bassstring ? chord.pitch[s][v] < basspitch
                                                       : chord.pitch[s][v] <= basspitch))
                    continue;
            }
            candidate[s] = v;
            Walk(NextString(s), sounded | bit, anymuted || v == kMuted);
        }
        candidate[s] = s < bassstring ? 0 : kMuted;
    }

    void Offer(bool anymuted) {
        // The window's search ends a placement at its 500th fingering; the
        // other shapes are not bound by its table and are all kept.
        const bool own = !anymuted && !chord.twonotes;
        if (own && result.owncount == kMaxPositions) return;
        const std::uint64_t key = Key(candidate, chord.strings);
        if (seen.count(key)) return;
        if (input.filter && FingeringIsPoor(candidate, bassstring, bassfret)) return;
        seen.insert(key);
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
        bassfret < 0 || bassfret > chord.frets || chord.note[bassstring][bassfret] != input.root)
        return walk.result;
    const bool mayMute = input.mutedupper || chord.twonotes;
    walk.candidate.fill(kMuted);
    // The strings past the instrument's last hold 0, as a Fingering{} does.
    std::fill(walk.candidate.begin() + chord.strings + 1, walk.candidate.end(), 0);
    walk.candidate[bassstring] = bassfret;
    walk.CountStringsLeft();
    for (int start : SpanStarts(bassfret)) {
        if (start > input.reach) break;
        walk.values = {0};
        for (int f = std::max(start, 1); f <= start + 3; ++f) walk.values.push_back(f);
        if (mayMute) walk.values.push_back(kMuted);
        walk.Walk(walk.FirstString(), 0, false);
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
    for (int f = 0; f <= std::min(chord.frets, input.reach); ++f)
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

SearchInput InstrumentSearchInput(const Instruments::Instrument& instrument) {
    SearchInput input;
    for (int s = 1; s <= instrument.strings; ++s) {
        input.tuning.push_back(instrument.OpenNote(s));
        input.pitches.push_back(instrument.pitch[static_cast<std::size_t>(s)]);
        input.firstfrets.push_back(instrument.firstfret[static_cast<std::size_t>(s)]);
    }
    input.frets = instrument.frets;
    return input;
}

} // namespace Logic
