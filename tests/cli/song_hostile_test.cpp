// SPDX-License-Identifier: GPL-3.0-or-later
// song never damages the song it reads: a usage error is found before
// anything is written, a folder that forbids the temporary file fails rather
// than rewriting the song in place, and a burst of faults is counted.
#include "tests/cli/cli_process.h"
#include "tests/cli/shell_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class SongKeepsItsInput : public CliFolderTest {};

TEST_F(SongKeepsItsInput, AUsageErrorOfThePictureWritesNothing) {
    const std::string song = "{title: A}\n[C]x\n";
    Write("y.cho", song);
    const CliRun r = Run("song --svg y.svg --labels bogus --output y.cho y.cho");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "sorvanto-cli: bad labels 'bogus' (fingers, notes, intervals or none)\n");
    EXPECT_EQ(ReadFile(dir + "/y.cho"), song);
    EXPECT_FALSE(fs::exists(dir + "/y.svg"));
}

// The folder forbids new files, the song itself may be written: rewriting it
// in place would leave it half old and half new if the tool were killed.
TEST_F(SongKeepsItsInput, AFolderThatForbidsTheTemporaryFileLeavesTheSongAsItWas) {
    const std::string song = "{title: A}\n[C]x\n";
    Write("F.cho", song);
    std::string prefix;
    if (::geteuid() == 0) {
        // Root may write anywhere: the tool runs as nobody, who owns the folder.
        if (std::system("command -v setpriv >/dev/null") != 0)
            GTEST_SKIP() << "setpriv is needed to run the tool as an ordinary user";
        for (const auto& p : {dir, dir + "/F.cho"}) ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0);
        prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    }
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    const ShellRun r = RunShell("cd " + ShellQuote(dir) + " && " + prefix + CliPath() +
                                " song --output F.cho F.cho");
    ::chmod(dir.c_str(), 0755);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "sorvanto-cli: F.cho: the folder forbids a temporary file beside it; the "
                     "file is left as it was\n");
    EXPECT_EQ(ReadFile(dir + "/F.cho"), song);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(SongKeepsItsInput, ABurstOfFaultsIsCountedAfterTheFirstHundred) {
    std::string song;
    for (int i = 0; i < 250; ++i) song += "[Cq]";
    song += "\n";
    for (int i = 0; i < 50; ++i) song += "[\n";
    Write("burst.cho", song);
    const CliRun r = Run("song burst.cho");
    EXPECT_EQ(r.status, 1);
    const auto lines = Lines(r.err);
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines[0],
              "sorvanto-cli: burst.cho:1:2: cannot read the chord 'Cq': cannot read 'q' after 'C'; "
              "it is left as it is");
    EXPECT_EQ(lines[100], "sorvanto-cli: burst.cho: 200 more problems not shown");
    EXPECT_EQ(r.out, song);
}

TEST_F(SongKeepsItsInput, ATransposedChordKeepsWhatItMeans) {
    Write("a.cho", "[Bb#5]a [Cb#5]b [Fbb5]c\n");
    const CliRun up = Run("song --transpose 1 a.cho");
    EXPECT_NE(up.out.find("[B(#5)]a [C(#5)]b [F(b5)]c"), std::string::npos) << up.out;
    const CliRun inc = Run("song --key C a.cho");
    EXPECT_NE(inc.out.find("[Bb#5]a [B(#5)]b [E(b5)]c"), std::string::npos) << inc.out;
}

TEST_F(SongKeepsItsInput, AChordSheetIsWellFormedXmlWhateverTheTitleHolds) {
    if (std::system("command -v xmllint >/dev/null") != 0)
        GTEST_SKIP() << "xmllint (libxml2-utils) is needed to check the sheet";
    Write("a.cho", "{title: A\xEF\xBF\xBE"
                   "B\xEF\xBF\xBF"
                   "C\xC2\x9B}\n[C]x\n");
    const CliRun r = Run("song --svg sheet.svg a.cho");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(std::system(("xmllint --noout " + ShellQuote(dir + "/sheet.svg")).c_str()), 0);
    EXPECT_NE(ReadFile(dir + "/sheet.svg")
                  .find("A\xEF\xBF\xBD"
                        "B"),
              std::string::npos);
}

} // namespace
