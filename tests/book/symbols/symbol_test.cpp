// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/symbols/symbol.h"
#include "logic/chordqualities.h"
#include "model/notes.h"
#include "tests/common/case_name.h"

#include <gtest/gtest.h>

#include <string>

using Book::ReadChordSymbol;

namespace {

// The notes of a symbol as one text: the bass first, then up from the root.
std::string NotesOf(const std::string& symbol, const Book::Spelling& spelling = {}) {
    // An unreadable symbol gives its error as the text, so a failed comparison shows the reader's
    // reason. The default spelling sets no key and no side.
    auto r = ReadChordSymbol(symbol);
    if (!r.symbol) return "error: " + r.error;
    std::string out;
    for (const auto& n : Book::SpellSymbolNotes(*r.symbol, spelling))
        out += (out.empty() ? "" : " ") + n.Text();
    return out;
}

struct SymbolCase {
    const char* symbol;
    // The expected notes in playing order: a bass that belongs to the chord moves to the front, so
    // C/E is "E C G" and not "C E G".
    const char* notes;
};

// GoogleTest calls this to print a case, so a failure names the symbol and not the two pointers.
void PrintTo(const SymbolCase& c, std::ostream* os) {
    *os << c.symbol;
}

// Holds no state of its own. The suites below share its one test and differ just in their cases.
class SymbolNotes : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(SymbolNotes, SpellTheChordFromItsRoot) {
    EXPECT_EQ(NotesOf(GetParam().symbol), GetParam().notes) << GetParam().symbol;
}

// Several spellings of one chord must give the same notes. The accidental follows the degree: the
// raised fifth of Caug is G#, the lowered one of Cdim is Gb. Leaving out the third makes Cno3 the
// same two notes as C5.
INSTANTIATE_TEST_SUITE_P(
    Triads, SymbolNotes,
    ::testing::Values(SymbolCase{"C", "C E G"}, SymbolCase{"Cmaj", "C E G"},
                      SymbolCase{"CM", "C E G"}, SymbolCase{"Cm", "C Eb G"},
                      SymbolCase{"Cmin", "C Eb G"}, SymbolCase{"C-", "C Eb G"},
                      SymbolCase{"Cdim", "C Eb Gb"}, SymbolCase{"C\u00B0", "C Eb Gb"},
                      SymbolCase{"Co", "C Eb Gb"}, SymbolCase{"Cmb5", "C Eb Gb"},
                      SymbolCase{"Caug", "C E G#"}, SymbolCase{"C+", "C E G#"},
                      SymbolCase{"Csus", "C F G"}, SymbolCase{"Csus4", "C F G"},
                      SymbolCase{"Csus2", "C D G"}, SymbolCase{"C5", "C G"},
                      SymbolCase{"C(b5)", "C E Gb"}, SymbolCase{"Cno3", "C G"}),
    Tests::PrintedName());

INSTANTIATE_TEST_SUITE_P(
    SixthsAndSevenths, SymbolNotes,
    ::testing::Values(SymbolCase{"C6", "C E G A"}, SymbolCase{"Cm6", "C Eb G A"},
                      SymbolCase{"C6/9", "C E G A D"}, SymbolCase{"C69", "C E G A D"},
                      SymbolCase{"Cm6/9", "C Eb G A D"}, SymbolCase{"C7", "C E G Bb"},
                      SymbolCase{"Cmaj7", "C E G B"}, SymbolCase{"CM7", "C E G B"},
                      SymbolCase{"C\u03947", "C E G B"}, SymbolCase{"C\u0394", "C E G B"},
                      SymbolCase{"Cma7", "C E G B"}, SymbolCase{"Cm7", "C Eb G Bb"},
                      SymbolCase{"C-7", "C Eb G Bb"}, SymbolCase{"CmM7", "C Eb G B"},
                      SymbolCase{"Cm(maj7)", "C Eb G B"}, SymbolCase{"Cmmaj7", "C Eb G B"},
                      SymbolCase{"Cdim7", "C Eb Gb Bbb"}, SymbolCase{"C\u00B07", "C Eb Gb Bbb"},
                      SymbolCase{"C\u00BA", "C Eb Gb Bbb"}, SymbolCase{"Cm7b5", "C Eb Gb Bb"},
                      SymbolCase{"C\u00F8", "C Eb Gb Bb"}, SymbolCase{"C\u00F87", "C Eb Gb Bb"},
                      SymbolCase{"C7sus4", "C F G Bb"}, SymbolCase{"Caug7", "C E G# Bb"},
                      SymbolCase{"Cmaj7#5", "C E G# B"}, SymbolCase{"C7no5", "C E Bb"},
                      SymbolCase{"C7omit5", "C E Bb"}),
    Tests::PrintedName());

// The notes follow the number they were written with, so add2 puts D before E and add9 puts it
// after G. An 11 brings the 9th along, while a 13 brings the 9th but not the 11th. A b13 stands
// beside the fifth, where a #5 replaces it.
INSTANTIATE_TEST_SUITE_P(
    ExtendedAndAltered, SymbolNotes,
    ::testing::Values(SymbolCase{"C9", "C E G Bb D"}, SymbolCase{"Cm9", "C Eb G Bb D"},
                      SymbolCase{"Cmaj9", "C E G B D"}, SymbolCase{"CmM9", "C Eb G B D"},
                      SymbolCase{"Cm(maj9)", "C Eb G B D"}, SymbolCase{"C11", "C E G Bb D F"},
                      SymbolCase{"Cm11", "C Eb G Bb D F"}, SymbolCase{"Cmaj11", "C E G B D F"},
                      SymbolCase{"CmM11", "C Eb G B D F"}, SymbolCase{"C13", "C E G Bb D A"},
                      SymbolCase{"Cm13", "C Eb G Bb D A"}, SymbolCase{"Cmaj13", "C E G B D A"},
                      SymbolCase{"CmM13", "C Eb G B D A"}, SymbolCase{"C9sus4", "C F G Bb D"},
                      SymbolCase{"Cadd9", "C E G D"}, SymbolCase{"Cadd2", "C D E G"},
                      SymbolCase{"Cadd4", "C E F G"}, SymbolCase{"Cadd11", "C E G F"},
                      SymbolCase{"Am(add9)", "A C E B"}, SymbolCase{"Cmadd9", "C Eb G D"},
                      SymbolCase{"Csus4add9", "C F G D"}, SymbolCase{"C7b9", "C E G Bb Db"},
                      SymbolCase{"C7#9", "C E G Bb D#"}, SymbolCase{"C7#11", "C E G Bb F#"},
                      SymbolCase{"C7b13", "C E G Bb Ab"}, SymbolCase{"C7b5", "C E Gb Bb"},
                      SymbolCase{"C7#5#9", "C E G# Bb D#"},
                      SymbolCase{"C7(b9,#11)", "C E G Bb Db F#"},
                      SymbolCase{"C7(b9)(#11)", "C E G Bb Db F#"},
                      SymbolCase{"C7b9#9", "C E G Bb Db D#"}, SymbolCase{"C13b9", "C E G Bb Db A"},
                      SymbolCase{"C9#11", "C E G Bb D F#"}, SymbolCase{"C9#5", "C E G# Bb D"},
                      SymbolCase{"C7alt", "C E Gb G# Bb Db D#"}),
    Tests::PrintedName());

// A bass from outside the chord is put in front of all its notes, as in D/C. In C6/9/E the first
// slash belongs to the quality and the second starts the bass. Roots such as E# and Fx keep their
// letters, which leads to double sharps like Gx, and blanks around a symbol are ignored.
INSTANTIATE_TEST_SUITE_P(
    RootsAndBasses, SymbolNotes,
    ::testing::Values(SymbolCase{"Bb7", "Bb D F Ab"}, SymbolCase{"F#7", "F# A# C# E"},
                      SymbolCase{"F#m7b5", "F# A C E"}, SymbolCase{"Ebm", "Eb Gb Bb"},
                      SymbolCase{"Bb7sus4", "Bb Eb F Ab"}, SymbolCase{"Cb", "Cb Eb Gb"},
                      SymbolCase{"E#", "E# Gx B#"}, SymbolCase{"Fx", "Fx Ax Cx"},
                      SymbolCase{"Bbb", "Bbb Db Fb"}, SymbolCase{"C/E", "E C G"},
                      SymbolCase{"C/G", "G C E"}, SymbolCase{"Am7/G", "G A C E"},
                      SymbolCase{"Cmaj7/G", "G C E B"}, SymbolCase{"D/C", "C D F# A"},
                      SymbolCase{"C6/9/E", "E C G A D"}, SymbolCase{"Bb/Ab", "Ab Bb D F"},
                      SymbolCase{"Db/F", "F Db Ab"}, SymbolCase{"  G7  ", "G B D F"}),
    Tests::PrintedName());

// The error is the whole message, compared word for word, so a change to the reader's wording
// shows up here.
struct ErrorCase {
    const char* symbol;
    const char* error;
};

// Prints the symbol alone. For the case with an empty symbol that is an empty text.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.symbol;
}

