// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/lists.h"

#include "gfx/gfx.h"
#include "logic/entry.h"
#include "logic/glue.h"
#include "logic/naming.h"
#include "logic/scale.h"
#include "logic/search.h"
#include "logic/strings.h"
#include "model/globals.h"
#include "model/notes.h"
#include "model/selection.h"

#include <algorithm>

namespace Logic {

using namespace Globals;

namespace {

void TransposeChord(int from, int to) {
    // Collected in a separate set, so a note already moved is not met again and moved twice.
    NoteSet moved;
    for (int m = 1; m <= 12; ++m)
        if (chordset.has(m)) moved.add(Notes::Transpose(m, to - from));
    chordset = moved;
}

void ShowChord() {
    NameChord(NameKind::FromRoot);
    NameChord(NameKind::OverBass);
    ShowChordOnFretboard();
    ShowChordOnKeyboard();
}

void RewriteTuningName(int s) {
    BlankTuningName(s);
    WriteTuningName(s);
}

} // namespace

int StepEntry(int current, int count, ListDirection direction) {
    if (count < 1) return 0;
    int d = 0;
    if (direction == ListDirection::Up && current > 1)
        d = -1;
    else if (direction == ListDirection::Down && current < count)
        d = 1;
    // The clamp brings a current of 0 to entry 1 in either direction, and one beyond the list to
    // its last entry.
    return std::clamp(current + d, 1, count);
}

void ApplyRoot(int c) {
    if (c < 1) return;
    if (mode == Mode::Chord) {
        // Kept because the distance to move is new root minus old root, and root is overwritten
        // next.
        const int old = root;
        root = c;
        TransposeChord(old, root);
        ShowChord();
    } else {
        root = c;
        ShowScale();
    }
}

void ApplyChord(int c) {
    if (c < 1) return;
    chordset.clear();
    // Intervals are read over the current root, which stays as it is.
    for (int k = 1; k <= 6; ++k) chordset.add(Notes::NoteOfInterval(chords[c].notes[k], root));
    ShowChord();
}

void ApplyScale(int c) {
    // Without a listed scale there is nothing to pick: the board stays as it is.
    if (c < 1) return;
    userscale = false;
    ShowScale();
}

void ApplyTuning(int c) {
    if (c < 1) return;
    const chordrecord& t = tunings[c];
    if (mode == Mode::Chord) {
        for (int s = 1; s <= kStrings; ++s) {
            HideString(s);
            // The table lists strings the other way round: string 6 takes notes[1], string 1 takes
            // notes[6].
            tuning[s] = t.notes[7 - s];
            RewriteTuningName(s);
        }
        // The same chord, searched again on the new strings.
        ShowChordOnFretboard();
    } else {
        for (int s = 1; s <= kStrings; ++s) {
            tuning[s] = t.notes[7 - s];
            RewriteTuningName(s);
        }
        ShowScale();
    }
}

void ToggleMode() {
    const Mode next = mode == Mode::Chord ? Mode::Scale : Mode::Chord;
    scaleitem = 0;
    // The lists get the coming mode as an argument, since mode itself changes only further down.
    Glue().ResetLists(next);
    // Set before the loop, which writes the tuning names anew.
    tuning = kStandardTuning;
    for (int s = 1; s <= kStrings; ++s) {
        BlankOpenStringName(s);
        RewriteTuningName(s);
    }
    mode = next;
    if (mode == Mode::Scale) {
        Gfx::WriteChordBox("");
        Gfx::WriteInversionBox("");
        root = 1;
        userscale = false;
        ShowScale();
    } else {
        fret = kDefaultFingering;
        chordset.clear();
        chordready = false;
        root = 1;
        // Wipes every position, because fret now holds the default fingering and does not tell
        // which dots scale mode left.
        for (int f = 1; f <= kFrets; ++f)
            for (int s = 1; s <= kStrings; ++s) Gfx::EraseDot(f, s);
        Gfx::WriteScaleBox("");
        // Fills the emptied chordset from the default fingering and names it; the keyboard and
        // fretboard pictures need that chord.
        ChordFromFrets();
        ShowChordOnKeyboard();
        ShowChordOnFretboard();
    }
}

} // namespace Logic
