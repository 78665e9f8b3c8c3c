// SPDX-License-Identifier: GPL-3.0-or-later
// Our chord symbol reader against an independent one (the npm package
// chord-symbol, installed by scripts/checkers.sh): every spelling over every
// root spelling, with and without a slash bass, must give the same notes and
// the same bass, but for the few chords whose notes the two spell by
// different conventions, listed below with the notes that differ.
#include "book/symbols/symbol.h"
#include "model/notes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every quality spelling the reader knows, as lead sheets write them.
const char* const kSuffixes[] = {
    "",          "maj",        "M",     "m",       "min",     "-",        "dim",     "\u00B0",
    "o",         "aug",        "+",     "sus",     "sus2",    "sus4",     "5",       "6",
    "m6",        "6/9",        "69",    "m6/9",    "m69",     "7",        "maj7",    "M7",
    "\u0394",    "\u03947",    "ma7",   "Maj7",    "m7",      "-7",       "min7",    "mM7",
    "m(maj7)",   "mmaj7",      "dim7",  "\u00B07", "o7",      "m7b5",     "-7b5",    "\u00F8",
    "\u00F87",   "9",          "m9",    "maj9",    "M9",      "mM9",      "m(maj9)", "11",
    "m11",       "maj11",      "mM11",  "13",      "m13",     "maj13",    "mM13",    "add2",
    "add4",      "add9",       "add11", "madd9",   "m(add9)", "sus4add9", "7sus4",   "7sus",
    "9sus4",     "7sus2",      "7b5",   "7#5",     "7b9",     "7#9",      "7#11",    "7b13",
    "(b5)",      "7b9#9",      "7#5#9", "7#5b9",   "7b5b9",   "7b5#9",    "7(b9)",   "7(#9)",
    "7(b9,#11)", "7(b9)(#11)", "9#11",  "9b5",     "13b9",    "13#11",    "maj7#11", "maj7#5",
    "maj7b5",    "9#5",        "mM7b5", "m7#5",    "m11b5",   "7alt",     "no3",     "7no5",
    "m7no5",     "omit5",      "aug7",  "+7",      "mb5",     "maj9#11",  "m9b5",    "maj7sus4"};

// The roots of every key: naturals, sharps, flats, and double sharps. (A
// double flat before a number reads two ways, Bbb6 as B double-flat 6 or
// as Bb with a flat 6th; the reader's own tests cover those roots.)
std::vector<std::string> Roots() {
    std::vector<std::string> roots;
    for (char l : std::string("CDEFGAB"))
        for (const char* a : {"", "#", "b"}) roots.push_back(std::string(1, l) + a);
    for (const char* r : {"Fx", "Cx"}) roots.push_back(r);
    return roots;
}

const char* const kBasses[] = {"C", "C#", "Db", "D", "Eb", "E", "F",  "F#", "Gb",
                               "G", "G#", "Ab", "A", "Bb", "B", "E#", "Cb"};

std::vector<std::string> Corpus() {
    std::vector<std::string> corpus;
    std::size_t k = 0;
    for (const auto& root : Roots())
        for (const char* suffix : kSuffixes) {
            corpus.push_back(root + suffix);
            corpus.push_back(root + suffix + "/" + kBasses[k++ % std::size(kBasses)]);
        }
    return corpus;
}

// Chords the two read to different notes, each with the semitones above the
// root that only our reader sounds (+) or only theirs (-), and why ours is
// the one a chord book prints.
struct Convention {
    const char* suffix;
    std::vector<int> ours, theirs;
};
const Convention kConventions[] = {
    // Chord books spell the 11th chord with its third and say voicings leave
    // it out; we mark it omittable. chord-symbol drops it from the symbol.
    {"11", {4}, {}},
    {"maj11", {4}, {}},
    // Chord books build the 13th from 1 3 5 7 9 13 and leave the 11th out
    // of minor and major alike; chord-symbol adds it to the minor 13ths only.
    {"m13", {}, {5}},
    {"mM13", {}, {5}},
    // A flat 13th stands beside the fifth (C7b13: C E G Bb Ab); chord-symbol
    // takes it for a raised fifth and drops the fifth.
    {"7b13", {7}, {}},
};