// The names the chord books print, each read as the notes the book's own
// shape for it sounds (the shape in the comment, string 6 first).
INSTANTIATE_TEST_SUITE_P(
    BookNames, SymbolNotes,
    ::testing::Values(SymbolCase{"C4", "C F G"},               // x x 3 0 1 3
                      SymbolCase{"D2", "D E A"},               // sus2, as lead sheets write it
                      SymbolCase{"B7+", "B D# Fx A"},          // x 2 1 2 0 3
                      SymbolCase{"B7+5", "B D# Fx A"},         // x 2 1 2 0 3
                      SymbolCase{"F#m7-5", "F# A C E"},        // the half-diminished seventh
                      SymbolCase{"A7(9+)", "A C# E G B"},      // x 2 2 2 2 3
                      SymbolCase{"E7(5b)", "E G# Bb D"},       // x 1 0 1 3 0
                      SymbolCase{"Dm#7", "D F A C#"},          // x x 0 2 2 1
                      SymbolCase{"Dm(#7)", "D F A C#"},        // x x 0 2 2 1
                      SymbolCase{"Am(7#)", "A C E G#"},        // x 0 2 2 1 4
                      SymbolCase{"Emsus4", "E G A B"},         // 0 0 2 0 0 0
                      SymbolCase{"Em(sus4)", "E G A B"},       // 0 0 2 0 0 0
                      SymbolCase{"Csus9", "C D G"},            // x x 10 7 8 10
                      SymbolCase{"Bmsus9", "B C# F#"},         // x x 4 4 2 2
                      SymbolCase{"G#m9maj7", "G# B D# Fx A#"}, // x x 1 3 0 3
                      SymbolCase{"G#m9(maj7)", "G# B D# Fx A#"},
                      SymbolCase{"G9(11)", "G B D F A C"}, // 3 5 3 5 3 5
                      SymbolCase{"E7(11)", "E G# B D A"},  // 0 2 2 2 3 0
                      SymbolCase{"D9add6", "D F# A B E"},  // 10 12 12 11 0 0
                      SymbolCase{"D9(add6)", "D F# A B E"},
                      SymbolCase{"CaddD", "C E G D"}, // x 3 2 0 3 0
                      SymbolCase{"C(addD)", "C E G D"},
                      SymbolCase{"FaddG", "F A C G"},   // 1 x 3 2 1 3
                      SymbolCase{"Calt", "C E Gb"},     // a major triad, flat fifth
                      SymbolCase{"Am7sus4", "A D E G"}, // 0 0 0 0 3 0
                      SymbolCase{"F+7+11", "F A C# Eb B"}),
    Tests::PrintedName());

