// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the built sorvanto-cli as a user would, with standard input given.
#include <QProcess>
#include <QStringList>

#include <string>
#include <vector>

struct CliRun {
    int status = -1;
    std::string out, err;
};

inline CliRun RunCli(const std::vector<std::string>& args, const std::string& input = {},
                     const std::string& workdir = {}) {
    QProcess p;
    QStringList list;
    for (const auto& a : args) list << QString::fromStdString(a);
    if (!workdir.empty()) p.setWorkingDirectory(QString::fromStdString(workdir));
    p.start(QStringLiteral(SORVANTO_BIN_DIR "/sorvanto-cli"), list);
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
