// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a shell command line, for cases that need the shell's redirections:
// standard output onto /dev/full or closed, standard input from a folder.
#include "tests/common/fixture.h"
#include "tests/common/reference.h"

#include <cstdio>
#include <string>
#include <sys/wait.h>

struct ShellRun {
    int status = -1; // the exit status, or 128 + the signal that ended it
    std::string out, err;
};

// The built tool, quoted for the shell.
inline std::string CliPath() {
    return ShellQuote(std::string(SORVANTO_BIN_DIR) + "/sorvanto-cli");
}

// Runs script with sh -c; its standard output and standard error are caught
// unless the script redirects them itself.
inline ShellRun RunShell(const std::string& script) {
    const std::string errfile = MakeTempDir() + "/stderr";
    const std::string cmd = "{ " + script + "\n} 2>" + ShellQuote(errfile);
    ShellRun r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    const int raw = ::pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    r.err = ReadFile(errfile);
    return r;
}
