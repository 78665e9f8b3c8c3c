// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/chordfile.h"
#include "model/globals.h"
#include "tests/common/case_name.h"
#include "tests/common/model_fixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Globals;

namespace {

// Lines joined with CR LF, each line ended by one.
std::string Lines(const std::vector<std::string>& lines, const std::string& eol = "\r\n") {
    std::string text;
    // The ending also follows the last line, so the text does not stop inside a value.
    // LoneLineFeedsReadAsCrLf passes "\n" to get the same lines with the other ending.
    for (const auto& l : lines) text += l + eol;
    return text;
}

// The first line holds none of the markers ^, ~ and %, so it is passed over as text. Scale slots
// start at 0, which puts Placeholder in slot 0 and the Major scale in slot 1.
const std::vector<std::string> kExample = {"Library of chords, scales and tunings",
                                           "^Major,1,5,8,1,5,8",
                                           "^Minor,1,4,8,1,4,8",
                                           "~Placeholder,1,1,1,1,1,1,1,1,1,1,1,1",
                                           "~Major,1,3,5,6,8,10,12,1,1,1,1,1",
                                           "%Standard,5,10,3,8,12,5"};

// One valid piece for each section. The cases join them in the order chords, scales, tunings, so
// that the entry under test is the one thing that can stop the load.
const std::string kChord = "^Major,1,5,8,1,5,8\r\n";
// Two scale lines are needed for a scalecount of 1: the count is the highest slot in use, and the
// first line fills slot 0.
const std::string kScales = "~User,1,1,1,1,1,1,1,1,1,1,1,1\r\n~Major,1,3,5,6,8,10,12,1,1,1,1,1\r\n";
const std::string kTuning = "%Standard,5,10,3,8,12,5\r\n";

std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

} // namespace

class ChordFileTest : public ModelTest {};

TEST_F(ChordFileTest, ExampleLibraryLoads) {
    ASSERT_EQ(LoadLibrary(Lines(kExample)), "");
    EXPECT_EQ(chordcount, 2);
    EXPECT_EQ(scalecount, 1);
    EXPECT_EQ(tuningcount, 1);
    EXPECT_EQ(chords[2].name, "Minor");
    EXPECT_EQ(scales[0].name, "Placeholder");
    EXPECT_EQ(scales[1].name, "Major");
    // Values are stored from notes[1] on, so the seventh value of the Major line, 12, is notes[7].
    EXPECT_EQ(scales[1].notes[7], 12);
    ApplyTuning(tunings[1]);
    // A library line runs from string 6 to string 1 while tuning is indexed by string number, so
    // ApplyTuning has to reverse it: 5,10,3,8,12,5 becomes 5,12,8,3,10,5 behind slot 0.
    EXPECT_EQ(tuning, (std::array<int, 7>{0, 5, 12, 8, 3, 10, 5})); // E B G D A E from string 1
}

struct FaultCase {
    const char* what;
    std::string text;
    // Compared as a whole, so the section word and the entry's name inside it must match too.
    std::string message;
};

// Test listings show what a case is about, not its bytes.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.what;
}

class ChordFileFaults : public ModelTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ChordFileFaults, StopWithTheirMessage) {
    EXPECT_EQ(LoadLibrary(GetParam().text), GetParam().message) << GetParam().what;
}