// Kept apart from SymbolNotes because its cases have another type, and a fixture takes one
// parameter type.
class SymbolErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SymbolErrors, NameThePartThatCannotBeRead) {
    auto r = ReadChordSymbol(GetParam().symbol);
    // A failed reading must leave the symbol empty and fill the error. Checking both catches a
    // reader that reports a problem but still hands out a half-read chord.
    EXPECT_FALSE(r.symbol) << GetParam().symbol;
    EXPECT_EQ(r.error, GetParam().error);
}

// The usual message quotes the part that failed and what was read before it, so Cmaj7#12 names
// '#12' after 'Cmaj7'. A double sharp is written x, so the second # of C## fails, and an addition
// may not come twice. The symbol of 50 characters is refused for its length and quoted by its
// first 16.
INSTANTIATE_TEST_SUITE_P(
    Unreadable, SymbolErrors,
    ::testing::Values(ErrorCase{"Cmaj7#12", "Cmaj7#12: cannot read '#12' after 'Cmaj7'"},
                      ErrorCase{"H7", "H7: a chord symbol starts with its root, a letter A to G"},
                      ErrorCase{"", "empty chord symbol"},
                      ErrorCase{"c", "c: a chord symbol starts with its root, a letter A to G"},
                      ErrorCase{"Cmm", "Cmm: cannot read 'm' after 'Cm'"},
                      ErrorCase{"C77", "C77: cannot read '7' after 'C7'"},
                      ErrorCase{"C/H", "C/H: cannot read 'H' after 'C/' (a bass note A to G)"},
                      ErrorCase{"C7(b9", "C7(b9: a '(' is not closed"},
                      ErrorCase{"C5b9", "C5b9: cannot read 'b9' after 'C5'"},
                      ErrorCase{"Cdim9", "Cdim9: cannot read '9' after 'Cdim'"},
                      ErrorCase{"Cb5b5", "Cb5b5: cannot read 'b5' after 'Cb5'"},
                      ErrorCase{"C3", "C3: cannot read '3' after 'C'"},
                      ErrorCase{"CaddH", "CaddH: cannot read 'addH' after 'C'"},
                      ErrorCase{"C##", "C##: cannot read '#' after 'C#'"},
                      ErrorCase{"Cadd9add9", "Cadd9add9: cannot read 'add9' after 'Cadd9'"},
                      ErrorCase{"C7(b9)(b9)(b9)(b9)(b9)(b9)(b9)(b9)(b9)(b9)(b9)(b9)",
                                "C7(b9)(b9)(b9)(b...: too long for a chord symbol"}),
    Tests::PrintedName());

} // namespace

