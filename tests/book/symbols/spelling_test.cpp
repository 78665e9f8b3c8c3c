// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/symbols/spelling.h"
#include "book/symbols/symbol.h"

#include <gtest/gtest.h>

#include <string>

using Book::ReadKey;
using Book::SpellInKey;

namespace {

// The twelve pitches from C up as the key writes them.
std::string Chromatic(const char* key) {
    auto k = ReadKey(key);
    // The text matches none of the expected rows, so an unreadable key shows up as a failed
    // comparison instead of dereferencing an empty result.
    if (!k) return "no key";
    std::string out;
    for (int p = 1; p <= 12; ++p) out += (p > 1 ? " " : "") + SpellInKey(p, *k).Text();
    return out;
}

} // namespace

TEST(Spelling, EachKeySignatureWritesItsOwnNotes) {
    struct {
        const char* key;
        // Sharps count up from zero and flats down. Keys with the same signature can still write a
        // pitch differently: C has Ab where Am has G#, its leading note, and G#m writes Fx for G.
        int signature;
        const char* pitches; // C C# D D# E F F# G G# A A# B as the key writes them
    } cases[] = {
        {"C", 0, "C C# D Eb E F F# G Ab A Bb B"},
        {"Am", 0, "C C# D Eb E F F# G G# A Bb B"},
        {"G", 1, "C C# D D# E F F# G G# A A# B"},
        {"D", 2, "C C# D D# E F F# G G# A A# B"},
        {"E", 4, "C C# D D# E F F# G G# A A# B"},
        {"F#", 6, "C C# D D# E E# F# G G# A A# B"},
        {"C#", 7, "B# C# D D# E E# F# G G# A A# B"},
        {"C#m", 4, "B# C# D D# E F F# G G# A A# B"},
        {"G#m", 5, "C C# D D# E F F# Fx G# A A# B"},
        {"F", -1, "C Db D Eb E F Gb G Ab A Bb B"},
        {"Bb", -2, "C Db D Eb E F Gb G Ab A Bb B"},
        {"Ebm", -6, "C Db D Eb E F Gb G Ab A Bb Cb"},
        {"Gb", -6, "C Db D Eb E F Gb G Ab A Bb Cb"},
        {"Cb", -7, "C Db D Eb Fb F Gb G Ab A Bb Cb"},
        {"Dm", -1, "C C# D Eb E F Gb G Ab A Bb B"},
        {"A#m", 7, "B# C# D D# E E# F# G G# Gx A# B"},
        {"A minor", 0, "C C# D Eb E F F# G G# A Bb B"},
    };
    for (const auto& c : cases) {
        auto k = ReadKey(c.key);
        ASSERT_TRUE(k) << c.key;
        EXPECT_EQ(k->Signature(), c.signature) << c.key;
        EXPECT_EQ(Chromatic(c.key), c.pitches) << c.key;
    }
}

TEST(Spelling, ReadsKeysAsMusiciansWriteThem) {
    for (const char* good : {"F", "Bb", "E", "C#m", "Ebm", "A minor", "Db major", "Fmin", "Gmaj"})
        EXPECT_TRUE(ReadKey(good)) << good;
    // G#, D# and Fb are good note names, but as major keys they would need more than seven sharps
    // or flats. C#m above passes because it has four sharps. Lower case roots and chord symbols
    // such as Cm7 are refused too.
    for (const char* bad : {"", "H", "f", "Cm7", "C#minorr", "Bbbb", "Fbb", "G#", "Fb", "D#"})
        EXPECT_FALSE(ReadKey(bad)) << bad;
}

TEST(Spelling, DegreesTakeTheirLetterFromTheRoot) {
    struct {
        const char* root;
        // The number picks the letter and the semitones then pick the accidental. From C the 7th
        // letter is B, 11 semitones up, so 9 semitones make it Bbb. Numbers above 7 go past the
        // octave: the 9th of B is a C at 13, and 15 makes it Cx.
        int number, semitones;
        const char* name;
    } cases[] = {
        {"Bb", 3, 3, "Db"}, {"C", 7, 9, "Bbb"}, {"F#", 3, 4, "A#"},  {"E#", 3, 4, "Gx"},
        {"Db", 5, 7, "Ab"}, {"B", 9, 15, "Cx"}, {"Gb", 7, 10, "Fb"}, {"C", 11, 18, "F#"},
        {"A", 13, 20, "F"}, {"Eb", 6, 9, "C"},
    };
    for (const auto& c : cases) {
        auto root = Book::ReadNoteName(c.root);
        ASSERT_TRUE(root) << c.root;
        EXPECT_EQ(Book::SpellDegree(*root, c.number, c.semitones).Text(), c.name)
            << c.root << " degree " << c.number;
    }
}

