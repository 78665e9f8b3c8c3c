// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "tests/common/fixture.h"

#include <sys/wait.h>

#include <cstdlib>
#include <string>

// What a run of the built sorvanto-cli printed and how it ended.
struct CliResult {
    int status = -1; // exit status, -1 when it did not exit normally
    std::string out, err;
};

// Runs sorvanto-cli with args (already quoted for the shell) in the folder dir.
inline CliResult RunCli(const std::string& dir, const std::string& args) {
    std::string cmd =
        "cd '" + dir + "' && '" SORVANTO_BIN_DIR "/sorvanto-cli' " + args + " >out.txt 2>err.txt";
    CliResult r;
    int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadFile(dir + "/out.txt");
    r.err = ReadFile(dir + "/err.txt");
    return r;
}