// Sections are read in order, so a fault in a later one needs valid earlier ones in front of it. A
// marker that is the file's last character starts no entry, and its section counts as missing.
// Values run from 1 to 12, which makes 0, 13 and 20 faults. On a line that ends early the amount
// is judged first: ^Both,1,5,99 has three values and reports the amount, not the 99. Where the
// file itself ends after the separator, as in the EndOfFile case %Std,5,10,3,8,99, the bad value
// is reported instead.
INSTANTIATE_TEST_SUITE_P(
    Messages, ChordFileFaults,
    ::testing::Values(
        FaultCase{"empty file", "", "No chords in chords.cfg !"},
        FaultCase{"text only", "Chords: none yet\r\n", "No chords in chords.cfg !"},
        FaultCase{"scales and tunings without chords", kScales + kTuning,
                  "No chords in chords.cfg !"},
        FaultCase{"caret as the last character", "Library\r\n^", "No chords in chords.cfg !"},
        FaultCase{"five chord values", "^Sus,1,6,8,1,6\r\n" + kScales + kTuning,
                  "Invalid amount of data ! Chord: Sus"},
        FaultCase{"chord value 13", "^Bad,1,5,13,1,5,8\r\n" + kScales + kTuning,
                  "Invalid value ! Chord: Bad"},
        FaultCase{"chord value 0", "^Zero,0,5,8,1,5,8\r\n" + kScales + kTuning,
                  "Invalid value ! Chord: Zero"},
        FaultCase{"blank before a digit", "^Gap,1, 5,8,1,5,8\r\n" + kScales + kTuning,
                  "Invalid value ! Chord: Gap"},
        FaultCase{"amount is checked before the range", "^Both,1,5,99\r\n" + kScales + kTuning,
                  "Invalid amount of data ! Chord: Both"},
        FaultCase{"chord line last", kChord, "No scales in chords.cfg !"},
        FaultCase{"tilde as the last character", kChord + "~", "No scales in chords.cfg !"},
        FaultCase{"eleven scale values", kChord + "~Short,1,3,5,6,8,10,12,1,1,1,1\r\n" + kTuning,
                  "Invalid amount of data ! Scale: Short"},
        FaultCase{"scale value 20",
                  kChord + kScales + "~High,1,3,5,6,8,10,20,1,1,1,1,1\r\n" + kTuning,
                  "Invalid value ! Scale: High"},
        FaultCase{"scale line last", kChord + kScales, "No tunings in chords.cfg !"},
        FaultCase{"percent as the last character", kChord + kScales + "%",
                  "No tunings in chords.cfg !"},
        FaultCase{"five tuning values", kChord + kScales + "%Five,5,10,3,8,12\r\n",
                  "Invalid amount of data ! Tuning: Five"},
        FaultCase{"tuning value 0", kChord + kScales + "%Low,0,10,3,8,12,5\r\n",
                  "Invalid value ! Tuning: Low"}),
    Tests::PrintedName());

// Where the file ends inside an entry: the name and a value's start are
// missing data, a value the end of the file cuts off counts as ended.
INSTANTIATE_TEST_SUITE_P(
    EndOfFile, ChordFileFaults,
    ::testing::Values(
        FaultCase{"inside a chord name", "^Maj", "Invalid amount of data ! Chord: Maj"},
        FaultCase{"after a chord name", "^Maj,", "Invalid amount of data ! Chord: Maj"},
        FaultCase{"inside a tuning name", kChord + kScales + "%Stan",
                  "Invalid amount of data ! Tuning: Stan"},
        FaultCase{"before the fifth value", kChord + kScales + "%Std,5,10,3,8,",
                  "Invalid amount of data ! Tuning: Std"},
        FaultCase{"after the fifth value", kChord + kScales + "%Std,5,10,3,8,12",
                  "Invalid amount of data ! Tuning: Std"},
        FaultCase{"before the sixth value", kChord + kScales + "%Std,5,10,3,8,12,",
                  "Invalid amount of data ! Tuning: Std"},
        FaultCase{"bad value before the cut", kChord + kScales + "%Std,5,10,3,8,99,",
                  "Invalid value ! Tuning: Std"},
        FaultCase{"bad last value", kChord + kScales + "%Std,5,10,3,8,12,13",
                  "Invalid value ! Tuning: Std"},
        FaultCase{"Ctrl-Z ends the file", kChord + "\x1A" + kScales + kTuning,
                  "No scales in chords.cfg !"},
        FaultCase{"Ctrl-Z inside a name", kChord + kScales + "%Std\x1A,5,10,3,8,12,5\r\n",
                  "Invalid amount of data ! Tuning: Std"}),
    Tests::PrintedName());

// Long runs of characters in a value never overflow into a valid value.
INSTANTIATE_TEST_SUITE_P(
    LongValues, ChordFileFaults,
    ::testing::Values(
        FaultCase{"wraps to 5 in 32 bits", "^Wrap,1,2147483653,8,1,5,8\r\n" + kScales + kTuning,
                  "Invalid value ! Chord: Wrap"},
        FaultCase{"wraps to 5 in 64 bits",
                  "^Wrap,1,9223372036854775813,8,1,5,8\r\n" + kScales + kTuning,
                  "Invalid value ! Chord: Wrap"},
        FaultCase{"a hundred thousand digits",
                  "^Long,1," + Repeat('9', 100000) + ",8,1,5,8\r\n" + kScales + kTuning,
                  "Invalid value ! Chord: Long"},
        FaultCase{"a long run of high bytes",
                  "^Long,1,5,8,1,5," + Repeat('\xFF', 100000) + "\r\n" + kScales + kTuning,
                  "Invalid value ! Chord: Long"},
        FaultCase{"a long run of low bytes",
                  "^Long,1,5,8,1,5," + Repeat('\x01', 100000) + "\r\n" + kScales + kTuning,
                  "Invalid value ! Chord: Long"}),
    Tests::PrintedName());