TEST(ChordSymbol, KeepsTheSpellingAndTheBassItWasWrittenWith) {
    auto r = ReadChordSymbol("Bbmaj7/D");
    ASSERT_TRUE(r.symbol);
    EXPECT_EQ(r.symbol->root.Text(), "Bb");
    // Root() is the pitch from 1 for C to 12 for B, so Bb is 11 and would be 11 as A# too. The
    // spelling survives just in root.
    EXPECT_EQ(r.symbol->Root(), 11);
    EXPECT_EQ(r.symbol->quality, "maj7");
    EXPECT_EQ(r.symbol->bass, 3);
    // D is already the third of Bbmaj7, yet the slash is kept with its spelling, so the chord can
    // be written back as it came.
    EXPECT_EQ(r.symbol->slash->Text(), "D");
    // The pointer is checked with ASSERT because the next line reads through it.
    ASSERT_NE(r.symbol->known, nullptr);
    EXPECT_STREQ(r.symbol->known->symbol, "maj7");
}

TEST(ChordSymbol, ABassOutsideTheChordJoinsItsNotes) {
    auto r = ReadChordSymbol("D/C");
    ASSERT_TRUE(r.symbol);
    NoteSet want;
    // D, F# and A are 3, 7 and 10, and the bass C adds 1.
    for (int n : {1, 3, 7, 10}) want.add(n);
    EXPECT_EQ(r.symbol->notes, want);
    EXPECT_EQ(r.symbol->bass, 1);
}

TEST(ChordSymbol, LeavesOutTheFifthAndTheRootOnlyWhenAsked) {
    struct {
        const char* symbol;
        // Pitches that may be left out, first with the root required and then without. With C as
        // 1, the 8 is the fifth G, so C7 may lose its G, and its C too when a rootless shape is
        // asked for.
        std::vector<int> plain, rootless;
    } cases[] = {
        {"C7", {8}, {1, 8}},
        {"Cm7", {8}, {1, 8}},
        {"C7b5", {}, {1}},                // an altered fifth is the chord
        {"Csus4", {}, {1}},               // without its fifth it is no sus chord
        {"C5", {}, {}},                   // two notes stay two notes
        {"C11", {3, 5, 8}, {1, 3, 5, 8}}, // the 3rd clashes with the 11th
        {"C/G", {}, {1}},                 // the bass is played
    };
    for (const auto& c : cases) {
        auto r = ReadChordSymbol(c.symbol);
        ASSERT_TRUE(r.symbol) << c.symbol;
        // Built as note sets, so the order in which a case lists its pitches does not matter.
        NoteSet plain, rootless;
        for (int n : c.plain) plain.add(n);
        for (int n : c.rootless) rootless.add(n);
        EXPECT_EQ(r.symbol->MayOmit(false), plain) << c.symbol;
        EXPECT_EQ(r.symbol->MayOmit(true), rootless) << c.symbol;
    }
}

