// SPDX-License-Identifier: GPL-3.0-or-later
// The library reader against what is no library: endless, huge or not a file.
#include "model/chordfile.h"
#include "model/globals.h"
#include "tests/common/model_fixture.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace Globals;

namespace {

const std::string kChord = "^Major,1,5,8,1,5,8\r\n";
const std::string kScales = "~User,1,1,1,1,1,1,1,1,1,1,1,1\r\n~Major,1,3,5,6,8,10,12,1,1,1,1,1\r\n";
const std::string kTuning = "%Standard,5,10,3,8,12,5\r\n";
// The order matters, since the reader expects chords, then scales, then tunings.
const std::string kLibrary = kChord + kScales + kTuning;

// With a count of 100 this fills the tuning table, after which the rest of a text no longer
// matters.
std::string Tunings(int count) {
    std::string text;
    for (int k = 1; k <= count; ++k) text += "%T" + std::to_string(k) + ",5,10,3,8,12,5\r\n";
    return text;
}

struct LimitCase {
    const char* what;
    std::string head;  // the library's text, padded with blanks ...
    std::size_t size;  // ... up to this size
    const char* fault; // nothing for a library that loads
};

// Gives each test its own folder, made after the base fixture is set up and removed before it is
// torn down.
class LibraryLimits : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        dir = MakeTempDir();
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        ModelTest::TearDown();
    }
    // Each call overwrites the same chords.cfg, so a file has to be loaded before the next one is
    // written.
    std::string File(const std::string& bytes) {
        const std::string path = dir + "/chords.cfg";
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Turns the empty optional of a successful load into a word, so that both outcomes compare and
    // print as strings.
    static std::string Fault(const std::optional<std::string>& f) { return f.value_or("loaded"); }
    std::string dir;
};

TEST_F(LibraryLimits, TextPastTheLimitFailsAsTooLargeOrAsMissingASection) {
    const std::size_t over = kMaxLibraryBytes + 1;
    // What is missing at the cut decides the message. Without chords, scales or tunings, that
    // section is reported. With one tuning, more could have followed, so the size is the fault.
    // With a hundred, nothing after them would be kept, and the oversized text still loads.
    const LimitCase cases[] = {
        {"whole library at the limit", kLibrary, kMaxLibraryBytes, nullptr},
        {"nothing but blanks", "", over, "No chords in chords.cfg !"},
        {"chords, then blanks", kChord, over, "No scales in chords.cfg !"},
        {"scales, then blanks", kChord + kScales, over, "No tunings in chords.cfg !"},
        {"a tuning, then blanks", kLibrary, over, "Chords.cfg is larger than 1 MiB !"},
        {"a hundred tunings, then what is ignored", kChord + kScales + Tunings(100), over, nullptr},
    };
    for (const auto& c : cases) {
        std::string bytes = c.head;
        // The heads are shorter than the size asked for, so this pads and does not cut.
        bytes.resize(c.size, ' ');
        // The tables are global, so they are emptied before each load to keep one case from
        // leaning on the last.
        ClearAll();
        EXPECT_EQ(Fault(LoadChordText(bytes)), c.fault ? c.fault : "loaded") << c.what;
        ClearAll();
        EXPECT_EQ(Fault(LoadChordFile(File(bytes))), c.fault ? c.fault : "loaded") << c.what;
    }
    // A name as long as the limit allows is cut like any other text.
    ClearAll();
    EXPECT_EQ(Fault(LoadChordText("^" + std::string(over, 'n'))),
              "Chords.cfg is larger than 1 MiB !");
}

