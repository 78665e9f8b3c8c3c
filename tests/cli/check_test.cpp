// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built sorvanto-cli check on small libraries and reads what it prints.
#include "tests/cli/cli_process.h"
#include "tests/common/case_name.h"
#include "tests/common/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class CheckCommand : public CliFolderTest {};

const std::string kLibrary = "Two chords\r\n"
                             "^Major,1,5,8,1,5,8\r\n"
                             "^m7b5,1,4,7,11,1,4\r\n"
                             "~User,1,1,1,1,1,1,1,1,1,1,1,1\r\n"
                             "~Major,1,3,5,6,8,10,12,1,1,1,1,1\r\n"
                             "%Standard,5,10,3,8,12,5\r\n"
                             "%Drop D,3,10,3,8,12,5\r\n";

} // namespace

TEST_F(CheckCommand, CountsTheDefaultLibraryInTheWorkingDirectory) {
    Write("chords.cfg", kLibrary);
    CliRun r = Run("check");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "chords 2\nscales 1\ntunings 2\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(CheckCommand, AFileThatIsNoLibraryIsNamedWithTheReason) {
    // More than the 1 MiB a library may hold, its scales and tunings past
    // the limit: the program says "No scales in chords.cfg !".
    std::string big;
    while (big.size() <= (1u << 20)) big += "^Major,1,5,8,1,5,8\r\n";
    Write("big.cfg", big + kLibrary);
    const std::string large =
        "sorvanto-cli: big.cfg: larger than 1 MiB, not read as a chord library\n";
    const struct {
        std::vector<std::string> args;
        std::string input; // through a pipe
        std::string err;
    } cases[] = {
        {{"check", "big.cfg"}, "", large},
        {{"chart", "--library", "big.cfg", "A", "Major"}, "", large},
        {{"positions", "--library", "big.cfg", "--tuning", "Drop D", "D"}, "", large},
        {{"check", "/dev/stdin"}, kLibrary, "sorvanto-cli: /dev/stdin: not a regular file\n"},
        {{"check", "."}, "", "sorvanto-cli: .: not a regular file\n"},
    };
    for (const auto& c : cases) {
        const CliRun r = RunCli(c.args, c.input, dir);
        EXPECT_EQ(r.status, 1) << c.args[0];
        EXPECT_EQ(r.out, "") << c.args[0];
        EXPECT_EQ(r.err, c.err) << c.args[0];
    }
}

TEST_F(CheckCommand, DumpsEveryStoredEntry) {
    Write("lib.cfg", kLibrary);
    const std::string expected = "chords 2\nscales 1\ntunings 2\n"
                                 "chord\t1\tMajor\t1,5,8,1,5,8\n"
                                 "chord\t2\tm7b5\t1,4,7,11,1,4\n"
                                 "scale\t0\tUser\t1,1,1,1,1,1,1,1,1,1,1,1\n"
                                 "scale\t1\tMajor\t1,3,5,6,8,10,12,1,1,1,1,1\n"
                                 "tuning\t1\tStandard\t5,10,3,8,12,5\n"
                                 "tuning\t2\tDrop D\t3,10,3,8,12,5\n";
    // Options may stand before or after the file.
    for (const char* args : {"check --dump lib.cfg", "check lib.cfg --dump"}) {
        CliRun r = Run(args);
        EXPECT_EQ(r.status, 0) << args;
        EXPECT_EQ(r.out, expected) << args;
    }
}

TEST_F(CheckCommand, NamesPrintAsUtf8WithControlBytesWrittenOut) {
    // 0xBA is the degree-like sign, 0x81 a byte the code page leaves undefined
    // (read as the C1 control U+0081, so written out);
    // the second name runs over a line break up to its comma.
    Write("lib.cfg", "^dim\xBA\x81\x1B\t,1,4,7,10,1,4\r\n"
                     "^Two\r\nlines,1,5,8,1,5,8\r\n"
                     "~U,1,1,1,1,1,1,1,1,1,1,1,1\r\n"
                     "%Std,5,10,3,8,12,5\r\n");
    CliRun r = Run("check --dump lib.cfg");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "chords 2\nscales 0\ntunings 1\n"
                     "chord\t1\tdim\xC2\xBA\\u0081\\x1B\\t\t1,4,7,10,1,4\n"
                     "chord\t2\tTwo\\r\\nlines\t1,5,8,1,5,8\n"
                     "scale\t0\tU\t1,1,1,1,1,1,1,1,1,1,1,1\n"
                     "tuning\t1\tStd\t5,10,3,8,12,5\n");
}

struct FaultRun {
    const char* args;
    const char* file; // written as lib.cfg when set
    int status;
    std::string err; // the whole of standard error, or a part of it for usage errors
};

// Test listings show the command line, not the case's bytes.
void PrintTo(const FaultRun& r, std::ostream* os) {
    *os << r.args;
}

class CheckFaults : public CheckCommand, public ::testing::WithParamInterface<FaultRun> {};

TEST_P(CheckFaults, ExitWithTheirStatus) {
    const auto& p = GetParam();
    if (p.file) Write("lib.cfg", p.file);
    CliRun r = Run(p.args);
    EXPECT_EQ(r.status, p.status) << p.args;
    EXPECT_EQ(r.out, "") << p.args;
    if (p.status == 1)
        EXPECT_EQ(r.err, p.err) << p.args;
    else
        EXPECT_NE(r.err.find(p.err), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CheckFaults,
    ::testing::Values(FaultRun{"check missing.cfg", nullptr, 1,
                               "sorvanto-cli: missing.cfg: No such file or directory\n"},
                      FaultRun{"check --dump lib.cfg", "^Sus,1,6,8,1,6\r\n", 1,
                               "Invalid amount of data ! Chord: Sus\n"},
                      FaultRun{"check lib.cfg", "^Bad\xBA,1,5,13,1,5,8\r\n", 1,
                               "Invalid value ! Chord: Bad\xC2\xBA\n"},
                      FaultRun{"check lib.cfg", "^Major,1,5,8,1,5,8\r\n", 1,
                               "No scales in chords.cfg !\n"},
                      FaultRun{"check --list lib.cfg", "", 2, "unknown option '--list'"},
                      FaultRun{"check lib.cfg other.cfg", "", 2, "one chord library file"},
                      FaultRun{"check --dump=yes lib.cfg", "", 2, "takes no value"}),
    Tests::PrintedName());