TEST(Spelling, RootsFollowTheKeyThenTheSideThenTheWriter) {
    // One Spelling is changed step by step, so the order of the steps matters: each later setting
    // has to win over those still in force from before.
    Book::Spelling s;
    EXPECT_EQ(Book::SpellRoot(2, false, s).Text(), "Db"); // the smaller signature
    EXPECT_EQ(Book::SpellRoot(2, true, s).Text(), "C#");  // C#m, not Dbm
    EXPECT_EQ(Book::SpellRoot(4, true, s).Text(), "Eb");  // Ebm, six flats against six sharps
    // Both A# and Bb name pitch 11. With neither a side nor a key set, the remembered name
    // decides.
    s.Remember(*Book::ReadNoteName("A#"));
    EXPECT_EQ(Book::SpellRoot(11, false, s).Text(), "A#"); // the user's own
    // A# is still remembered here, so the Bb that follows shows that a side outranks it.
    s.side = Book::Spelling::Side::Flats;
    EXPECT_EQ(Book::SpellRoot(11, false, s).Text(), "Bb");
    EXPECT_EQ(Book::SpellRoot(2, true, s).Text(), "Db");
    s.side = Book::Spelling::Side::Sharps;
    EXPECT_EQ(Book::SpellRoot(4, false, s).Text(), "D#");
    // The sharp side and the remembered A# both still ask for A#, and the key of F overrides the
    // two of them.
    s.key = ReadKey("F");
    EXPECT_EQ(Book::SpellRoot(11, false, s).Text(), "Bb"); // the key wins
}

TEST(Spelling, SymbolsRespellForAKeyOrASide) {
    // A side or a key also names the chord's notes, which can then leave the letters counted from
    // the root: A#7 with sharps has D as its third, not Cx, and Cdim7 with flats ends in A, not
    // Bbb.
    struct {
        const char* symbol;
        const char* key; // or "flats", "sharps"
        const char* text;
        const char* notes;
    } cases[] = {
        {"A#7", "F", "Bb7", "Bb D F Ab"},         {"Bb7", "sharps", "A#7", "A# D F G#"},
        {"Cdim7", "flats", "Cdim7", "C Eb Gb A"}, {"D#m/F#", "Eb", "Ebm/Gb", "Gb Eb Bb"},
        {"C#dim7", "D", "C#dim7", "C# E G Bb"},   {"Gbmaj7", "flats", "Gbmaj7", "Gb Bb Db F"},
        {"D/C", "Bb", "D/C", "C D F# A"},         {"Am/G#", "C", "Am/Ab", "Ab A C E"},
        {"Am/G#", "Am", "Am/G#", "G# A C E"}, // the leading note of A minor
    };
    for (const auto& c : cases) {
        Book::Spelling s;
        // The two words are checked first and set a side; other entries are read as a key. The
        // side and the key stay unset unless chosen here.
        if (std::string(c.key) == "flats")
            s.side = Book::Spelling::Side::Flats;
        else if (std::string(c.key) == "sharps")
            s.side = Book::Spelling::Side::Sharps;
        else
            s.key = ReadKey(c.key);
        auto r = Book::ReadChordSymbol(c.symbol);
        ASSERT_TRUE(r.symbol) << c.symbol;
        EXPECT_EQ(Book::SymbolText(*r.symbol, s), c.text) << c.symbol << " in " << c.key;
        std::string notes;
        // The bass comes first and is not repeated further on, so D#m/F# in Eb gives "Gb Eb Bb".
        for (const auto& n : Book::SpellSymbolNotes(*r.symbol, s))
            notes += (notes.empty() ? "" : " ") + n.Text();
        EXPECT_EQ(notes, c.notes) << c.symbol << " in " << c.key;
    }
}