TEST(ChordSymbol, TransposesAndSpellsForTheKey) {
    struct {
        const char* symbol;
        // Semitones in either direction and of any size: -13 takes C down to B and 25 takes it up
        // to Db.
        int by;
        // The key decides between two names of one pitch: A7 up one semitone is Bb7 in Bb and A#7
        // in E. A slash bass is respelled and moved along, so C7/E up three becomes Eb7/G.
        const char* key; // empty: the smaller key signature
        const char* moved;
    } cases[] = {
        {"C", 2, "", "D"},      {"C", 1, "", "Db"},       {"Am", 1, "", "Bbm"},
        {"Am", 4, "", "C#m"},   {"C7/E", 3, "", "Eb7/G"}, {"G", 4, "E", "B"},
        {"G", -1, "E", "F#"},   {"C/Bb", 2, "", "D/C"},   {"Dm7b5", 10, "", "Cm7b5"},
        {"F#m", 1, "Eb", "Gm"}, {"A7", 1, "Bb", "Bb7"},   {"A7", 1, "E", "A#7"},
        {"C", -13, "", "B"},    {"C", 25, "F", "Db"},
    };
    for (const auto& c : cases) {
        auto r = ReadChordSymbol(c.symbol);
        ASSERT_TRUE(r.symbol) << c.symbol;
        Book::Spelling s;
        // An empty entry leaves the key unset, and the smaller signature then decides.
        if (*c.key) s.key = Book::ReadKey(c.key);
        auto t = Book::TransposeSymbol(*r.symbol, c.by, s);
        EXPECT_EQ(t.text, c.moved) << c.symbol << " by " << c.by << " in " << c.key;
        // Counts the root from 0, adds the move and folds it back. The remainder of a negative
        // number is negative in C++, hence the added 12: C by -13 gives -13 % 12 = -1, then 11,
        // and with the final 1 pitch 12, a B.
        EXPECT_EQ(t.Root(), ((r.symbol->Root() - 1 + c.by) % 12 + 12) % 12 + 1) << c.symbol;
    }
}

