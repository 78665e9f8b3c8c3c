// SPDX-License-Identifier: GPL-3.0-or-later
// What naming a chord leaves in the Chord and Inversion boxes.
#include "gfx/gfx.h"
#include "logic/naming.h"
#include "model/globals.h"
#include "tests/common/canvas_fixture.h"
#include "tests/common/notes.h"

#include <sstream>
#include <string>

namespace {

class NamingState : public CanvasTest {};

TEST_F(NamingState, NamesAreWrittenIntoTheirBoxes) {
    // The boxes must look exactly as if the names had been written there directly.
    Globals::chordset = NotesOf("C D# F# A");
    Globals::root = 1;
    Logic::NameChord(Logic::NameKind::FromRoot);
    Logic::NameChord(Logic::NameKind::OverBass);
    Canvas expected;
    Gfx::canvas = &expected;
    Gfx::WriteChordBox("C\xBA");
    Gfx::WriteInversionBox("D#dim/C");
    Gfx::canvas = canvas.get();
    EXPECT_TRUE(canvas->image() == expected.image());
    EXPECT_EQ(Globals::chordname, "C\xBA");
}

} // namespace
