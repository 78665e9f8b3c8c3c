// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/naming.h"
#include "model/cp1252.h"
#include "model/globals.h"
#include "tests/cli/cli_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>

namespace {

// The first line where two texts differ, both ways, for a readable failure.
std::string FirstDifference(const std::string& got, const std::string& want) {
    const auto a = Lines(got), b = Lines(want);
    // The loop runs to the end of the longer text, so a missing or surplus line counts as a
    // difference and shows as (none) on the shorter side. An empty result means that no line
    // differed.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
        if (x != y) return "line " + std::to_string(i + 1) + ": got '" + x + "', want '" + y + "'";
    }
    return {};
}

TEST(CliName, PrintsTheChordAndTheInversionBox) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // The first line is the chord over its root, which is the first note unless --root names
    // another, and the second is the inversion box. So C E G A# gives C7, while the same notes
    // with --root E give Emb6b5. Where no name fits, the line reads None.
    const Case cases[] = {
        {{"name", "C", "E", "G", "A#"}, "C7\nEdim/C\n"},
        {{"name", "c", "e", "g", "bb"}, "C7\nEdim/C\n"}, // lower case, a flat as its sharp
        {{"name", "C", "D#", "F#", "A"}, "C\u00BA\nD#dim/C\n"},
        {{"name", "--root", "E", "C", "E", "G", "A#"}, "Emb6b5\nGm-5add11/E\n"},
        {{"name", "G", "C", "E"}, "G6-5sus4\nNone\n"}, // the first note is the root
        {{"name", "C", "E"}, "None\nNone\n"},
        {{"name", "C", "E", "G", "A#", "D", "F", "A"}, "C11\nDmb6add9add11/C\n"},
    };
    for (const Case& c : cases) {
        CliRun r = RunCli(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << c.args.back();
    }
}

TEST(CliName, BadNoteArgumentIsAUsageError) {
    // The bad word stands between two good notes and has to be quoted in the message. For the
    // empty word that means a bare pair of quotes.
    for (const char* bad : {"H", "C##", "Cb#", "", "E#x", "1"}) {
        CliRun r = RunCli({"name", "C", bad, "G"});
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(std::string("'") + bad + "'"), std::string::npos) << r.err;
    }
    CliRun r = RunCli({"name", "--root", "X", "C", "E", "G"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("'X'"), std::string::npos) << r.err;
}

TEST(CliName, ReadsOneNoteSetALineFromStandardInput) {
    // Each input line gives one output line with both names parted by a tab, even the empty one,
    // so input and output stay in step. Spaces and tabs part notes alike, and the carriage return
    // of the third line does not spoil its C.
    CliRun r = RunCli({"name"}, "C E G B\n\nE G C\r\nd  f#\ta c\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Cmaj7\tEm/C\nNone\tNone\nEm#5\tNone\nD7\tF#dim/D\n");
}

// Input far longer than one read: lines cut anywhere by the reads, a line
// longer than a read, and a last line without its line end.
TEST(CliName, LongInputIsNamedLineByLine) {
    std::string input, expected;
    // Every third line holds another chord, so a line that is lost, doubled or cut by a read
    // shifts the pattern and shows.
    for (int i = 0; i < 30000; ++i) {
        input += i % 3 ? "C E G\n" : "A  C#\tE\n";
        expected += i % 3 ? "C\tNone\n" : "A\tNone\n";
    }
    // A line of almost the longest a line may be, across two blocks of the reading.
    input += std::string(65000, ' ') + "C E G A#\n";
    // 65000 spaces and the eight characters of the notes make 65008 bytes, just under the 65536 a
    // line may hold.
    expected += "C7\tEdim/C\n";
    input += "D F# A";
    expected += "D\tNone\n";
    CliRun r = RunCli({"name"}, input);
    EXPECT_EQ(r.status, 0) << r.err;
    // The texts are compared as a plain condition, because an equality check would print both of
    // them, over 30000 lines each, on failure.
    EXPECT_TRUE(r.out == expected) << "the outputs differ";
}

TEST(CliName, RootOptionNamesEveryLineOverIt) {
    CliRun r = RunCli({"name", "--root", "C"}, "E G C A#\nG B D\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // The second line has no C among G B D, so there is nothing to name over that root, and it
    // yields None twice without being an error.
    EXPECT_EQ(r.out, "C7\tEdim/C\nNone\tNone\n");
}

TEST(CliName, BadNoteOnALineIsReportedWithItsNumberAndTheRestIsNamed) {
    CliRun r = RunCli({"name"}, "C E G\nC H G\nC D# G\nX\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "C\tNone\nCm\tNone\n");
    EXPECT_NE(r.err.find("line 2: bad note 'H'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 4: bad note 'X'"), std::string::npos) << r.err;
}

TEST(CliName, HelpDescribesTheCommand) {
    CliRun r = RunCli({"name", "--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("sorvanto-cli name [--root NOTE] [--key K | --flats | --sharps] [NOTE... "
                         "| SYMBOL]"),
              std::string::npos);
}

TEST(CliName, NamesEveryNoteSetOverEachOfItsNotesAsTheProgramDoes) {
    // All 4,095 note sets, each over each of its notes: 24,576 lines, once
    // written with sharps and once with flats, each line keeping its own.
    const std::array<const char*, 13> sharps = {"",   "C", "C#", "D", "D#", "E", "F",
                                                "F#", "G", "G#", "A", "A#", "B"};
    const std::array<const char*, 13> flats = {"",   "C", "Db", "D", "Eb", "E", "F",
                                               "Gb", "G", "Ab", "A", "Bb", "B"};
    for (const auto* names : {&sharps, &flats}) {
        Globals::SetDefaults();
        // The names are state shared by the whole test program, and the expected text is built
        // with them in place. Notes count from 1, which is why the first entry of each table is
        // empty.
        for (int p = 1; p <= 12; ++p) Globals::notename[static_cast<std::size_t>(p)] = (*names)[p];
        std::string input, expected;
        for (int m = 1; m < 4096; ++m) {
            // Note p sits in bit p and bit 0 stays unused, hence the shift: m = 1 is the set of C
            // alone, and m = 4095 holds all twelve.
            const NoteSet notes = NoteSet::FromMask(static_cast<std::uint16_t>(m << 1));
            for (int root = 1; root <= 12; ++root) {
                if (!notes.has(root)) continue;
                // The root is written first, since the command takes the first note as the root;
                // the others follow in rising order.
                input += (*names)[root];
                for (int p = 1; p <= 12; ++p)
                    if (p != root && notes.has(p)) input += std::string(" ") + (*names)[p];
                input += '\n';
                // The names are converted from code page 1252 because the tool prints UTF-8.
                expected +=
                    Cp1252::ToUtf8(Logic::ChordName(notes, root, Logic::NameKind::FromRoot)) +
                    "\t" +
                    Cp1252::ToUtf8(Logic::ChordName(notes, root, Logic::NameKind::OverBass)) + "\n";
            }
        }
        // Each of the twelve notes is in 2048 of the sets, and 12 times 2048 is 24576. This guards
        // against a loop that quietly tests too little.
        ASSERT_EQ(std::count(input.begin(), input.end(), '\n'), 24576);
        CliRun r = RunCli({"name"}, input);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(FirstDifference(r.out, expected), "") << "written with " << (*names)[2];
    }
    // The default names are put back, so that tests run later in this process do not inherit the
    // flats.
    Globals::SetDefaults();
}

} // namespace
