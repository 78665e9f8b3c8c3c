// SPDX-License-Identifier: GPL-3.0-or-later
// Where the tool's output files go: what is not a regular file is written,
// never replaced, and a failure is the system's own text.
#include "tests/cli/shell_run.h"
#include "tests/common/case_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

struct OutputCase {
    const char* command; // writes its file with the option named last
};

void PrintTo(const OutputCase& c, std::ostream* os) {
    *os << c.command;
}

const OutputCase kOutputs[] = {
    {"diagram x32010 --output"},
    {"diagrams C E G --output"},
    {"strum x32010 --wav"},
};

class OutputTargetTest : public ::testing::TestWithParam<OutputCase> {
  protected:
    void SetUp() override {
        dir = MakeTempDir();
        // strum reads its samples from the working folder.
        for (int n = 1; n <= 6; ++n)
            std::ofstream(dir + "/" + std::to_string(n) + ".snd", std::ios::binary)
                << std::string(2000, '\x10');
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    ShellRun Run(const std::string& target, const std::string& redirect = "") {
        return RunShell("cd " + ShellQuote(dir) + " && " + CliPath() + " " + GetParam().command +
                        " " + ShellQuote(target) + " " + redirect);
    }
    std::string dir;
};

TEST_P(OutputTargetTest, FullDeviceIsAWriteErrorOfItsOwnName) {
    const ShellRun r = Run("/dev/full");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "sorvanto-cli: cannot write '/dev/full': No space left on device\n");
    struct stat st {};
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_P(OutputTargetTest, DeviceAndFifoAreWrittenAndStayWhatTheyAre) {
    EXPECT_EQ(Run("/dev/null").status, 0);
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));

    const std::string fifo = dir + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const ShellRun r =
        RunShell("cat " + ShellQuote(fifo) + " | wc -c & " + "cd " + ShellQuote(dir) + " && " +
                 CliPath() + " " + GetParam().command + " pipe; wait");
    EXPECT_EQ(r.err, "");
    EXPECT_GT(std::stol(r.out), 0);
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_P(OutputTargetTest, StandardOutputAsFile) {
    // The same bytes through /dev/stdout, onto a pipe and onto a file.
    const ShellRun piped = Run("/dev/stdout");
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_FALSE(piped.out.empty());
    const std::string file = dir + "/redirected";
    const ShellRun r = Run("/dev/stdout", "> " + ShellQuote(file));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(file), piped.out);
}

INSTANTIATE_TEST_SUITE_P(Commands, OutputTargetTest, ::testing::ValuesIn(kOutputs),
                         Tests::PrintedName());

TEST(OutputTarget, DashIsStandardOutput) {
    const std::string dir = MakeTempDir();
    const ShellRun saved =
        RunShell(CliPath() + " diagram x32010 --output " + ShellQuote(dir + "/saved.txt"));
    ASSERT_EQ(saved.status, 0);
    const ShellRun dash = RunShell(CliPath() + " diagram x32010 --output -");
    EXPECT_EQ(dash.status, 0) << dash.err;
    EXPECT_EQ(dash.out, ReadFile(dir + "/saved.txt"));
    EXPECT_FALSE(std::filesystem::exists("-"));
    std::filesystem::remove_all(dir);
}

} // namespace
