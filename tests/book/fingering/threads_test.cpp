// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/fingering/ranking.h"
#include "book/symbols/symbol.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// The best few of every chord, as one caller asks for them.
std::vector<std::string> BestOfAll(const std::vector<Book::ChordToRank>& chords,
                                   const Book::RankOptions& options) {
    // The list is flat and in chord order, each entry pairing a shape's frets with its cost, so
    // comparing two lists notices a changed shape, a changed cost or a changed order.
    std::vector<std::string> out;
    for (const auto& chord : chords)
        for (const auto& f : Book::BestFingerings(chord, options, 3))
            out.push_back(Book::FretsText(f.frets) + " " + Book::CostText(f));
    return out;
}

std::vector<Book::ChordToRank> Chords() {
    std::vector<Book::ChordToRank> chords;
    for (const char* text : {"C", "Am7", "F#m7b5", "Cmaj7/G", "E7", "Bb", "D5", "G13", "Dsus4"}) {
        const auto reading = Book::ReadChordSymbol(text);
        // A symbol that cannot be read is left out here; the caller's count of nine turns that
        // into a failure.
        if (reading.symbol) chords.push_back(Book::ChordOfSymbol(*reading.symbol));
    }
    return chords;
}

// A program may rank chords on two threads at once: each gets what it would
// get alone, in another tuning as in its own.
TEST(RankingThreads, TwoCallersAtOnceGetWhatEachGetsAlone) {
    const auto chords = Chords();
    ASSERT_EQ(chords.size(), 9u);
    Book::RankOptions standard;
    Book::RankOptions dropd;
    // Notes count from C as 1 and entry 0 is unused, so strings 1 to 6 are E B G D A D.
    dropd.instrument = Book::GuitarInTuning({0, 5, 12, 8, 3, 10, 3});
    dropd.capo = 2;
    const auto alonestandard = BestOfAll(chords, standard);
    const auto alonedropd = BestOfAll(chords, dropd);
    // If both settings ranked alike, a thread handed the other's answer would go unnoticed.
    ASSERT_NE(alonestandard, alonedropd);

    std::vector<std::string> a, b;
    std::thread first([&] {
        // Each thread writes only its own vector and stops at the first difference, keeping it for
        // the checks after the joins.
        for (int i = 0; i < 4 && a.empty(); ++i) {
            const auto got = BestOfAll(chords, standard);
            if (got != alonestandard) a = got;
        }
    });
    std::thread second([&] {
        for (int i = 0; i < 4 && b.empty(); ++i) {
            const auto got = BestOfAll(chords, dropd);
            if (got != alonedropd) b = got;
        }
    });
    first.join();
    second.join();
    EXPECT_TRUE(a.empty()) << "standard tuning ranked differently beside another caller";
    EXPECT_TRUE(b.empty()) << "drop D ranked differently beside another caller";
}

} // namespace
