// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/songs/songbook.h"

#include "book/fingering/ranking.h"
#include "book/songs/song_chords.h"
#include "book/symbols/symbol.h"
#include "model/notes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Book::MakeSongbook;
using Book::SongbookSettings;

// Lists the chord names of the "{define: " directives in text order, each followed by a blank, so
// an expected value ends in a blank too, as in "G C D Em ". A directive for another instrument,
// such as "{define-ukulele: ", does not match the prefix.
std::string Defines(const std::string& text) {
    std::string out;
    std::size_t at = 0;
    while ((at = text.find("{define: ", at)) != std::string::npos) {
        const std::size_t end = text.find('}', at);
        // The prefix is nine characters long, so the name starts at at + 9 and runs to the next
        // blank. For "{define: C base-fret 1" at 0 the blank is at 10, and 10 - 0 - 9 takes the
        // one character "C".
        out += text.substr(at + 9, text.find(' ', at + 9) - at - 9) + " ";
        // Goes on from the closing brace. If there is none, at becomes npos, the next find fails
        // and the loop ends.
        at = end;
    }
    return out;
}

// text without its define lines.
std::string Body(const std::string& text) {
    // Copies the text line by line and leaves out a line that begins with the directive. One in
    // the middle of a line would stay.
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        // The end lies one past the newline, so a kept line keeps its own line ending. A last line
        // without a newline ends with the text.
        end = end == std::string::npos ? text.size() : end + 1;
        if (text.compare(at, 9, "{define: ") != 0) out += text.substr(at, end - at);
        at = end;
    }
    return out;
}

// G and C come up twice but are defined once. The grid cell D~C holds two chords, so D is the
// third new name and Em, from the next bar, the fourth.
TEST(Songbook, DefinesEachChordOnceInTheOrderOfFirstUse) {
    const auto r = MakeSongbook("{title: A}\n[G]a [C]b [G]c\n{sog}\n| D~C . | Em |\n{eog}\n", {});
    EXPECT_EQ(Defines(r.text), "G C D Em ");
    ASSERT_EQ(r.chords.size(), 4u);
    EXPECT_EQ(r.chords[2].name, "D");
    EXPECT_TRUE(r.problems.empty());
}

TEST(Songbook, EachSongOfAFileIsDefinedOnItsOwn) {
    const auto r = MakeSongbook("{t: One}\n{define: C frets x 3 2 0 1 0}\n[C]a [G]b\n"
                                "{new_song}\n{t: Two}\n[C]c\n",
                                {});
    // The first song's own C and its G, then the second song's C.
    EXPECT_EQ(Body(r.text), "{t: One}\n[C]a [G]b\n{new_song}\n{t: Two}\n[C]c\n");
    // Definitions start afresh at {new_song}: C is written again for the second song although the
    // first one defined it.
    EXPECT_EQ(Defines(r.text), "C G C ");
    // The first song's own line reads "{define: C frets", so searching for "{define: C base" finds
    // a generated one. It has to lie between the second title and that song's first chord.
    EXPECT_LT(r.text.find("{define: C base"), r.text.find("[C]c"));
    EXPECT_GT(r.text.find("{define: C base"), r.text.find("{t: Two}"));
}

TEST(Songbook, TheSongsOwnDefineWinsAndIsKept) {
    // The song's Am line stays where it is and gets no second definition. The missing C is added
    // after it, ahead of the first line with chords.
    const std::string song = "{title: A}\n{define: Am base-fret 5 frets 1 3 3 1 1 1}\n[Am]a [C]b\n";
    const auto r = MakeSongbook(song, {});
    EXPECT_EQ(r.text,
              "{title: A}\n{define: Am base-fret 5 frets 1 3 3 1 1 1}\n"
              "{define: C base-fret 1 frets x 3 2 0 1 0 fingers x 3 2 0 1 0}\n[Am]a [C]b\n");
    ASSERT_EQ(r.chords.size(), 2u);
    EXPECT_TRUE(r.chords[0].definedbysong);
    // Index 0 belongs to no string and index 1 is string 1, while the directive starts at string
    // 6. With base-fret 5 a written 1 is fret 5 and a 3 is fret 7, so 1 3 3 1 1 1 reads backwards
    // as 5 5 5 7 7 5.
    EXPECT_EQ(r.chords[0].frets, (Logic::Fingering{0, 5, 5, 5, 7, 7, 5}));
    // A define for another instrument is not the guitar's.
    EXPECT_EQ(Defines(MakeSongbook("{define-ukulele: C frets 0 0 0 3}\n[C]x\n", {}).text), "C ");
}

