// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/globals.h"
#include "model/notes.h"
#include "tests/common/model_fixture.h"

using namespace Globals;

// Checks the model's global defaults and the note arithmetic. Notes run from 1 (C) to 12 (B), so
// results wrap around within that range, and 0 stands for a silent string.
class DefaultsTest : public ModelTest {};

TEST_F(DefaultsTest, DefaultFingeringSoundsCMajorOverC) {
    // Indexed by string number, so element 0 is only a filler.
    int expected[] = {0, 5, 1, 8, 5, 1, 0}; // E C G E C, string 6 silent
    NoteSet set;
    int last = 0;
    for (int s = 1; s <= 6; ++s) {
        EXPECT_EQ(SoundingNote(s), expected[s]) << "string " << s;
        // The loop ends at string 6, so last keeps the lowest string that sounds: string 5, a C.
        if (fret[s] >= 0) set.add(SoundingNote(s)), last = SoundingNote(s);
    }
    NoteSet cmajor;
    for (int n : {1, 5, 8}) cmajor.add(n);
    EXPECT_EQ(set, cmajor);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(root, 1);
    EXPECT_EQ(mode, Mode::Chord);
    EXPECT_TRUE(firstpaint);
}

TEST(NoteArithmetic, WrapsIntoOneToTwelve) {
    // String 2 tuned to B: fret 1 and 13 give C, fret 24 gives B.
    EXPECT_EQ(Notes::NoteAtFret(12, 1), 1);
    EXPECT_EQ(Notes::NoteAtFret(12, 13), 1);
    EXPECT_EQ(Notes::NoteAtFret(12, 24), 12);
    EXPECT_EQ(Notes::NoteOfKey(13), 1);
    EXPECT_EQ(Notes::NoteOfKey(37), 1);
    EXPECT_EQ(Notes::NoteOfKey(41), 5);
    // A chord record 1, 5, 8 over A gives A, C#, E.
    EXPECT_EQ(Notes::NoteOfInterval(1, 10), 10);
    EXPECT_EQ(Notes::NoteOfInterval(5, 10), 2);
    EXPECT_EQ(Notes::NoteOfInterval(8, 10), 5);
    EXPECT_EQ(Notes::IntervalOf(1, 10), 4);
    EXPECT_EQ(Notes::Transpose(1, -4), 9);
    EXPECT_EQ(Notes::Transpose(12, 3), 3);
}

// The record lists string 6 first: its element 1 (5, E) goes to tuning[6] and its element 5 (12,
// B) to tuning[2].
TEST(NoteArithmetic, ApplyingATuningRecordReversesItsOrder) {
    chordrecord t{"Standard", {0, 5, 10, 3, 8, 12, 5}};
    ApplyTuning(t);
    for (int s = 1; s <= 6; ++s) EXPECT_EQ(tuning[s], kStandardTuning[s]);
}