struct LoadCase {
    const char* what;
    std::string text;
    // The scales number is the highest slot filled, so 0 stands for one scale line and 1 for two.
    int chords, scales, tunings;
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay in the
// namespace that declares LoadCase.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.what;
}

class ChordFileLoads : public ModelTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ChordFileLoads, WithTheseCounts) {
    const auto& p = GetParam();
    // A fault ends the case here, because the counts below describe a completed load.
    ASSERT_EQ(LoadLibrary(p.text), "") << p.what;
    EXPECT_EQ(chordcount, p.chords) << p.what;
    EXPECT_EQ(scalecount, p.scales) << p.what;
    EXPECT_EQ(tuningcount, p.tunings) << p.what;
}

// Extra values after the sixth chord value are passed over as text. After a complete entry the
// reader consumes the separator and one more character, normally the LF of a CR LF. With lone CRs
// that character is the next marker: after A's last 8 and its CR, the ^ of B is dropped, B passes
// as text, and the ^ of C is seen again, so two chords are counted, not three. The %T glued to the
// last scale is lost the same way and leaves %Std as the one tuning. Markers of another section,
// such as ~ and % before the first chord, are text.
INSTANTIATE_TEST_SUITE_P(
    Forms, ChordFileLoads,
    ::testing::Values(
        LoadCase{"seven values", "^Seven,1,5,8,1,5,8,12\r\n" + kScales + kTuning, 1, 1, 1},
        LoadCase{"final comma", "^Comma,1,5,8,1,5,8,\r\n" + kScales + kTuning, 1, 1, 1},
        LoadCase{"single scale entry", kChord + "~User,1,1,1,1,1,1,1,1,1,1,1,1\r\n" + kTuning, 1, 0,
                 1},
        LoadCase{"text between entries",
                 "head ~ % text\r\n^A,1,5,8,1,5,8, major\r\nnote\r\n" + kScales + kTuning, 1, 1, 1},
        LoadCase{"last line without its line break", kChord + kScales + "%Std,5,10,3,8,12,5", 1, 1,
                 1},
        LoadCase{"Ctrl-Z after the tunings", kChord + kScales + kTuning + "\x1A%More,5,10,3,8,12,5",
                 1, 1, 1},
        LoadCase{"Ctrl-Z ends the last value", kChord + kScales + "%Std,5,10,3,8,12,5\x1A", 1, 1,
                 1},
        LoadCase{"a caret inside the scales is text",
                 kChord + "~U,1,1,1,1,1,1,1,1,1,1,1,1\r\n^x\r\n" + kTuning, 1, 0, 1},
        // The character after the last value's separator is dropped unseen.
        LoadCase{"marker right after the separator",
                 "^A,1,5,8,1,5,8,^B,1,4,8,1,4,8\r\n" + kScales + kTuning, 1, 1, 1},
        LoadCase{"lone CR line ends",
                 "^A,1,5,8,1,5,8\r^B,1,4,8,1,4,8\r^C,1,4,7,1,4,7\r\n" + kScales + kTuning, 2, 1, 1},
        LoadCase{"percent right after the last scale",
                 kChord + "~U,1,1,1,1,1,1,1,1,1,1,1,1,%T,5,10,3,8,12,5\r\n%Std,5,10,3,8,12,5\r\n",
                 1, 0, 1}),
    Tests::PrintedName());

// Each section gets more entries than its table takes: 120 chords, 106 scales and 110 tunings. The
// surplus is ignored without a fault, and the name checks on slot 100 show that late entries do
// not overwrite the last one kept.
TEST_F(ChordFileTest, TablesStopAtTheirLimits) {
    std::string text;
    for (int i = 1; i <= 120; ++i) text += "^C" + std::to_string(i) + ",1,5,8,1,5,8\r\n";
    // Counting from 0 makes each scale's name match its slot, so S100 belongs in slot 100, the
    // 101st scale.
    for (int j = 0; j <= 105; ++j)
        text += "~S" + std::to_string(j) + ",1,3,5,6,8,10,12,1,1,1,1,1\r\n";
    for (int k = 1; k <= 110; ++k) text += "%T" + std::to_string(k) + ",5,10,3,8,12,5\r\n";
    ASSERT_EQ(LoadLibrary(text), "");
    EXPECT_EQ(chordcount, 100);
    EXPECT_EQ(chords[100].name, "C100");
    EXPECT_EQ(scalecount, 100);
    EXPECT_EQ(scales[0].name, "S0");
    EXPECT_EQ(scales[100].name, "S100");
    EXPECT_EQ(tuningcount, 100);
    EXPECT_EQ(tunings[100].name, "T100");
}