TEST(Songbook, AChordDirectiveWithFretsIsTheSongsOwnDefinition) {
    const auto r =
        MakeSongbook("{chord: Bm base-fret 2 frets x 1 3 3 2 1}\n{chord: G}\n[Bm]a [G]b\n", {});
    // Bm is the song's; the bare {chord: G} only shows a G defined elsewhere.
    EXPECT_EQ(Defines(r.text), "G ");
    // Both chords are listed, whoever defined them, and definedbysong tells them apart. Defines
    // sees just G, because Bm stands in a chord directive.
    ASSERT_EQ(r.chords.size(), 2u);
    EXPECT_TRUE(r.chords[0].definedbysong);
    EXPECT_FALSE(r.chords[1].definedbysong);
}

// The chords of a song are the shapes played: a capo changes where they
// sound, never the shapes.
TEST(Songbook, TheChordsAreTheShapesPlayedAboveTheCapo) {
    const std::string plain = "{title: A}\n\n[C]x\n";
    const std::string shape = "{define: C base-fret 1 frets x 3 2 0 1 0 fingers x 3 2 0 1 0}\n";
    // A capo takes two fields: the number, and capogiven to say that the caller chose one. Without
    // the flag the song's own capo line stays as it is.
    SongbookSettings capo3;
    capo3.capo = 3;
    capo3.capogiven = true;
    // The new capo line goes below the title and the definition below that, both above the blank
    // line that followed the title.
    EXPECT_EQ(MakeSongbook(plain, capo3).text, "{title: A}\n{capo: 3}\n" + shape + "\n[C]x\n");
    // A capo line that is already there is replaced in its place, so the song does not end up with
    // two. The same goes for the bare {capo} below.
    EXPECT_EQ(MakeSongbook("{title: A}\n{capo: 1}\n[C]x\n", capo3).text,
              "{title: A}\n{capo: 3}\n" + shape + "[C]x\n");
    EXPECT_EQ(MakeSongbook("{title: A}\n{capo}\n", capo3).text, "{title: A}\n{capo: 3}\n");
    // A title without a final newline gets one before the capo line is added, or the two
    // directives would share a line.
    EXPECT_EQ(MakeSongbook("{title: A}", capo3).text, "{title: A}\n{capo: 3}\n");
    // The song's own capo, without one given.
    const auto own = MakeSongbook("{title: A}\n{capo: 5}\n[C]x\n", {});
    // Capo 5 leaves the definition at x 3 2 0 1 0, the same text as without a capo.
    EXPECT_EQ(own.text, "{title: A}\n{capo: 5}\n" + shape + "[C]x\n");
    ASSERT_EQ(own.songs.size(), 1u);
    EXPECT_EQ(own.songs[0].capo, 5);
    EXPECT_EQ(own.songs[0].title, "A");
}

TEST(Songbook, CapoNoneRemovesTheSongsCapoLines) {
    SongbookSettings none;
    none.capogiven = true;
    // Both capo lines go, the one with a number and the bare one, together with their line
    // endings. The title keeps its \r\n.
    EXPECT_EQ(MakeSongbook("{title: A}\r\n{capo: 2}\r\n{capo}\r\n", none).text, "{title: A}\r\n");
    EXPECT_EQ(MakeSongbook("{title: A}\n{capo: 2}", none).text, "{title: A}\n");
}

