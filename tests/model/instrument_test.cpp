// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/instrument.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Instruments::BuiltIns;
using Instruments::Instrument;
using Instruments::PitchText;
using Instruments::ReadPitch;

// An unknown name records a failure and yields the first built-in, so the calling test can go on
// without a null pointer. The result refers to the built-in itself and is not a copy.
const Instrument& BuiltIn(const std::string& name) {
    const auto* b = Instruments::FindBuiltIn(name);
    EXPECT_TRUE(b) << "no built-in " << name;
    return b ? b->instrument : BuiltIns().front().instrument;
}

TEST(Pitch, ReadsScientificPitch) {
    EXPECT_EQ(ReadPitch("C4"), 60);
    EXPECT_EQ(ReadPitch("A4"), 69);
    EXPECT_EQ(ReadPitch("g4"), 67);
    // The pitch is 12 * (octave + 1) plus the semitones above C, then the accidental: Bb2 is 36 +
    // 11 - 1 = 46.
    EXPECT_EQ(ReadPitch("Bb2"), 46);
    EXPECT_EQ(ReadPitch("C#3"), 49);
    EXPECT_EQ(ReadPitch("B0"), 23);
    // The octave belongs to the letter.
    EXPECT_EQ(ReadPitch("Cb4"), 59);
    // 48 + 11 + 1 = 60, the same pitch as C4 although the octave written is 3.
    EXPECT_EQ(ReadPitch("B#3"), 60);
    // Refused are a missing octave, an unknown letter or accidental, a second digit, a negative
    // octave and text in the wrong order.
    for (const char* bad : {"", "C", "H4", "C44", "Cx4", "4C", "C-1", "Bb"})
        EXPECT_FALSE(ReadPitch(bad)) << bad;
}

TEST(Pitch, WritesWhatItReads) {
    // The range runs from C0 (12) to B8 (119).
    for (int p = 12; p < 120; ++p) EXPECT_EQ(ReadPitch(PitchText(p)), p) << p;
    EXPECT_EQ(PitchText(67), "G4");
    EXPECT_EQ(PitchText(49), "C#3");
}

TEST(Pitch, NearestOctaveKeepsTheStringsRegister) {
    // Notes count from C = 1, so 3 is D. Its pitches nearest to 40 are 38 and 50, at distances 2
    // and 10, and 38 wins.
    EXPECT_EQ(Instruments::NearestPitch(3, 40), 38); // drop D: D2 under E2
    EXPECT_EQ(Instruments::NearestPitch(6, 40), 41); // F2 over E2
    EXPECT_EQ(Instruments::NearestPitch(5, 40), 40);
}

TEST(BuiltIns, HoldTheirUsualTunings) {
    struct Case {
        const char* name;
        const char* tuning;
        int strings;
    };
    const Case cases[] = {
        {"guitar", "E2 A2 D3 G3 B3 E4", 6}, {"7-string-guitar", "B1 E2 A2 D3 G3 B3 E4", 7},
        {"ukulele", "G4 C4 E4 A4", 4},      {"baritone-ukulele", "D3 G3 B3 E4", 4},
        {"mandolin", "G3 D4 A4 E5", 4},     {"banjo", "G4 D3 G3 B3 D4", 5},
        {"bass", "E1 A1 D2 G2", 4},         {"5-string-bass", "B0 E1 A1 D2 G2", 5},
    };
    for (const Case& c : cases) {
        const Instrument& i = BuiltIn(c.name);
        EXPECT_EQ(Instruments::TuningText(i), c.tuning) << c.name;
        EXPECT_EQ(i.strings, c.strings) << c.name;
        // A loose lower bound that catches a scale length left at zero.
        EXPECT_GT(i.scalemm, 300) << c.name;
    }
    // BuiltIn above falls back to the first entry, so the guitar's place matters.
    EXPECT_EQ(BuiltIns().front().name, "guitar");
    EXPECT_TRUE(BuiltIn("guitar").IsSixStringGuitar());
    EXPECT_FALSE(BuiltIn("7-string-guitar").IsSixStringGuitar());
    EXPECT_FALSE(BuiltIn("ukulele").IsSixStringGuitar());
}

TEST(BuiltIns, UkuleleIsReentrant) {
    const Instrument& uke = BuiltIn("ukulele");
    // String 4, the G, sounds above string 3, the C.
    EXPECT_GT(uke.PitchAt(4, 0), uke.PitchAt(3, 0));
    EXPECT_EQ(uke.NoteAt(1, 3), 1); // A string, fret 3: C
    // Open A4 is 69, and three frets make 72; 72 % 12 + 1 gives note 1.
    EXPECT_EQ(uke.PitchAt(1, 3), 72);
}

TEST(BuiltIns, BanjoFifthStringStartsAtFretFive) {
    const Instrument& banjo = BuiltIn("banjo");
    EXPECT_TRUE(banjo.HasFret(5, 0));
    // The string starts at fret 5, so its open note is fret 0 and the next fret that exists is 6.
    for (int f = 1; f <= 5; ++f) EXPECT_FALSE(banjo.HasFret(5, f)) << f;
    EXPECT_TRUE(banjo.HasFret(5, 7));
    EXPECT_TRUE(banjo.HasFret(4, 3));
    EXPECT_EQ(banjo.PitchAt(5, 0), 67);
    EXPECT_EQ(banjo.PitchAt(5, 7),
              69); // fret 7 sounds A4, as fret 7 of the D string an octave down
    // Frets on the short string count from 5: 67 + (7 - 5) = 69. The D string gives 50 + 7 = 57,
    // an octave lower, so both are note 10.
    EXPECT_EQ(banjo.NoteAt(5, 7), banjo.NoteAt(4, 7));
    EXPECT_FALSE(banjo.HasFret(1, banjo.frets + 1));
}

TEST(BuiltIns, RetunedKeepsTheRest) {
    const Instrument& uke = BuiltIn("ukulele");
    // Pitches go from the highest-numbered string to string 1, as in TuningText.
    const auto lowg = Instruments::Retuned(uke, {55, 60, 64, 69});
    ASSERT_TRUE(lowg);
    EXPECT_EQ(Instruments::TuningText(*lowg), "G3 C4 E4 A4");
    EXPECT_EQ(lowg->scalemm, uke.scalemm);
    // Three pitches for four strings give no instrument.
    EXPECT_FALSE(Instruments::Retuned(uke, {55, 60, 64}));
}

} // namespace
