// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/common/model_fixture.h"

#include "model/app.h"
#include "model/chordfile.h"
#include "model/globals.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

// Gives every test the same small library and defaults, collects message boxes in messages, and
// offers helpers for reading files and making folders.
const char* ModelTest::kSmallLibrary = "Test library\r\n"
                                       "^Major,1,5,8,1,5,8\r\n"
                                       "^Minor,1,4,8,1,4,8\r\n"
                                       "^7,1,5,8,11,1,5\r\n"
                                       "~User,1,1,1,1,1,1,1,1,1,1,1,1\r\n"
                                       "~Major,1,3,5,6,8,10,12,1,1,1,1,1\r\n"
                                       "~Minor pent.,1,4,6,8,11,1,1,1,1,1,1,1\r\n"
                                       "%Standard,5,10,3,8,12,5\r\n"
                                       "%Drop D,3,10,3,8,12,5\r\n";

void ModelTest::SetUp() {
    Globals::ClearAll();
    App::showMessage = [this](const std::string& m) { messages.push_back(m); };
    LoadLibrary(kSmallLibrary);
    Globals::SetDefaults();
}

void ModelTest::TearDown() {
    // The handler captures this fixture, so it must not outlive the test.
    App::showMessage = nullptr;
}

std::string ModelTest::LoadLibrary(const std::string& text) {
    // The entries are wiped as well as the counts, so a shorter library leaves nothing of a longer
    // one behind.
    for (auto& c : Globals::chords) c = {};
    for (auto& s : Globals::scales) s = {};
    for (auto& t : Globals::tunings) t = {};
    Globals::chordcount = Globals::scalecount = Globals::tuningcount = 0;
    auto err = Globals::LoadChordText(text);
    return err ? *err : std::string();
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps line ends as they are; a file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string MakeTempDir() {
    // mkdtemp writes the final name over the X's, so this must be a writable array. If it fails,
    // the caller gets /tmp itself.
    char tmpl[] = "/tmp/sorvanto-test-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    return dir ? std::string(dir) : std::string("/tmp");
}
