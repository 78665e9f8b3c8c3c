// SPDX-License-Identifier: GPL-3.0-or-later
// Where the tool's output files go: what is not a regular file is written,
// never replaced, and a failure is the system's own text.
#include "tests/cli/shell_run.h"
#include "tests/common/case_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct OutputCase {
    const char* command; // writes its file with the option named last
};

// Test listings show the command, not the case's bytes.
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
    EXPECT_EQ(r.err, "sorvanto-cli: /dev/full: No space left on device\n");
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

TEST_P(OutputTargetTest, ReadOnlyFileIsRefusedAndKept) {
    // Its owner made it read-only in a folder they may write: a rename would
    // replace it, and cp and the shell refuse it. Root may write any file, so
    // as root the tool runs as an ordinary user, from a copy that user can
    // reach, with the library beside it.
    namespace fs = std::filesystem;
    const bool root = ::geteuid() == 0;
    std::string cli = CliPath();
    if (root) {
        fs::copy_file(std::string(SORVANTO_BIN_DIR) + "/sorvanto-cli", dir + "/sorvanto-cli");
        fs::copy_file(std::string(SORVANTO_DATA_DIR) + "/chords.cfg", dir + "/chords.cfg");
        cli = "setpriv --reuid=65534 --regid=65534 --clear-groups ./sorvanto-cli";
    }
    std::ofstream(dir + "/keep", std::ios::binary) << "the take of yesterday";
    ASSERT_EQ(::chmod((dir + "/keep").c_str(), 0444), 0);
    if (root) {
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            ASSERT_EQ(::chown(e.path().c_str(), 65534, 65534), 0);
        }
        ASSERT_EQ(::chown(dir.c_str(), 65534, 65534), 0);
    }

    const ShellRun r =
        RunShell("cd " + ShellQuote(dir) + " && " + cli + " " + GetParam().command + " keep");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "sorvanto-cli: keep: Permission denied\n");
    EXPECT_EQ(ReadFile(dir + "/keep"), "the take of yesterday");
    struct stat st {};
    ASSERT_EQ(::stat((dir + "/keep").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_NE(e.path().filename().string().front(), '.') << "left behind: " << e.path();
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
