// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/candidates.h"

#include "model/globals.h"
#include "model/notes.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace Book {
namespace {

using Globals::kFrets;
using Globals::kStrings;

// The muted search reads the chord and the tuning from the program's
// state: lend them for one search.
class LentState {
  public:
    // The initialiser list saves the four globals before the body overwrites them. While this
    // object lives, any code that reads those globals sees the lent values, so its scope should
    // cover the search and little else.
    LentState(NoteSet notes, int bass, const std::array<int, 7>& tuning)
        : chordset(Globals::chordset), root(Globals::root), filteron(Globals::filteron),
          opennotes(Globals::tuning) {
        Globals::chordset = notes;
        Globals::root = bass;
        Globals::filteron = false;
        Globals::tuning = tuning;
    }
    // Restoring in the destructor also covers a search that ends in an exception.
    ~LentState() {
        Globals::chordset = chordset;
        Globals::root = root;
        Globals::filteron = filteron;
        Globals::tuning = opennotes;
    }
    // A copy would write the saved values back a second time, possibly over later changes.
    LentState(const LentState&) = delete;
    LentState& operator=(const LentState&) = delete;

  private:
    NoteSet chordset;
    int root;
    bool filteron;
    std::array<int, 7> opennotes;
};

// The program's fret window: where the hand's spans of four frets may
// start around a bass at bassfret (anywhere on the neck for an open bass).
std::vector<int> SpanStarts(int bassfret) {
    // Fret 5 gives below 3 and above 3, so the starts are 2 to 5 and each span contains the bass.
    // Near either end the window shrinks: fret 1 gives starts 0 and 1, and no span runs past
    // kFrets.
    int below = 0, above = kFrets;
    if (bassfret > 0) {
        below = std::min(bassfret, 3);
        above = std::min(kFrets - bassfret, 3);
    }
    std::vector<int> starts;
    for (int shift = 0; shift <= below + above - 3; ++shift)
        starts.push_back(bassfret - below + shift);
    return starts;
}

// Packs a shape into a base-26 number, with unplayed as digit 0 and fret 24 as digit 25. Six
// digits stay below 308,915,776 and so fit 32 bits; a higher fret would let two shapes share a
// key.
std::uint32_t Key(const Logic::Fingering& f) {
    std::uint32_t key = 0;
    for (int s = 1; s <= kStrings; ++s) key = key * 26 + static_cast<std::uint32_t>(f[s] + 1);
    return key;
}

// Tries the values depth first on the strings from s down to 1, keeping the shapes that sound both
// notes. One walk serves all spans of a placement, because overlapping spans find the same shape
// again and seen drops the repeat.
struct TwoNoteWalk {
    const std::array<int, 7>& tuning;
    std::uint16_t wanted; // both notes as bits
    std::vector<int> values;
    Logic::Fingering shape{};
    std::unordered_set<std::uint32_t> seen;
    std::vector<Logic::Fingering> found;

    void Walk(int s, std::uint16_t sounded) {
        if (s == 0) {
            if (sounded == wanted && !seen.count(Key(shape))) {
                seen.insert(Key(shape));
                found.push_back(shape);
            }
            return;
        }
        for (int v : values) {
            std::uint16_t bit = 0;
            if (v >= 0) {
                bit = static_cast<std::uint16_t>(1u << Notes::NoteAtFret(tuning[s], v));
                // Skipping other notes here means sounded holds wanted notes only, so the test at
                // the end fails just when one of the two is absent.
                if (!(wanted & bit)) continue;
            }
            shape[s] = v;
            Walk(s - 1, sounded | bit);
        }
        shape[s] = -1;
    }
};

// The shapes of notes over bass on an instrument the program's searches do
// not know: every string sounds a chord note or stays unplayed, open or
// within one span of four frets, and the lowest pitch is the bass.
struct InstrumentWalk {
    const Instruments::Instrument& instrument;
    std::uint16_t wanted;
    int bass;
    std::array<std::vector<int>, Instruments::kMaxStrings + 1> values{};
    Logic::Fingering shape{};
    std::unordered_set<std::uint64_t> seen;
    std::vector<Logic::Fingering> found;

    // Base 32 gives each string five bits, so 64 bits hold up to twelve strings, and no fret may
    // be above 30.
    std::uint64_t ShapeKey() const {
        std::uint64_t key = 0;
        for (int s = 1; s <= instrument.strings; ++s)
            key = key * 32 + static_cast<std::uint64_t>(shape[s] + 1);
        return key;
    }