TEST_F(ChordFileTest, NamesKeepEveryCharacterUpToTheComma) {
    // The dim name is split into two literals because a hex escape takes every hex digit that
    // follows; written together, the 7 would become part of \xBA.
    std::string text = "^ Major 7 ,1,5,8,12,1,5\r\n"
                       "^,,1,5,8,1,5,8\r\n" // a comma right after the marker is the name
                       "^dim\xBA"
                       "7,1,4,7,10,1,4\r\n" // code page 1252 bytes stay as they are
                       + kScales + kTuning;
    ASSERT_EQ(LoadLibrary(text), "");
    ASSERT_EQ(chordcount, 3);
    EXPECT_EQ(chords[1].name, " Major 7 ");
    EXPECT_EQ(chords[1].notes, (std::array<int, 7>{0, 1, 5, 8, 12, 1, 5}));
    // The first character after the marker belongs to the name even when it is a comma, and the
    // second comma ends the name. The check on notes[1] shows that the values are not shifted by
    // it.
    EXPECT_EQ(chords[2].name, ",");
    EXPECT_EQ(chords[2].notes[1], 1);
    EXPECT_EQ(chords[3].name, "dim\xBA"
                              "7");
}

TEST_F(ChordFileTest, LeadingZerosAreDigits) {
    // The values are read as decimal whatever their length: 005 is 5, and 08 is 8 rather than a
    // malformed octal number.
    ASSERT_EQ(LoadLibrary("^Z,01,005,8,1,5,08\r\n" + kScales + kTuning), "");
    EXPECT_EQ(chords[1].notes, (std::array<int, 7>{0, 1, 5, 8, 1, 5, 8}));
}

// A library saved with lone LF line ends, as editors on Linux do, reads
// exactly like the same library with CR LF.
TEST_F(ChordFileTest, LoneLineFeedsReadAsCrLf) {
    // The extra chord comes after the tunings, where a ^ no longer starts an entry, so chordcount
    // stays 2 with either line ending.
    std::string lf = Lines(kExample, "\n") + "^After,1,5,8,1,5,8\n";
    std::string crlf = Lines(kExample, "\r\n") + "^After,1,5,8,1,5,8\r\n";
    ASSERT_EQ(LoadLibrary(crlf), "");
    auto chords1 = chords;
    auto scales1 = scales;
    auto tunings1 = tunings;
    ASSERT_EQ(LoadLibrary(lf), "");
    // The counts start afresh with the second load; were they added up, this would be 4.
    EXPECT_EQ(chordcount, 2);
    EXPECT_EQ(scalecount, 1);
    EXPECT_EQ(tuningcount, 1);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(chords[i].name, chords1[i].name);
        EXPECT_EQ(chords[i].notes, chords1[i].notes);
    }
    // Scales are compared from slot 0, chords and tunings from slot 1, as each table is filled.
    for (int j = 0; j <= 1; ++j) EXPECT_EQ(scales[j].notes, scales1[j].notes);
    EXPECT_EQ(tunings[1].notes, tunings1[1].notes);

    // The faults read the same too: a short line is short, not an invalid value.
    EXPECT_EQ(LoadLibrary("^Sus,1,6,8,1,6\n" + kScales + kTuning),
              "Invalid amount of data ! Chord: Sus");
}

TEST_F(ChordFileTest, MissingFileIsNotFound) {
    EXPECT_EQ(LoadChordFile("/nonexistent/chords.cfg"), "Chords.cfg not found !");
    std::string dir = MakeTempDir();
    // A path that exists but is a folder gives the same message as a missing file.
    EXPECT_EQ(LoadChordFile(dir), "Chords.cfg not found !");
    std::filesystem::remove_all(dir);
}

TEST_F(ChordFileTest, ReadsTheNamedFile) {
    std::string dir = MakeTempDir();
    std::string path = dir + "/chords.cfg";
    // Binary mode keeps the CR LF bytes as written. The stream is a temporary, so it is flushed
    // and closed at the end of this statement, before LoadChordFile opens the path.
    std::ofstream(path, std::ios::binary) << Lines(kExample);
    for (auto& c : chords) c = {};
    for (auto& s : scales) s = {};
    for (auto& t : tunings) t = {};
    // Success is an empty optional here, while LoadLibrary in the tests above reports it as an
    // empty string.
    EXPECT_EQ(LoadChordFile(path), std::nullopt);
    EXPECT_EQ(chordcount, 2);
    std::filesystem::remove_all(dir);
}
