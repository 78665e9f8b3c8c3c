// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/gfx.h"
#include "logic/naming.h"
#include "model/globals.h"
#include "tests/common/fixture.h"
#include "tests/common/notes.h"

#include <sstream>
#include <string>

namespace {

struct NamingCase {
    const char* notes;
    const char* root;
    const char* chord;     // Chord box
    const char* inversion; // Inversion box, the root read as the bass
};

std::ostream& operator<<(std::ostream& os, const NamingCase& c) {
    return os << "{" << c.notes << "} over " << c.root;
}

const NamingCase kCases[] = {
    {"C E G", "C", "C", "None"},
    {"C D# G", "C", "Cm", "None"},
    {"C E G#", "C", "Caug", "None"},
    {"C D# F#", "C", "Cdim", "None"},
    {"C D G", "C", "Csus2", "None"},
    {"C F G", "C", "Csus4", "None"},
    {"C E F#", "C", "Cb5", "None"},
    {"C E A#", "C", "C7-5", "None"},
    {"C G A#", "C", "C7-3", "None"},
    {"C F# A#", "C", "C7-3b5", "None"},
    {"C E", "C", "None", "None"},
    {"C C# A#", "C", "None", "None"},
    {"C E G", "E", "Em#5", "None"},
    {"C E G", "G", "G6-5sus4", "None"},
    {"C E G A", "C", "C6", "Em-5add11/C"},
    {"C D# G A", "C", "Cm6", "D#b5/C"},
    {"C E G G#", "C", "Cb6", "E-5add#9/C"},
    {"C D# F# A", "C", "C\xBA", "D#dim/C"},
    {"C E G A#", "C", "C7", "Edim/C"},
    {"C E G A#", "E", "Emb6b5", "Gm-5add11/E"},
    {"C D# G A#", "C", "Cm7", "D#/C"},
    {"C D# F# A#", "C", "Cm7b5", "D#m/C"},
    {"C E G B", "C", "Cmaj7", "Em/C"},
    {"C D# G B", "C", "Cmmaj7", "D#aug/C"},
    {"C E G# B", "C", "Cmaj7#5", "E/C"},
    {"C F G A#", "C", "C7sus4", "F-5sus4add9/C"},
    {"C D E G", "C", "Cadd9", "D-5sus4add9/C"},
    {"C C# E G", "C", "Caddb9", "C#dim/C"},
    {"C D D# G", "C", "Cmadd9", "D-5sus4addb9/C"},
    {"C D E G A", "C", "C6add9", "Dsus4add9/C"},
    {"C E G A# C#", "C", "C7b9", "C#\xBA/C"},
    {"C E G A# D#", "C", "C7#9", "D#addb9/C"},
    {"C E G A# D", "C", "C9", "D#5sus4add9/C"},
    {"C E G B D", "C", "Cmaj9", "D6-5sus4add9/C"},
    {"C E G A# D F", "C", "C11", "Dm#5add9add11/C"},
    {"C E G A# D A", "C", "C13", "Db6sus4add9/C"},
    {"C E G A# D F#", "C", "C9#11", "D#5add9add11/C"},
    {"C E G A# D G#", "C", "C9b13", "Db6b5sus4add9/C"},
    {"C E G A# D F A", "C", "C11", "Dmb6add9add11/C"},
    {"C E G A# D F# A", "C", "C13", "Db6add9add11/C"},
    {"C E G A# G#", "C", "C7addb13", "Eb5add#9/C"},
    {"C E G A# A", "C", "C7add13", "Emb5add11/C"},
    {"C E G A# C# G#", "C", "C7b9addb13", "C#m6add#11/C"},
    {"C C# D E G", "C", "None", "C#mb5addb9/C"},
    // Both sevenths: the minor one is a sharp thirteenth.
    {"C E G A# B", "C", "Cmaj7add#13", "Emadd#11/C"},
    // A fourth beside a major third is an eleventh, never sus4.
    {"C E F G", "C", "Cadd11", "Em-5addb9/C"},
    // Only the bare qualities are replaced.
    {"C E G# A#", "C", "C7#5", "Eb5/C"},
    // Transposed away from C, with a sharp root name.
    {"F# A# C#", "F#", "F#", "None"},
    {"A# D F G#", "A#", "A#7", "Ddim/A#"},
    // A set without its root is named only when one note is left unexplained.
    // Over a bass outside the set the count still drops by one.
    {"E G B", "C", "None", "None"},
    {"C# D E G", "C", "Cadd9", "C#mb5addb9/C"},
    // The next note up from the bass wraps round from B to C.
    {"B D# F# A", "B", "B7", "D#dim/B"},
};

class Naming : public StateTest, public ::testing::WithParamInterface<NamingCase> {};

TEST_P(Naming, ChordAndInversionBoxes) {
    const NamingCase& c = GetParam();
    Globals::chordset = NotesOf(c.notes);
    Globals::root = NoteNumber(c.root);
    EXPECT_EQ(Logic::ChordName(Globals::chordset, Globals::root, Logic::NameKind::FromRoot),
              c.chord);
    EXPECT_EQ(Logic::ChordName(Globals::chordset, Globals::root, Logic::NameKind::OverBass),
              c.inversion);
    Logic::NameChord(Logic::NameKind::FromRoot);
    Logic::NameChord(Logic::NameKind::OverBass);
    EXPECT_EQ(Globals::chordname, c.chord) << "kind 1 keeps its name, None included";
}

// Test names such as C_E_G_As_over_C.
std::string CaseName(const ::testing::TestParamInfo<NamingCase>& info) {
    std::string name = std::string(info.param.notes) + " over " + info.param.root;
    for (char& ch : name) {
        if (ch == ' ') ch = '_';
        if (ch == '#') ch = 's';
    }
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Table, Naming, ::testing::ValuesIn(kCases), CaseName);

class NamingState : public StateTest {};

TEST_F(NamingState, KindTwoLeavesChordnameAndInputsAlone) {
    Globals::chordset = NotesOf("C E G A#");
    Globals::root = 1;
    Globals::chordname = "kept";
    NoteSet before = Globals::chordset;
    Logic::NameChord(Logic::NameKind::OverBass);
    EXPECT_EQ(Globals::chordname, "kept");
    EXPECT_EQ(Globals::chordset, before);
    EXPECT_EQ(Globals::root, 1);
}

TEST_F(NamingState, EveryNoteSetAndRootGivesATextWithoutCrashing) {
    // Every note set, including the empty one, over every root, both kinds:
    // a name is either None or starts with a root name and is never empty.
    for (unsigned m = 0; m < 4096; ++m) {
        NoteSet set = NoteSet::FromMask(static_cast<std::uint16_t>(m << 1));
        for (int r = 1; r <= 12; ++r) {
            for (Logic::NameKind kind : {Logic::NameKind::FromRoot, Logic::NameKind::OverBass}) {
                std::string name = Logic::ChordName(set, r, kind);
                ASSERT_FALSE(name.empty());
                if (set.count() < 3 || (kind == Logic::NameKind::OverBass && set.count() < 4)) {
                    ASSERT_EQ(name, "None");
                }
                if (name != "None" && kind == Logic::NameKind::OverBass) {
                    ASSERT_EQ(name.substr(name.rfind('/') + 1), Globals::notename[r]);
                }
            }
        }
    }
}

} // namespace
