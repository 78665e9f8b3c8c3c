// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/song_chords.h"

#include "book/chordpro_define.h"
#include "model/globals.h"
#include "model/notes.h"

#include <algorithm>

namespace Book {
namespace {

// The search for the best fingering: every shape in a four-fret window (or
// on open strings) that sounds the chord over its bass, scored by how easily
// a hand plays it.
class FingeringSearch {
  public:
    FingeringSearch(const ChordSymbol& chord, const std::array<int, 7>& tuning, int capo)
        : chord(chord), tuning(tuning), topfret(Globals::kFrets - capo) {
        required = chord.notes.mask() & static_cast<std::uint16_t>(~chord.MayOmit(false).mask());
    }

    std::optional<Logic::Fingering> Run() {
        for (window = 1; window <= kMaxDefineBaseFret; ++window) Place(Globals::kStrings, false);
        if (!found) return std::nullopt;
        return best;
    }

  private:
    int NoteAt(int s, int f) const {
        return Notes::Wrap12(tuning[static_cast<std::size_t>(s)] + f);
    }

    // Chooses string s's value, the lowest string (6) first.
    void Place(int s, bool sounding) {
        if (s == 0) {
            Score();
            return;
        }
        auto& f = shape[static_cast<std::size_t>(s)];
        f = -1;
        Place(s - 1, sounding);
        for (int v = 0; v <= window + kDefineFretRows - 1 && v <= topfret;
             v = v == 0 ? window : v + 1) {
            const int n = NoteAt(s, v);
            if (!chord.notes.has(n)) continue;
            if (!sounding && n != chord.bass) continue;
            f = v;
            Place(s - 1, true);
        }
        f = -1;
    }

    void Score() {
        NoteSet heard;
        int soundingcount = 0, lowest = 0, highest = 0, minfret = 99, maxfret = 0, pressed = 0;
        int opens = 0;
        for (int s = Globals::kStrings; s >= 1; --s) {
            const int f = shape[static_cast<std::size_t>(s)];
            if (f < 0) continue;
            heard.add(NoteAt(s, f));
            ++soundingcount;
            if (!lowest) lowest = s;
            highest = s;
            if (f == 0) {
                ++opens;
            } else {
                ++pressed;
                minfret = std::min(minfret, f);
                maxfret = std::max(maxfret, f);
            }
        }
        if ((heard.mask() & required) != required) return;
        if (soundingcount < std::min(3, chord.notes.count())) return;
        if (pressed && minfret != window) return; // counted in its own window
        if (!FitsDefine(shape)) return;
        // Four fingers, or a barre across the lowest fret and three more.
        bool barre = false;
        if (pressed > 4) {
            int barrefrom = 0;
            for (int s = Globals::kStrings; s >= 1 && !barrefrom; --s)
                if (shape[static_cast<std::size_t>(s)] == minfret) barrefrom = s;
            int above = 0;
            for (int s = barrefrom; s >= 1; --s) {
                const int f = shape[static_cast<std::size_t>(s)];
                if (f < minfret) return; // an open or unplayed string under the barre
                if (f > minfret) ++above;
            }
            for (int s = Globals::kStrings; s > barrefrom; --s)
                if (shape[static_cast<std::size_t>(s)] > 0) ++above;
            if (above > 3) return;
            barre = true;
        }
        int inner = 0;
        for (int s = lowest; s >= highest; --s)
            if (shape[static_cast<std::size_t>(s)] < 0) ++inner;
        const int below = Globals::kStrings - lowest, above = highest - 1;
        double cost = 0;
        if (pressed) cost += 1.0 * (minfret - 1) + 1.0 * (maxfret - minfret);
        cost += barre ? 2.0 : 0.0;
        cost += 4.0 * inner + 1.0 * above + 0.8 * below;
        cost += 0.25 * pressed - 0.3 * opens;
        if (!found || cost < bestcost) {
            found = true;
            bestcost = cost;
            best = shape;
        }
    }

    const ChordSymbol& chord;
    const std::array<int, 7>& tuning;
    int topfret;
    std::uint16_t required = 0;
    int window = 1;
    Logic::Fingering shape{-1, -1, -1, -1, -1, -1, -1};
    Logic::Fingering best{};
    double bestcost = 0;
    bool found = false;
};

} // namespace

std::optional<Logic::Fingering> BestSongFingering(const ChordSymbol& chord,
                                                  const std::array<int, 7>& tuning, int capo) {
    std::array<int, 7> open = tuning;
    for (int s = 1; s <= Globals::kStrings; ++s)
        open[static_cast<std::size_t>(s)] =
            Notes::Wrap12(tuning[static_cast<std::size_t>(s)] + capo);
    return FingeringSearch(chord, open, capo).Run();
}

} // namespace Book
