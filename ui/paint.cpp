// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/paint.h"

#include "gfx/gfx.h"
#include "logic/naming.h"
#include "logic/openstring.h"
#include "logic/scale.h"
#include "logic/search.h"
#include "model/globals.h"
#include "model/notes.h"

namespace {

using namespace Globals;

// Paints the main window from the state in Globals and routes mouse presses on it. PaintMainWindow
// draws the fretboard, keyboard, string names and captions first, then the part that belongs to
// the mode. In chord mode that part also rebuilds chordset and root from the fretted strings, so a
// repaint changes shared state. DispatchMouseDown picks the Logic click handler by the area under
// the pointer and the mode.
struct Label {
    int x, y;
    const char* text;
};

// The captions above the lists and the three name boxes.
constexpr Label kLabels[] = {
    {33, 358, "Root"},           {87, 358, "Basic Chords"}, {195, 358, "Basic Scales"},
    {304, 358, "Basic Tunings"}, {411, 358, "Chord"},       {411, 411, "Inversion"},
    {411, 464, "Scale"},
};

void PaintChordMode() {
    if (firstpaint) {
        // The default fingering only seeds the chord: the search replaces it
        // with the first fingering it finds.
        Gfx::WriteScaleBox("");
        Logic::ChordFromFrets();
        Logic::ShowChordOnKeyboard();
        Logic::ShowChordOnFretboard();
        // Cleared so that later paints show the fingering on the board instead of searching again.
        firstpaint = false;
        return;
    }
    // The chord of the dots on the board, over its lowest string; whether the
    // chord may be browsed stays as it was.
    chordset.clear();
    for (int s = 1; s <= kStrings; ++s) {
        if (fret[s] == -1) continue;
        const int n = Notes::NoteAtFret(tuning[s], fret[s]);
        chordset.add(n);
        // Overwritten at each sounding string, so the highest-numbered one wins: with string 6 at
        // -1 and string 5 fretted, root is the note of string 5. If all strings are -1, root keeps
        // its old value.
        root = n;
    }
    Logic::NameChord(1);
    Logic::NameChord(2);
    Gfx::WriteScaleBox("");
    for (int s = 1; s <= kStrings; ++s) {
        if (fret[s] > 0)
            Gfx::DrawDot(fret[s], s);
        else if (fret[s] == 0)
            Logic::WriteOpenStringName(s);
    }
    for (int k = 1; k <= kKeys; ++k)
        if (keyon[k] == 1) Gfx::LightKey(k);
}

void PaintScaleMode() {
    Gfx::WriteChordBox("");
    Gfx::WriteInversionBox("");
    Logic::ShowScale();
}

bool Within(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

} // namespace

void PaintMainWindow() {
    // Returning here also leaves firstpaint set, so the seeding waits for a paint that has a
    // canvas.
    if (!Gfx::canvas) return;
    Gfx::DrawFretboard();
    Gfx::DrawKeyboard();
    for (int s = 1; s <= kStrings; ++s)
        Gfx::WriteText(685, Logic::StringRow(s), notename[tuning[s]]);
    for (const Label& l : kLabels) Gfx::WriteLabel(l.x, l.y, l.text);
    if (mode == 1)
        PaintChordMode();
    else if (mode == 2)
        PaintScaleMode();
}

void DispatchMouseDown(Logic::Button button, int x, int y) {
    // Both ends of each range count, and the areas do not touch: x = 30 and x = 678 belong to
    // none, so a press there does nothing.
    const bool keyboard = Within(x, 31, 677) && Within(y, 201, 338);
    const bool fretboard = Within(x, 31, 677) && Within(y, 31, 168);
    const bool nut = Within(x, 1, 29) && Within(y, 31, 168);
    const bool pegs = Within(x, 679, 707) && Within(y, 31, 168);
    if (mode == 1) {
        if (keyboard)
            Logic::KeyboardClick(x, y, button);
        else if (fretboard)
            Logic::FretboardClick(x, y, button);
        else if (nut)
            Logic::NutClick(x, y, button);
        else if (pegs)
            Logic::PegClick(x, y, button);
    } else if (mode == 2) {
        // In scale mode a press on the fretboard or nut is ignored.
        if (keyboard)
            Logic::KeyboardClick(x, y, button);
        else if (pegs)
            Logic::PegClick(x, y, button);
    }
}
