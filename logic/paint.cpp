// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/paint.h"

#include "gfx/board.h"
#include "gfx/gfx.h"
#include "logic/naming.h"
#include "logic/scale.h"
#include "logic/search.h"
#include "logic/strings.h"
#include "model/globals.h"

namespace Logic {
namespace {

using namespace Globals;

void PaintChordMode() {
    if (firstpaint) {
        // The default fingering only seeds the chord: the search replaces it
        // with the first fingering it finds.
        Gfx::WriteScaleBox("");
        ChordFromFrets();
        ShowChordOnKeyboard();
        ShowChordOnFretboard();
        firstpaint = false;
        return;
    }
    // The chord of the dots on the board; whether the chord may be browsed
    // stays as it was.
    ChordOfTheBoard();
    NameChord(NameKind::FromRoot);
    NameChord(NameKind::OverBass);
    Gfx::WriteScaleBox("");
    for (int s = 1; s <= kStrings; ++s) ShowString(s);
    for (int k = 1; k <= kKeys; ++k)
        if (keyon[k] == 1) Gfx::LightKey(k);
}

void PaintScaleMode() {
    Gfx::WriteChordBox("");
    Gfx::WriteInversionBox("");
    ShowScale();
}

} // namespace

void PaintMainWindow() {
    if (!Gfx::canvas) return;
    Gfx::DrawFretboard();
    Gfx::DrawKeyboard();
    for (int s = 1; s <= kStrings; ++s) WriteTuningName(s);
    for (const Board::Caption& c : Board::kCaptions) Gfx::WriteLabel(c.x, c.y, c.text);
    if (mode == Mode::Chord)
        PaintChordMode();
    else if (mode == Mode::Scale)
        PaintScaleMode();
}

void DispatchMouseDown(Button button, int x, int y) {
    const bool keyboard = Board::kKeyboardPress.Contains(x, y);
    const bool fretboard = Board::kFretboardPress.Contains(x, y);
    const bool nut = Board::kNutPress.Contains(x, y);
    const bool pegs = Board::kPegPress.Contains(x, y);
    if (mode == Mode::Chord) {
        if (keyboard)
            KeyboardClick(x, y, button);
        else if (fretboard)
            FretboardClick(x, y, button);
        else if (nut)
            NutClick(x, y, button);
        else if (pegs)
            PegClick(x, y, button);
    } else if (mode == Mode::Scale) {
        if (keyboard)
            KeyboardClick(x, y, button);
        else if (pegs)
            PegClick(x, y, button);
    }
}

} // namespace Logic