TEST_F(LibraryLimits, HugeSparseFileEndsQuickly) {
    const std::string path = File("");
    // Extending an empty file this way gives 4 GiB that read as zero bytes, which hold no marker,
    // without writing them to disk. The shift is done in off_t because 4 << 30 does not fit a
    // 32-bit int.
    ASSERT_EQ(::truncate(path.c_str(), off_t{4} << 30), 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Fault(LoadChordFile(path)), "No chords in chords.cfg !");
    // Reading the whole file would take many seconds; the limit takes a moment.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST_F(LibraryLimits, OnlyARegularFileIsALibrary) {
    const std::string fifo = dir + "/fifo";
    // No process opens the other end, so an ordinary blocking open for reading would hang the test
    // here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Each would block, run on without end or read nothing.
    for (const std::string& path :
         {fifo, std::string("/dev/zero"), std::string("/dev/null"), dir}) {
        ClearAll();
        EXPECT_EQ(Fault(LoadChordFile(path)), "Chords.cfg not found !") << path;
    }
}

TEST_F(LibraryLimits, WhatKeptAFileFromBeingReadIsToldBesideTheMessage) {
    using F = LibraryFileFault;
    const std::size_t over = kMaxLibraryBytes + 1;
    std::string chordsthenblanks = kChord;
    chordsthenblanks.resize(over, ' ');
    std::string badthenblanks = "^Bad,1,5,13,1,5,8\r\n";
    badthenblanks.resize(over, ' ');
    std::string atthelimit = kLibrary;
    atthelimit.resize(kMaxLibraryBytes, ' ');
    // The message alone cannot tell a missing file from a folder, so the fault kind and the error
    // number are checked beside it. The number is set where opening failed and is 0 in the other
    // rows. A text cut at the limit keeps the message about its missing section and adds TooLarge.
    const struct {
        const char* what;
        std::string path;
        const char* message;
        F file;
        int error;
    } cases[] = {
        {"missing", dir + "/missing.cfg", "Chords.cfg not found !", F::CannotOpen, ENOENT},
        {"a folder", dir, "Chords.cfg not found !", F::NotRegular, 0},
        {"a device", "/dev/zero", "Chords.cfg not found !", F::NotRegular, 0},
        {"cut at the limit", File(chordsthenblanks), "No scales in chords.cfg !", F::TooLarge, 0},
        // A fault met before the limit is the text's own.
        {"large, with a fault early on", dir + "/bad.cfg", "Invalid value ! Chord: Bad", F::None,
         0},
        {"whole at the limit", dir + "/limit.cfg", nullptr, F::None, 0},
    };
    // These two have names of their own because File would overwrite the chords.cfg that the table
    // above has already written.
    std::ofstream(dir + "/bad.cfg", std::ios::binary) << badthenblanks;
    std::ofstream(dir + "/limit.cfg", std::ios::binary) << atthelimit;
    for (const auto& c : cases) {
        ClearAll();
        const LibraryLoad load = ReadChordFile(c.path);
        EXPECT_EQ(Fault(load.message), c.message ? c.message : "loaded") << c.what;
        EXPECT_EQ(load.file, c.file) << c.what;
        EXPECT_EQ(load.error, c.error) << c.what;
    }
}

TEST_F(LibraryLimits, PiecesOfTheFileJoinAsOneText) {
    // A CR LF split between two reads of the file stays one line end, and a
    // lone LF after a split still gets its CR.
    for (std::size_t pad : {65535u, 65536u, 65534u, 131071u}) {
        ClearAll();
        const std::string bytes =
            std::string(pad, ' ') + "\r\n^Sus,1,6,8,1,6\n" + kScales + kTuning;
        EXPECT_EQ(Fault(LoadChordFile(File(bytes))), "Invalid amount of data ! Chord: Sus") << pad;
        // Here the lone LF sits at the offset of the pad itself, so 65536 makes it the first byte
        // after the edge.
        const std::string good = std::string(pad, ' ') + "\n" + kLibrary;
        ClearAll();
        EXPECT_EQ(Fault(LoadChordFile(File(good))), "loaded") << pad;
        EXPECT_EQ(chords[1].name, "Major");
        ClearAll();
    }
}

} // namespace
