// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/scale.h"

#include "gfx/board.h"
#include "gfx/gfx.h"
#include "logic/glue.h"
#include "logic/keys.h"
#include "logic/strings.h"
#include "model/globals.h"
#include "model/notes.h"
#include "model/selection.h"

namespace Logic {
namespace {

// The set of interval values held by a scale record (repeats add nothing).
NoteSet IntervalSet(const Globals::scalerecord& rec) {
    NoteSet set;
    for (int j = 1; j <= 12; ++j) set.add(rec.notes[j]);
    return set;
}

// The table entry to show: the user scale slot, or the one selected in the
// Basic Scales list. An empty list (a library with one scale entry) has no
// selection; the user scale slot stands in for it then.
int ChosenEntry() {
    using namespace Globals;
    if (userscale) return 0;
    const int item = scaleitem;
    if (item < 0 || item >= scalecount) return 0;
    return item + 1;
}

// The intervals of scaleset read against the root.
NoteSet ShownIntervals() {
    using namespace Globals;
    NoteSet user;
    for (int i = 1; i <= 12; ++i)
        if (scaleset.has(i)) user.add(Notes::IntervalOf(i, root));
    return user;
}

} // namespace

int RecogniseUserScale(NoteSet intervals) {
    using namespace Globals;
    for (int a = 1; a <= scalecount; ++a)
        if (IntervalSet(scales[a]) == intervals) return a;
    return 0;
}

void ShowScale() {
    using namespace Globals;
    int index = ChosenEntry();

    scaleset.clear();
    for (int j = 1; j <= 12; ++j) {
        int v = scales[index].notes[j];
        if (v >= 1 && v <= 12) scaleset.add(Notes::NoteOfInterval(v, root));
    }

    if (userscale) index = RecogniseUserScale(ShownIntervals());

    // The scale stands upwards from the root's key in the second octave.
    DarkenKeyboard();
    for (int i = 1; i <= 12; ++i) {
        if (!scaleset.has(i)) continue;
        int key = i < root ? i + 24 : i + 12;
        Gfx::LightKey(key);
        keyon[key] = 1;
    }

    for (int s = 1; s <= kStrings; ++s) {
        if (scaleset.has(tuning[s]))
            WriteOpenStringName(s);
        else
            BlankOpenStringName(s);
    }

    for (int f = 1; f <= 12; ++f)
        for (int s = 1; s <= kStrings; ++s) {
            if (scaleset.has(Notes::NoteAtFret(tuning[s], f)))
                Gfx::DrawDot(f, s);
            else
                Gfx::EraseDot(f, s);
        }

    // Every string repeats its notes after twelve frets, so frets 13 to 24 are
    // the picture of frets 1 to 12 (nut line included) shifted twelve cells.
    // The copy leaves out the last pixel column and row of each part, as it always has.
    const int shift = 12 * Board::kFretWidth;
    const Board::Box low{Board::kFretboard.left, Board::kFretboard.top, Board::FretLeft(13) - 1,
                         Board::kFretboard.bottom - 1};
    Gfx::CopyRect(low.left + shift, low.top, low.right + shift, low.bottom, low.left, low.top,
                  low.right, low.bottom);

    Gfx::WriteScaleBox(notename[root] + " " + scales[index].name);
}

} // namespace Logic
