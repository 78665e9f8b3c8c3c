// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built sorvanto-cli readings and reads what it prints.
#include "tests/cli/cli_process.h"
#include "tests/common/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Passes chords to the command as frets, note names or chord names, and checks the exit status,
// the output and the error text. The table of cases looks at the best reading alone, through
// FirstLine. The other tests cover the form and number of the lines, the silence for a chord
// without notes, and refused arguments. Each test makes its own runs through the fixture's Run, so
// none depends on another's result.
class ReadingsCommand : public CliFolderTest {};

// Text without a line end comes back whole, since find then gives npos and substr takes all there
// is.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

} // namespace

TEST_F(ReadingsCommand, PrintsTheBestReadingFirst) {
    // Frets run from string 6 to string 1: 332010 sounds G C E G C E, a C major triad over G,
    // hence C/G. In x32310 the notes are C E Bb C E, so the 7th is there and the G is not.
    struct {
        const char* args;
        const char* first;
    } cases[] = {
        {"readings --frets 332010", "C/G\tmajor triad, 5th in the bass"},
        {"readings G C E", "C/G\tmajor triad, 5th in the bass"}, // the first note is the bass
        {"readings --frets x32310", "C7\tdominant 7th, no 5th"},
        {"readings --frets=x,3,2,0,1,0", "C\tmajor triad"},
        {"readings --frets 000000 --tuning D,A,D,G,A,D", "Dsus4\tsuspended 4th"},
        {"readings Bb D F Ab", "Bb7\tdominant 7th"}, // the notes keep their spelling
        {"readings A# D F G#", "A#7\tdominant 7th"},
        {"readings --frets x13331", "Bb\tmajor triad"}, // nobody's spelling: the smaller signature
        {"readings --frets x46654", "C#m\tminor triad"},
        {"readings --sharps --frets x13331", "A#\tmajor triad"},
        {"readings --key E --frets x13331", "A#\tmajor triad"},
        {"readings Bb7", "Bb7\tdominant 7th"},
        {"readings Am7/C", "C6\tmajor 6th"},                // the slash bass is the bass
        {"readings --frets x 3 2 0 1 0", "C\tmajor triad"}, // as positions prints it
    };
    for (const auto& k : cases) {
        CliRun r = Run(k.args);
        EXPECT_EQ(r.status, 0) << k.args << ": " << r.err;
        EXPECT_EQ(FirstLine(r.out), k.first) << k.args;
    }
}

TEST_F(ReadingsCommand, PrintsAtMostTenLinesOfNameTabExplanation) {
    // These four notes lie three semitones apart all the way round, so each can serve as the root
    // and more than one reading is sure to exist.
    CliRun r = Run("readings C D# F# A");
    ASSERT_EQ(r.status, 0);
    int lines = static_cast<int>(std::count(r.out.begin(), r.out.end(), '\n'));
    EXPECT_GT(lines, 1);
    EXPECT_LE(lines, 10);
    std::size_t start = 0;
    while (start < r.out.size()) {
        std::size_t end = r.out.find('\n', start);
        std::string line = r.out.substr(start, end - start);
        std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        // Only the name must be free of spaces; the explanation after the tab, such as "major
        // triad", may hold them.
        EXPECT_EQ(line.substr(0, tab).find(' '), std::string::npos) << line;
        start = end + 1;
    }
}

// With all six strings muted there is no note to name, which counts as success.
TEST_F(ReadingsCommand, EmptyChordPrintsNothing) {
    CliRun r = Run("readings --frets xxxxxx");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
}

TEST_F(ReadingsCommand, BadArgumentsAreUsageErrors) {
    // In turn: no chord at all, an unknown note, five frets for six strings, frets together with
    // notes, and a tuning without frets to apply it to.
    for (const char* args : {"readings", "readings C H", "readings --frets x3201",
                             "readings --frets x32010 C", "readings --tuning D,A,D,G,A,D C E G"}) {
        CliRun r = Run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
        // Exactly one line end means the complaint is a single line, with no usage text after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
    }
}