TEST(Songbook, AnUnreadableCapoIsReportedAndTheShapesCountFromTheNut) {
    const auto r = MakeSongbook("{capo: high}\n[C]x\n", {});
    ASSERT_EQ(r.problems.size(), 1u);
    // Columns count from 1, so in "{capo: high}" the h stands at 8. The report points at the
    // value, not at the directive.
    EXPECT_EQ(r.problems[0].column, 8);
    EXPECT_EQ(r.songs[0].capo, 0);
}

TEST(Songbook, ShapesForACapoMoveEveryChordAndKeyDownAndSetTheCapo) {
    SongbookSettings shapes;
    shapes.shapesforcapo = 3;
    // Shapes for capo 3 lie three semitones below the sound: Bb becomes G, Gm7 becomes Em7, and
    // the bass A of F/A becomes F#. The key line moves along, and the new capo line goes below it.
    const auto r = MakeSongbook("{key: Bb}\n[Bb]a [Gm7]b [F/A]c\n", shapes);
    EXPECT_EQ(Body(r.text), "{key: G}\n{capo: 3}\n[G]a [Em7]b [D/F#]c\n");
    EXPECT_EQ(r.songs[0].capo, 3);
    // A song already played with a capo keeps sounding the same: from
    // capo 1 to capo 3 its shapes move down two semitones.
    EXPECT_EQ(Body(MakeSongbook("{capo: 1}\n{key: A}\n[A]a [E7]b\n", shapes).text),
              "{capo: 3}\n{key: G}\n[G]a [D7]b\n");
    // Without a key each chord takes the spelling of the smaller signature.
    EXPECT_EQ(Body(MakeSongbook("[Eb]a [Ab]b\n", shapes).text), "{capo: 3}\n[C]a [F]b\n");
}

TEST(Songbook, EachSongOfAFileKeepsItsTitleAndCapo) {
    const auto r =
        MakeSongbook("{t: One}\n{capo: 2}\n[G]a\n{new_song}\n{t: Two}\n[Am]b [G]c\n", {});
    ASSERT_EQ(r.songs.size(), 2u);
    EXPECT_EQ(r.songs[0].title, "One");
    EXPECT_EQ(r.songs[0].capo, 2);
    EXPECT_EQ(r.songs[1].title, "Two");
    // The second song has no capo line and counts from 0. The capo 2 of the first does not carry
    // over.
    EXPECT_EQ(r.songs[1].capo, 0);
    // The list of a song holds its chords in order of first use, so G stands here again after Am
    // although the first song has it too.
    ASSERT_EQ(r.songs[1].chords.size(), 2u);
    EXPECT_EQ(r.songs[1].chords[1].name, "G");
    EXPECT_EQ(r.chords.size(), 2u); // G and Am, each once
}

TEST(Songbook, MovesChordsAndKeysSpellingEachInTheKeyInForce) {
    SongbookSettings up;
    up.transpose = 1;
    // A key directive governs the spelling from its own line on. Up one semitone, Bb is written B
    // under F#, while A is written Bb under the second key, which has become F.
    const auto r = MakeSongbook("{key: F}\n[Bb]a [Dm/A]b\n{key: E}\n[A]c [C#m]d\n", up);
    EXPECT_EQ(Body(r.text), "{key: F#}\n[B]a [D#m/A#]b\n{key: F}\n[Bb]c [Dm]d\n");
    SongbookSettings down;
    down.transpose = -3;
    down.key = "Eb";
    // F# down three semitones is the pitch of D# and Eb, and the key in the settings picks Eb.
    // Nine characters are just the length of "{key: Eb}".
    EXPECT_EQ(MakeSongbook("{key: F#}\n[F#]a [C#7]b\n", down).text.substr(0, 9), "{key: Eb}");
}

TEST(Songbook, ASpellingKeyAloneRespellsWithoutMoving) {
    SongbookSettings flats;
    flats.key = "F";
    const auto r = MakeSongbook("[A#]a [F]b\n", flats);
    // The name changes in the lyrics and in the definition alike, so the two still match.
    EXPECT_NE(r.text.find("[Bb]a [F]b"), std::string::npos);
    EXPECT_EQ(Defines(r.text), "Bb F ");
    // Without --key and --transpose not a byte of a chord changes.
    EXPECT_NE(MakeSongbook("[A#]a\n", {}).text.find("[A#]a"), std::string::npos);
}

