// SPDX-License-Identifier: GPL-3.0-or-later
// The tool finds its data as the program does: chords.cfg in the working
// folder, else the data folder installed beside it (share/sorvanto next to
// its bin folder). Each test installs a copy of the tool in a tree of its own.
#include "tests/cli/cli_process.h"
#include "tests/common/fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kLibrary = "Two chords\r\n"
                             "^Major,1,5,8,1,5,8\r\n"
                             "^Minor,1,4,8,1,4,8\r\n"
                             "~User,1,1,1,1,1,1,1,1,1,1,1,1\r\n"
                             "~Major,1,3,5,6,8,10,12,1,1,1,1,1\r\n"
                             "%Standard,5,10,3,8,12,5\r\n";

class InstalledTool : public ::testing::Test {
  protected:
    void SetUp() override {
        root = MakeTempDir();
        fs::create_directories(root + "/bin");
        fs::create_directories(root + "/work");
        fs::copy_file(SORVANTO_BIN_DIR "/sorvanto-cli", root + "/bin/sorvanto-cli");
        data = fs::weakly_canonical(root + "/share/sorvanto").string();
    }
    void TearDown() override { fs::remove_all(root); }

    // The data folder as the package installs it: the library, and the samples if asked.
    void Install(bool samples) {
        fs::create_directories(data);
        fs::copy_file(SORVANTO_DATA_DIR "/chords.cfg", data + "/chords.cfg");
        for (int n = 1; samples && n <= 6; ++n) {
            const std::string name = "/" + std::to_string(n) + ".snd";
            fs::copy_file(SORVANTO_DATA_DIR + name, data + name);
        }
    }

    CliRun Run(const std::vector<std::string>& args) {
        return RunProgram(root + "/bin/sorvanto-cli", args, {}, root + "/work");
    }

    std::string root, data;
};

} // namespace

TEST_F(InstalledTool, ReadsTheInstalledLibraryFromAnyFolder) {
    Install(false);
    CliRun installed = Run({"check"});
    CliRun named = Run({"check", data + "/chords.cfg"});
    EXPECT_EQ(installed.status, 0) << installed.err;
    EXPECT_EQ(installed.out, named.out);
    // Commands that read the library by name find the installed one.
    CliRun tuned = Run({"positions", "--tuning", "Drop D", "D"});
    EXPECT_EQ(tuned.status, 0) << tuned.err;
    EXPECT_EQ(tuned.out.rfind("bass string 6 fret 0:", 0), 0u) << tuned.out;
    CliRun chart = Run({"chart", "A", "Major"});
    EXPECT_EQ(chart.status, 0) << chart.err;
}

TEST_F(InstalledTool, ALibraryInTheWorkingFolderComesFirst) {
    Install(false);
    std::ofstream(root + "/work/chords.cfg", std::ios::binary) << kLibrary;
    CliRun r = Run({"check"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "chords 2\nscales 1\ntunings 1\n");
}

TEST_F(InstalledTool, ALibraryFoundNowhereNamesThePlacesTriedAndLibrary) {
    const std::string expected =
        "Chords.cfg not found ! (no chords.cfg in the working directory and " + data +
        "; name a library with --library FILE)\n";
    for (const std::vector<std::string>& args : {std::vector<std::string>{"check"},
                                                 {"chart", "A", "Major"},
                                                 {"scales", "C", "E", "G"},
                                                 {"positions", "--tuning", "Drop D", "D"}}) {
        CliRun r = Run(args);
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_EQ(r.out, "") << args[0];
        EXPECT_EQ(r.err, expected) << args[0];
    }
    // A library the user names is named with the system's reason.
    CliRun named = Run({"check", "mine.cfg"});
    EXPECT_EQ(named.err, "sorvanto-cli: mine.cfg: No such file or directory\n");
}

TEST_F(InstalledTool, StrumTakesTheSamplesFromTheSameFolder) {
    Install(true);
    CliRun r = Run({"strum", "x32010", "--wav", "c.wav"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_GT(fs::file_size(root + "/work/c.wav"), 44u);
    fs::remove(data + "/4.snd");
    r = Run({"strum", "x32010", "--wav", "d.wav"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no sample for string 4"), std::string::npos) << r.err;
}
