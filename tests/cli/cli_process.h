// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the built sorvanto-cli as a user would, with standard input given.
#include "tests/common/fixture.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <string>
#include <vector>

struct CliRun {
    int status = -1;
    std::string out, err;
};

// Runs program (a copy of the tool, say) with args in workdir.
inline CliRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = {}, const std::string& workdir = {}) {
    QProcess p;
    QStringList list;
    for (const auto& a : args) list << QString::fromStdString(a);
    if (!workdir.empty()) p.setWorkingDirectory(QString::fromStdString(workdir));
    p.start(QString::fromStdString(program), list);
    CliRun r;
    if (!p.waitForStarted(10000)) return r;
    p.write(input.data(), static_cast<qint64>(input.size()));
    p.closeWriteChannel();
    p.waitForFinished(60000);
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}

inline CliRun RunCli(const std::vector<std::string>& args, const std::string& input = {},
                     const std::string& workdir = {}) {
    return RunProgram(SORVANTO_BIN_DIR "/sorvanto-cli", args, input, workdir);
}

// The lines of a text, without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A test that runs the tool in a fresh folder of its own.
class CliFolderTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = MakeTempDir(); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    }

    // Runs sorvanto-cli in the test's folder; args are split at blanks.
    CliRun Run(const std::string& args) {
        std::vector<std::string> words;
        std::stringstream ss(args);
        for (std::string w; ss >> w;) words.push_back(w);
        return RunCli(words, {}, dir);
    }

    std::string dir;
};
