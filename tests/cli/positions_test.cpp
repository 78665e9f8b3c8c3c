// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/cli_process.h"
#include "tests/common/fixture.h"

#include <gtest/gtest.h>

#include <fstream>

#include <string>

namespace {

// The "bass string S fret F: N" lines of an output.
std::vector<std::string> Headers(const std::string& out) {
    // A search by rfind from position 0 can match only at the start of the line, so the shape
    // lines are passed over.
    std::vector<std::string> h;
    for (const auto& l : Lines(out))
        if (l.rfind("bass string", 0) == 0) h.push_back(l);
    return h;
}

// A header gives the bass string, its fret and the number of shapes below it. A shape lists the
// frets from string 6 to string 1, with x for a muted string.
TEST(CliPositions, CMajorListsEveryPlacementFromTheFirstOne) {
    CliRun r = RunCli({"positions", "C", "E", "G"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    const std::vector<std::string> first(lines.begin(), lines.begin() + 11);
    EXPECT_EQ(first, (std::vector<std::string>{
                         "bass string 5 fret 3: 9", "x 3 2 0 1 0", "x 3 2 0 1 3", "x 3 2 0 5 0",
                         "x 3 2 0 5 3", "x 3 2 5 5 3", "x 3 5 0 5 0", "x 3 5 0 5 3", "x 3 5 5 5 0",
                         "x 3 5 5 5 3", "bass string 3 fret 5: 2"}));
    // Placements come in order of their bass fret, and the first four return twelve frets higher:
    // 3 as 15, 5 as 17, 8 as 20, 10 as 22. The counts need not return with them, as 9 becomes 13
    // and 7 becomes 3.
    EXPECT_EQ(Headers(r.out),
              (std::vector<std::string>{"bass string 5 fret 3: 9", "bass string 3 fret 5: 2",
                                        "bass string 6 fret 8: 15", "bass string 4 fret 10: 7",
                                        "bass string 5 fret 15: 13", "bass string 3 fret 17: 2",
                                        "bass string 6 fret 20: 15", "bass string 4 fret 22: 3"}));
    // Eight headers and the 66 shapes they announce make 74 lines, so a stray line or a wrong
    // count in a header shows up here.
    EXPECT_EQ(lines.size(), 8u + 9 + 2 + 15 + 7 + 13 + 2 + 15 + 3);
}

TEST(CliPositions, FilterLeavesOutHardFingerings) {
    CliRun r = RunCli({"positions", "--filter", "C", "E", "G"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Without the filter this placement has nine shapes; x 3 2 5 5 3 is the one that goes.
    EXPECT_EQ(Headers(r.out).front(), "bass string 5 fret 3: 8");
    EXPECT_EQ(r.out.find("x 3 2 5 5 3\n"), std::string::npos);

    // The open string 3 is a G, so the bass can lie at fret 0. The two shapes that remain are the
    // same one twelve frets apart: 12 10 and 24 22.
    r = RunCli({"positions", "--filter", "G", "B", "D"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    EXPECT_EQ(
        (std::vector<std::string>(lines.begin(), lines.begin() + 3)),
        (std::vector<std::string>{"bass string 3 fret 0: 2", "x x x 0 12 10", "x x x 0 24 22"}));
}

TEST(CliPositions, TuningByNotesFromTheLowString) {
    // Open D: the open strings D A D F# A D are a D major chord.
    CliRun r = RunCli({"positions", "--tuning", "D,A,D,F#,A,D", "D", "F#", "A"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_GE(lines.size(), 2u);
    // Only the start is compared, which leaves the number of shapes open; the line after it must
    // be the chord on six open strings.
    EXPECT_EQ(lines[0].rfind("bass string 6 fret 0:", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "0 0 0 0 0 0");
}

TEST(CliPositions, TuningByNameComesFromTheLibrary) {
    const std::string dir = MakeTempDir();
    // A % line holds a tuning's name and six note numbers from string 6 to string 1, so Drop D
    // differs from Standard in its first number alone, 3 for 5. Binary mode keeps the \r\n line
    // ends as they are written here.
    std::ofstream(dir + "/mine.cfg", std::ios::binary) << "Tunings\r\n"
                                                          "^Major,1,5,8,1,5,8\r\n"
                                                          "~User,1,1,1,1,1,1,1,1,1,1,1,1\r\n"
                                                          "%Standard,5,10,3,8,12,5\r\n"
                                                          "%Drop D,3,10,3,8,12,5\r\n";
    // The low string down to D gives D major an open bass on string 6.
    CliRun named =
        RunCli({"positions", "--library", dir + "/mine.cfg", "--tuning", "Drop D", "D", "F#", "A"});
    // The same tuning spelled out as notes is the yardstick: the two outputs must agree to the
    // last byte, which also proves the order of the numbers in the file.
    CliRun bynotes = RunCli({"positions", "--tuning", "D,A,D,G,B,E", "D", "F#", "A"});
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(Lines(named.out).front().rfind("bass string 6 fret 0:", 0), 0u) << named.out;
    EXPECT_EQ(named.out, bynotes.out);

    // A name the library lacks is a usage error, status 2, and the message must repeat the name.
    CliRun unknown =
        RunCli({"positions", "--library", dir + "/mine.cfg", "--tuning", "Open Q", "D", "F#", "A"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("Open Q"), std::string::npos) << unknown.err;
}

TEST(CliPositions, LibraryThatCannotBeLoadedFailsWithItsMessage) {
    // The library is read only for a tuning given by name.
    const std::string dir = MakeTempDir();
    CliRun r = RunCli(
        {"positions", "--library", "missing.cfg", "--tuning", "Drop D", "D", "F#", "A"}, {}, dir);
    // A library that fails to load gives status 1, unlike the 2 of a bad argument, and nothing
    // reaches standard output.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "sorvanto-cli: missing.cfg: No such file or directory\n");
    r = RunCli({"positions", "--library", "missing.cfg", "--tuning", "D,A,D,G,B,E", "D", "F#", "A"},
               {}, dir);
    EXPECT_EQ(r.status, 0) << r.err;
}

// Finding no shape is an answer and no error: the status stays 0 and even a header is left out.
TEST(CliPositions, NoFingeringPrintsNothing) {
    CliRun r = RunCli({"positions", "C", "C#", "D"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST(CliPositions, MoreThanSixNotesOrABadNoteIsAUsageError) {
    CliRun r = RunCli({"positions", "C", "D", "E", "F", "G", "A", "B"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("six"), std::string::npos) << r.err;
    // Repeats count once: seven names, six notes.
    r = RunCli({"positions", "C", "D", "E", "F", "G", "A", "c"});
    EXPECT_EQ(r.status, 0) << r.err;

    // A word that is no note is quoted back in the message, and a call without notes is refused
    // with the same status.
    r = RunCli({"positions", "C", "E", "Q"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("'Q'"), std::string::npos) << r.err;
    r = RunCli({"positions"});
    EXPECT_EQ(r.status, 2);
}

} // namespace