std::uint16_t Mask(const std::vector<int>& semitones, int rootpc) {
    std::uint16_t m = 0;
    for (int s : semitones) m |= static_cast<std::uint16_t>(1u << ((rootpc + s) % 12));
    return m;
}

} // namespace

TEST(IndependentParser, ReadsTheSameNotesAndBass) {
    const fs::path modules = fs::path(SORVANTO_CHECKERS_DIR) / "node_modules";
    if (!fs::exists(modules / "chord-symbol") || std::system("node --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "node or the npm package chord-symbol is missing (run scripts/checkers.sh)";

    const auto corpus = Corpus();
    ASSERT_GE(corpus.size(), 2000u);
    const fs::path dir =
        fs::temp_directory_path() / ("sorvanto-symbols-" + std::to_string(getpid()));
    fs::create_directories(dir);
    {
        std::ofstream in(dir / "corpus.txt");
        for (const auto& s : corpus) in << s << "\n";
    }
    const std::string command = "SORVANTO_CHECKERS_MODULES='" + modules.string() + "' node '" +
                                SORVANTO_SOURCE_DIR "/tools/checkers/symbol-notes.js' '" +
                                (dir / "corpus.txt").string() + "' '" +
                                (dir / "theirs.txt").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream out(dir / "theirs.txt");
    std::vector<std::string> theirs;
    for (std::string line; std::getline(out, line);) theirs.push_back(line);
    fs::remove_all(dir);
    ASSERT_EQ(theirs.size(), corpus.size());

    int both = 0, agree = 0, conventions = 0;
    std::vector<std::string> oursonly, theirsonly;
    for (std::size_t i = 0; i < corpus.size(); ++i) {
        const auto mine = Book::ReadChordSymbol(corpus[i]);
        const bool theyread = theirs[i] != "ERR";
        if (!mine.symbol || !theyread) {
            if (mine.symbol) oursonly.push_back(corpus[i]);
            if (theyread) theirsonly.push_back(corpus[i]);
            continue;
        }
        ++both;
        std::istringstream words(theirs[i]);
        int theirmask = 0, theirbass = -1;
        words >> theirmask >> theirbass;
        std::uint16_t mymask = 0;
        for (int n = 1; n <= 12; ++n)
            if (mine.symbol->notes.has(n)) mymask |= static_cast<std::uint16_t>(1u << (n - 1));
        const int rootpc = mine.symbol->Root() - 1;
        EXPECT_EQ(mine.symbol->bass - 1, theirbass) << corpus[i];
        if (mymask == theirmask) {
            ++agree;
            continue;
        }
        // A known convention: the notes differ exactly as it says (a slash
        // bass that is one of those notes sounds in both).
        const Convention* known = nullptr;
        for (const auto& c : kConventions)
            if (mine.symbol->quality == c.suffix) known = &c;
        if (!known) {
            ADD_FAILURE() << corpus[i] << ": ours " << mymask << ", theirs " << theirmask;
            continue;
        }
        const std::uint16_t bassbit = static_cast<std::uint16_t>(1u << theirbass);
        EXPECT_EQ(mymask & ~theirmask & ~bassbit, Mask(known->ours, rootpc)) << corpus[i];
        EXPECT_EQ(theirmask & ~mymask & ~bassbit, Mask(known->theirs, rootpc)) << corpus[i];
        ++conventions;
    }
    std::string sample;
    for (std::size_t i = 0; i < oursonly.size() && i < 12; ++i) sample += " " + oursonly[i];
    std::cout << "corpus " << corpus.size() << ", both read " << both << ", same notes and bass "
              << agree << ", known conventions " << conventions << ", only ours " << oursonly.size()
              << " (" << sample << " ...), only theirs " << theirsonly.size() << "\n";
    RecordProperty("both", both);
    RecordProperty("agree", agree);
    // What they read, we read too.
    EXPECT_TRUE(theirsonly.empty()) << theirsonly.size() << " symbols only chord-symbol reads, "
                                    << (theirsonly.empty() ? "" : theirsonly.front());
}