namespace {

// Every quality of the shared table, and those that start with an
// accidental, which a root could take for its own.
std::vector<std::string> QualitiesToMove() {
    std::vector<std::string> qualities;
    for (const auto& q : Logic::ChordQualities()) qualities.push_back(q.symbol);
    // Joined to a root these are ambiguous: B and "b5" make "Bb5", which can be read as Bb with a
    // 5. The round trip compares with the chord as it was read, not with the pieces it was joined
    // from, so such a text is still a fair case.
    for (const char* q : {"#5", "b5", "b9", "#9", "#11", "b13", "b5add9", "#5sus4", "b9sus4"})
        qualities.push_back(q);
    return qualities;
}

// Seven letters with five accidentals each, from double flat to double sharp, give 35 roots.
// Enharmonic names count separately, since the test is about how they are written.
std::vector<Book::NoteName> EveryRootSpelling() {
    std::vector<Book::NoteName> roots;
    for (int letter = 0; letter < 7; ++letter)
        for (int accidental = -2; accidental <= 2; ++accidental)
            roots.push_back({letter, accidental});
    return roots;
}

// The spellings a move may be written in: the smaller signature, one side
// forced, a key with flats, a key with sharps.
std::vector<std::pair<std::string, Book::Spelling>> Spellings() {
    Book::Spelling sharps, bbminor, csharp;
    sharps.side = Book::Spelling::Side::Sharps;
    bbminor.key = Book::ReadKey("Bbm");
    csharp.key = Book::ReadKey("C#");
    // The text goes into the failure message, to tell which spelling went wrong. The one called
    // "own" has no side and no key.
    return {{"own", {}}, {"sharps", sharps}, {"key Bbm", bbminor}, {"key C#", csharp}};
}

// Whether text reads as the chord of original moved by interval.
bool ReadsAsMoved(const std::string& text, const Book::ChordSymbol& original, int interval) {
    // Compares pitches and not names, because a move may respell the root and the bass. The
    // degrees count from the root, so they must stay equal, and a slash must neither appear nor
    // vanish. The symbol is tested first, since the other parts read through it. Wrap12 folds the
    // sum: root 11 moved by 3 is 14, which becomes 2.
    const auto back = Book::ReadChordSymbol(text);
    return back.symbol && back.symbol->Root() == Notes::Wrap12(original.Root() + interval) &&
           back.symbol->degrees == original.degrees &&
           back.symbol->bass == Notes::Wrap12(original.bass + interval) &&
           back.symbol->slash.has_value() == original.slash.has_value();
}

TEST(SymbolRoundTrip, AMovedOrRespeltChordReadsBackAsTheSameChordMoved) {
    // Counts all failures while the messages stop after 20. One mistake in the writer can break
    // thousands of combinations, and the check at the end still reports the full number.
    int failures = 0;
    auto check = [&](const std::string& text, const std::string& written,
                     const Book::ChordSymbol& original, int interval, const std::string& how) {
        if (ReadsAsMoved(text, original, interval)) return;
        // The counter is raised inside the condition, so it goes on counting after the messages
        // stop.
        if (++failures <= 20) ADD_FAILURE() << written << " " << how << " is written " << text;
    };
    // Every quality over every root; slash chords over the shorter qualities.
    for (const std::string& quality : QualitiesToMove())
        for (const Book::NoteName& root : EveryRootSpelling())
            for (const char* bass : {"", "/Bb"}) {
                // The size is that of the quality alone, so "m7" gets a slash chord and "maj7"
                // does not. This limits the number of combinations.
                if (*bass && quality.size() > 2) continue;
                const std::string written = root.Text() + quality + bass;
                const auto read = Book::ReadChordSymbol(written);
                if (!read.symbol) continue; // a quality this root cannot take
                // Each chord that can be read is written 48 times: in four spellings, each
                // respelled in place once and moved by 1 to 11 semitones.
                for (const auto& [name, spelling] : Spellings()) {
                    // Interval 0 tells the check that the pitches must not change, whatever names
                    // they get.
                    check(Book::SymbolText(*read.symbol, spelling), written, *read.symbol, 0,
                          "respelt in " + name);
                    for (int interval = 1; interval < 12; ++interval)
                        check(Book::TransposeSymbol(*read.symbol, interval, spelling).text, written,
                              *read.symbol, interval,
                              "moved " + std::to_string(interval) + " in " + name);
                }
            }
    // Fails the test for mistakes past the twentieth as well, which print nothing themselves.
    EXPECT_EQ(failures, 0);
}

TEST(SymbolRoundTrip, AnAlterationAfterANaturalRootStandsInParentheses) {
    // An interval of 0 with a key respells the chord where it stands, which can also turn an
    // accidental root into a natural one.
    struct Case {
        const char* symbol;
        int interval;
        const char* key; // empty: the smaller signature
        const char* written;
    };
    // Bb#5 up one semitone has the root B, and "B#5" would read as B# with a 5, so the alteration
    // is put in parentheses. In B7b9 the 7 already stands between root and accidental, so none are
    // needed. Of b9sus4 just the b9 is enclosed. Fbb5 is Fb with a flat fifth, hence E(b5).
    for (const Case& c : {Case{"Bb#5", 1, "", "B(#5)"}, Case{"Cb#5", 0, "C", "B(#5)"},
                          Case{"Fbb5", 0, "C", "E(b5)"}, Case{"Bb#5", 2, "", "C(#5)"},
                          Case{"A7b9", 2, "", "B7b9"}, Case{"Bbb9sus4", 1, "", "B(b9)sus4"},
                          // A note added by its letter moves with the root.
                          Case{"FaddBb", 4, "F#m", "AaddD"}, Case{"CaddD", 5, "", "FaddG"},
                          Case{"F#addB", 0, "Gb", "GbaddCb"}}) {
        Book::Spelling spelling;
        // The key is set just when the case names one. The cases without it follow the smaller
        // signature, which makes FaddG out of CaddD up five.
        if (*c.key) spelling.key = Book::ReadKey(c.key);
        const auto read = Book::ReadChordSymbol(c.symbol);
        ASSERT_TRUE(read.symbol) << c.symbol;
        EXPECT_EQ(Book::TransposeSymbol(*read.symbol, c.interval, spelling).text, c.written)
            << c.symbol;
    }
}

} // namespace