    void Walk(int s, std::uint16_t sounded) {
        if (s > instrument.strings) {
            if (sounded != wanted) return;
            // This needs the finished shape, since the lowest pitch may lie on any string in a
            // re-entrant tuning.
            if (Instruments::SoundOf(shape, instrument).bass != bass) return;
            if (seen.insert(ShapeKey()).second) found.push_back(shape);
            return;
        }
        for (int v : values[s]) {
            shape[s] = v;
            const std::uint16_t bit =
                v < 0 ? 0 : static_cast<std::uint16_t>(1u << instrument.NoteAt(s, v));
            Walk(s + 1, sounded | bit);
        }
        shape[s] = -1;
    }
};

std::vector<Logic::Fingering> InstrumentShapes(NoteSet notes, int bass,
                                               const Instruments::Instrument& instrument) {
    InstrumentWalk walk{instrument, notes.mask(), bass, {}, {}, {}, {}};
    const int lastfret = std::min(instrument.frets, kFrets);
    // The max gives a neck of fewer than three frets one pass all the same. With 12 frets the
    // starts run from 0 to 9.
    for (int start = 0; start + 3 <= std::max(lastfret, 3); ++start) {
        for (int s = 1; s <= instrument.strings; ++s) {
            std::vector<int>& v = walk.values[s];
            v.clear();
            for (int f = 0; f <= std::min(start + 3, lastfret); ++f) {
                // Open strings go with every span: start 5 offers frets 0 and 5 to 8.
                if (f > 0 && f < std::max(start, 1)) continue;
                if (instrument.HasFret(s, f) && notes.has(instrument.NoteAt(s, f))) v.push_back(f);
            }
            v.push_back(-1);
        }
        walk.Walk(1, 0);
    }
    // found is a member of a local, which a plain return would copy.
    return std::move(walk.found);
}

} // namespace

std::vector<Logic::MutedPlacement> TwoNotePlacements(NoteSet notes, int bass,
                                                     const std::array<int, 7>& tuning) {
    std::vector<Logic::MutedPlacement> placements;
    if (notes.count() != 2 || !notes.has(bass)) return placements;
    for (int fret = 0; fret <= kFrets; ++fret) {
        // Stops at string 2, because a bass on string 1 leaves no string for the second note.
        for (int string = kStrings; string >= 2; --string) {
            if (Notes::NoteAtFret(tuning[string], fret) != bass) continue;
            TwoNoteWalk walk{tuning, notes.mask(), {}, {}, {}, {}};
            // A zero would mean an open string, so the strings the walk never visits must be
            // marked unplayed first.
            walk.shape.fill(-1);
            walk.shape[string] = fret;
            for (int start : SpanStarts(fret)) {
                // The open string is added once here; the loop below starts at 1 or higher so that
                // a span from 0 does not list it twice.
                walk.values = {0};
                for (int f = std::max(start, 1); f <= start + 3; ++f) walk.values.push_back(f);
                walk.values.push_back(-1);
                walk.Walk(string - 1, static_cast<std::uint16_t>(1u << bass));
            }
            if (walk.found.empty()) continue;
            Logic::MutedPlacement p;
            p.bassstring = string;
            p.bassfret = fret;
            p.positions = std::move(walk.found);
            placements.push_back(std::move(p));
        }
    }
    return placements;
}

std::vector<Logic::Fingering> ShapesOf(NoteSet notes, int bass,
                                       const Instruments::Instrument& sounding) {
    if (!sounding.IsSixStringGuitar()) {
        // More notes than strings could never all sound.
        if (notes.count() < 2 || notes.count() > sounding.strings || !notes.has(bass)) return {};
        return InstrumentShapes(notes, bass, sounding);
    }
    std::array<int, 7> tuning{};
    for (int s = 1; s <= kStrings; ++s) tuning[s] = sounding.OpenNote(s);
    std::vector<Logic::Fingering> shapes;
    if (notes.count() == 2) {
        for (auto& p : TwoNotePlacements(notes, bass, tuning))
            shapes.insert(shapes.end(), p.positions.begin(), p.positions.end());
        return shapes;
    }
    if (notes.count() < 2 || notes.count() > kStrings || !notes.has(bass)) return shapes;
    // The object needs a name to live through the search below; an unnamed one would restore the
    // globals at once.
    const LentState lent(notes, bass, tuning);
    for (auto& p : Logic::FindPositionsWithMuted())
        shapes.insert(shapes.end(), p.positions.begin(), p.positions.end());
    return shapes;
}

} // namespace Book
