// SPDX-License-Identifier: GPL-3.0-or-later
// The built program asked to end from outside, at start-up and later.
#include "tests/common/case_name.h"
#include "tests/common/fixture.h"

#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Whether process pid catches signal sig, from its status in /proc.
bool Catches(qint64 pid, int sig) {
    // A process that has gone leaves no file to open, so no line is read and the answer is false.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0) {
            // The mask is hexadecimal with signal n at bit n - 1: SIGTERM, 15, is bit 14 (0x4000)
            // and SIGINT, 2, is bit 1 (0x2).
            const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
            return (mask >> (sig - 1)) & 1;
        }
    return false;
}

struct SignalCase {
    const char* what;
    bool library; // a good library and its samples, else an empty chords.cfg
    int sig;
    int waitms; // after the handler is in place
    int status; // the exit status expected
};

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.what;
}

class TerminationRequest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(TerminationRequest, EndsTheProgramWithItsStatus) {
    const SignalCase& c = GetParam();
    const std::string dir = MakeTempDir();
    namespace fs = std::filesystem;
    if (c.library) {
        for (const auto& e : fs::directory_iterator(SORVANTO_DATA_DIR))
            fs::copy(e.path(), dir + "/" + e.path().filename().string());
    } else {
        // The unnamed stream creates the file and closes it at once, which leaves it empty.
        std::ofstream(dir + "/chords.cfg");
    }
    QProcess p;
    p.setWorkingDirectory(QString::fromStdString(dir));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets the program open its windows and its sound without a display or a sound device.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SDL_AUDIODRIVER", "dummy");
    p.setProcessEnvironment(env);
    p.start(SORVANTO_BIN_DIR "/sorvanto", {});
    ASSERT_TRUE(p.waitForStarted(10000));
    // A signal sent before its handler is in place would end the process by default, so poll for
    // it, up to 1000 times with 2 ms between.
    for (int i = 0; i < 1000 && !Catches(p.processId(), c.sig); ++i) QThread::msleep(2);
    ASSERT_TRUE(Catches(p.processId(), c.sig)) << "the program never caught the signal";
    QThread::msleep(static_cast<unsigned long>(c.waitms));
    ::kill(static_cast<pid_t>(p.processId()), c.sig);
    const bool ended = p.waitForFinished(10000);
    // ended keeps the result of the wait, so that killing a hung program cannot pass for its own
    // end.
    if (!ended) p.kill();
    EXPECT_TRUE(ended) << c.what << ": still running";
    // Death by the signal itself would be a CrashExit, so this tells a handled signal from an
    // unhandled one.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.what;
    EXPECT_EQ(p.exitCode(), c.status) << c.what;
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Program, TerminationRequest,
    ::testing::Values(SignalCase{"SIGTERM while the library is read", false, SIGTERM, 0, 1},
                      SignalCase{"SIGTERM with the fault's box open", false, SIGTERM, 700, 1},
                      SignalCase{"SIGINT with the fault's box open", false, SIGINT, 700, 1},
                      SignalCase{"SIGTERM while starting", true, SIGTERM, 0, 0},
                      SignalCase{"SIGINT with the windows open", true, SIGINT, 700, 0}),
    Tests::PrintedName());

} // namespace