TEST(Songbook, ReportsWhatItCannotReadAndLeavesItAsItIs) {
    SongbookSettings up;
    up.transpose = 2;
    const auto r = MakeSongbook("{key: Q}\n[Hm]a [Am ]b [N.C.]c [C]d\n", up);
    // Three problems are the key Q, the root H and the blank inside [Am ]. N.C. is not among them.
    ASSERT_EQ(r.problems.size(), 3u);
    EXPECT_EQ(r.problems[0].line, 1);
    // The column is that of the first character after the bracket, counted from 1: the H of [Hm]
    // is at 2 and the A of [Am ] at 8.
    EXPECT_EQ(r.problems[1].column, 2);
    EXPECT_EQ(r.problems[2].column, 8);
    EXPECT_NE(r.problems[2].message.find("holds no blanks"), std::string::npos);
    // One unreadable chord does not stop the others: C still moves up two semitones to D, while
    // the reported ones stay as written.
    EXPECT_EQ(Body(r.text), "{key: Q}\n[Hm]a [Am ]b [N.C.]c [D]d\n");
}

// Every chord of a small chord book, in the tunings of the fixtures: the
// fingering sounds the chord's notes over its bass and nothing else.
TEST(SongFingering, SoundsTheChordOverItsBass) {
    const std::array<int, 7> standard = Globals::kStandardTuning;
    // Index 0 is unused and index s holds the open note of string s as a pitch from 1 for C to 12
    // for B. So 3, 10, 8, 3, 10, 3 is D A G D A D from string 1 to string 6.
    const std::array<int, 7> dadgad{0, 3, 10, 8, 3, 10, 3};
    const std::array<int, 7> dropd{0, 5, 12, 8, 3, 10, 3};
    for (const char* name :
         {"C",     "Cm",  "C7",    "Cmaj7", "Cm7",   "Cdim",   "Cdim7", "Caug", "Csus2",
          "Csus4", "C6",  "Cadd9", "C9",    "Cm7b5", "C5",     "C/E",   "C/G",  "D/F#",
          "Am7/G", "F#m", "Bb",    "Eb",    "Ab7",   "B7sus4", "E5",    "G5"}) {
        const auto symbol = Book::ReadChordSymbol(name).symbol;
        ASSERT_TRUE(symbol) << name;
        for (const auto& [tuning, capo] :
             {std::pair{standard, 0}, std::pair{dadgad, 2}, std::pair{dropd, 0}}) {
            const auto frets = Book::BestSongFingering(*symbol, Book::GuitarInTuning(tuning), capo);
            ASSERT_TRUE(frets) << name << " capo " << capo;
            NoteSet heard;
            int bass = 0;
            // The strings run from the highest to the lowest, so the last one that sounds leaves
            // its note in bass.
            for (int s = 1; s <= 6; ++s) {
                const int f = (*frets)[static_cast<std::size_t>(s)];
                // A negative fret marks a string that is not played. It must add no note and must
                // not overwrite the bass.
                if (f < 0) continue;
                // Frets count from the capo, so both are added to the open string before folding
                // into 1 to 12. String 6 in DADGAD, open above capo 2, gives 3 + 2 + 0 = 5, an E.
                bass = Notes::Wrap12(tuning[static_cast<std::size_t>(s)] + capo + f);
                heard.add(bass);
            }
            EXPECT_EQ(bass, symbol->bass) << name;
            EXPECT_EQ(heard.mask() & ~symbol->notes.mask(), 0) << name;
            // What may be left out is taken off the notes that must sound. For C7 that is the
            // fifth, so C, E and Bb are required; passing false keeps the root required.
            const std::uint16_t needed = symbol->notes.mask() & ~symbol->MayOmit(false).mask();
            EXPECT_EQ(heard.mask() & needed, needed) << name;
        }
    }
}

} // namespace
