// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/common/reference.h"

#include "tests/common/fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

// Compares text with a stored reference and, on a mismatch, saves the actual text and reports a
// diff made by the shell's diff command.
std::string ShellQuote(const std::string& s) {
    std::string q = "'";
    // A quote cannot be escaped inside single quotes, so the string is closed and reopened around
    // it: it's becomes 'it'\''s'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

void ExpectMatchesReference(const std::string& actual, const std::string& refname) {
    const std::string ref = std::string(SORVANTO_TEST_DATA_DIR) + "/" + refname;
    // The temporary stream closes at the end of this statement, so the read below sees the new
    // text.
    if (std::getenv("SORVANTO_UPDATE_REFS")) std::ofstream(ref, std::ios::binary) << actual;
    const std::string expected = ReadFile(ref);
    if (actual == expected) return;
    const std::string actualfile = MakeTempDir() + "/" + refname + "-actual";
    std::filesystem::create_directories(std::filesystem::path(actualfile).parent_path());
    std::ofstream(actualfile, std::ios::binary) << actual;
    std::string diff;
    // If diff cannot be started, the test still fails, with an empty diff.
    if (FILE* p =
            popen(("diff -u " + ShellQuote(ref) + " " + ShellQuote(actualfile)).c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) diff.append(buf, n);
        pclose(p);
    }
    ADD_FAILURE() << refname << " differs (actual in " << actualfile << "):\n" << diff;
}
