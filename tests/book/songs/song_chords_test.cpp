// SPDX-License-Identifier: GPL-3.0-or-later
// Many chords ranked at once, on several threads, get what each gets alone.
#include "book/songs/song_chords.h"

#include "book/songs/songbook.h"
#include "book/symbols/symbol.h"
#include "model/instrument.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Enough different chords for several threads, a few of them twice.
std::vector<Book::ChordSymbol> ManyChords() {
    // Ten qualities, twelve roots and three basses make 360 names; those that cannot be read are
    // skipped, and the test checks that enough remain.
    std::vector<Book::ChordSymbol> chords;
    for (const char* q : {"", "m", "7", "m7b5", "maj9", "13", "sus4", "dim7", "7#9", "m(maj9)"})
        for (const char* root : {"C", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"})
            for (const char* bass : {"", "/E", "/G"}) {
                const auto reading = Book::ReadChordSymbol(std::string(root) + q + bass);
                if (reading.symbol) chords.push_back(*reading.symbol);
            }
    // Every seventh chord up to index 133 is added again, so the list must already hold at least
    // 134.
    for (std::size_t i = 0; i < 20; ++i) chords.push_back(chords[i * 7]);
    return chords;
}

// String 6 comes first, and a chord without a shape gives a word that no fret list can equal.
std::string Shown(const std::optional<Logic::Fingering>& f) {
    if (!f) return "none";
    std::string out;
    for (int s = 6; s >= 1; --s) out += std::to_string((*f)[s]) + " ";
    return out;
}

// The name also ends the test's name, where GoogleTest takes only letters, digits and underscores.
struct Ranked {
    const char* name;
    Instruments::Instrument instrument;
    int capo;
};

std::ostream& operator<<(std::ostream& os, const Ranked& r) {
    return os << r.name;
}

class ManyAtOnce : public testing::TestWithParam<Ranked> {};

// Four routes must agree for each chord: the whole list at once, the list through a keeper, the
// chord by itself, and the chord asked of that keeper after the list has gone through it.
TEST_P(ManyAtOnce, EachChordGetsWhatItGetsAlone) {
    const auto chords = ManyChords();
    ASSERT_GT(chords.size(), 300u);
    const auto& [name, instrument, capo] = GetParam();
    const auto together = Book::BestSongFingerings(chords, instrument, capo);
    // Results are matched to chords by index, so a differing size has to stop the test before the
    // loop.
    ASSERT_EQ(together.size(), chords.size());
    Book::SongFingerings kept;
    const auto fromkept = kept.Best(chords, instrument, capo);
    ASSERT_EQ(fromkept.size(), chords.size());
    for (std::size_t i = 0; i < chords.size(); ++i) {
        const auto alone = Book::BestSongFingering(chords[i], instrument, capo);
        EXPECT_EQ(Shown(together[i]), Shown(alone)) << chords[i].text;
        EXPECT_EQ(Shown(fromkept[i]), Shown(alone)) << chords[i].text;
        EXPECT_EQ(Shown(kept.Best(chords[i], instrument, capo)), Shown(alone)) << chords[i].text;
    }
}

Instruments::Instrument Ukulele() {
    return Instruments::FindBuiltIn("ukulele")->instrument;
}

INSTANTIATE_TEST_SUITE_P(Instruments, ManyAtOnce,
                         testing::Values(Ranked{"Guitar", Instruments::Guitar(), 0},
                                         Ranked{"GuitarWithCapo", Instruments::Guitar(), 3},
                                         Ranked{"Ukulele", Ukulele(), 0}),
                         [](const testing::TestParamInfo<Ranked>& info) {
                             return std::string(info.param.name);
                         });

// A book's songs share what was found: a song of many chords written with
// the book's fingerings is the song written alone.
TEST(ManyAtOnce, ASongWithTheBooksFingeringsIsTheSongAlone) {
    std::string song = "{title: Many}\n";
    // One chord to a line, repeats included, so the song asks for some shapes more than once.
    for (const auto& c : ManyChords()) song += "[" + c.text + "]la\n";
    const Book::SongbookSettings alone;
    Book::SongFingerings book;
    Book::SongbookSettings shared;
    // The settings hold only a pointer, so the keeper must outlive both calls; the first finds it
    // empty and the second finds it filled.
    shared.fingerings = &book;
    const std::string first = Book::MakeSongbook(song, alone).text;
    EXPECT_EQ(Book::MakeSongbook(song, shared).text, first);
    EXPECT_EQ(Book::MakeSongbook(song, shared).text, first); // all found before
}

} // namespace
