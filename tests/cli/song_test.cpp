// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli song on the fixture songs, and its errors.
#include "tests/cli/cli_process.h"
#include "tests/common/case_name.h"
#include "tests/common/reference.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The name is joined on as it stands and the file's existence is not checked, so a misspelt
// fixture shows up as a failed run in the test that uses it. Tests that check messages call this
// again, because the messages repeat the path as it was given.
std::string Song(const std::string& name) {
    return std::string(SORVANTO_TEST_DATA_DIR) + "/songs/" + name;
}

// One run of the command and what it must give. The status is held beside the reference because
// the two are independent: bad-chord.cho ends with 1 and still has a whole song to compare.
struct FixtureCase {
    std::string song;
    // Each element is one argument of the command line, so an option and its value are two
    // strings: "--transpose" and then "3".
    std::vector<std::string> options;
    std::string reference; // in tests/data/songs
    int status;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FixtureCase; elsewhere a failure would print the case's raw bytes.
void PrintTo(const FixtureCase& c, std::ostream* os) {
    *os << c.reference;
}

class SongFixture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(SongFixture, WritesTheReferenceSong) {
    const FixtureCase& c = GetParam();
    std::vector<std::string> args{"song"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(Song(c.song));
    const CliRun r = RunCli(args);
    // A wrong status does not stop the test, so the output is still compared and one run shows
    // both differences.
    EXPECT_EQ(r.status, c.status) << r.err;
    ExpectMatchesReference(r.out, "songs/" + c.reference);
}

INSTANTIATE_TEST_SUITE_P(
    Songs, SongFixture,
    ::testing::Values(
        FixtureCase{"standard.cho", {}, "standard-ref.cho", 0},
        FixtureCase{"standard.cho", {"--transpose", "3"}, "standard-transpose3-ref.cho", 0},
        FixtureCase{"dadgad-capo.cho",
                    {"--tuning", "D,A,D,G,A,D", "--capo", "2"},
                    "dadgad-capo-ref.cho",
                    0},
        FixtureCase{"slash-power.cho", {}, "slash-power-ref.cho", 0},
        FixtureCase{
            "slash-power.cho", {"--transpose", "-2", "--key", "F"}, "slash-power-key-f-ref.cho", 0},
        FixtureCase{"bad-chord.cho", {}, "bad-chord-ref.cho", 1},
        // The chords are the shapes played above the song's own capo.
        FixtureCase{"capo.cho", {}, "capo-ref.cho", 0},
        FixtureCase{"capo.cho", {"--capo", "0"}, "capo-removed-ref.cho", 0},
        FixtureCase{"sounding.cho", {"--shapes-for-capo", "3"}, "sounding-shapes3-ref.cho", 0},
        FixtureCase{"chord-directive.cho", {}, "chord-directive-ref.cho", 0},
        FixtureCase{"latin1.cho", {"--encoding", "latin1"}, "latin1-ref.cho", 0},
        FixtureCase{"standard.cho", {"--no-fingers"}, "standard-no-fingers-ref.cho", 0}),
    [](const ::testing::TestParamInfo<FixtureCase>& info) {
        // GoogleTest takes only letters, digits and underscores in a case name, and no name twice
        // in a suite. The reference names the case because several cases share a song:
        // standard-transpose3-ref.cho gives standard_transpose3_ref.
        std::string name = info.param.reference.substr(0, info.param.reference.find('.'));
        // The cast below is needed because std::isalnum is undefined for a negative value, which a
        // plain char can hold.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(SongCommand, ReportsEveryBadChordByLineAndColumnAndStillWritesTheSong) {
    const CliRun r = RunCli({"song", Song("bad-chord.cho")});
    EXPECT_EQ(r.status, 1);
    const std::string at = Song("bad-chord.cho");
    EXPECT_EQ(Lines(r.err),
              (std::vector<std::string>{
                  "sorvanto-cli: " + at +
                      ":4:21: cannot read the chord 'H7': a chord symbol starts "
                      "with its root, a letter A to G; it is left as it is",
                  "sorvanto-cli: " + at +
                      ":4:46: cannot read the chord 'Xyz': a chord symbol "
                      "starts with its root, a letter A to G; it is left as it is",
                  "sorvanto-cli: " + at + ":5:16: chord bracket '[' is not closed on its line"}));
    EXPECT_NE(r.out.find("[H7]German"), std::string::npos);
}

TEST(SongCommand, ReadsStandardInputAndNamesItInMessages) {
    // Columns count from 1 and point at the chord's name, not its bracket: in "[C]one [Q]two" the
    // second bracket is at 8 and Q at 9.
    const CliRun r = RunCli({"song", "-"}, "{title: T}\n[C]one [Q]two\n");
    EXPECT_EQ(r.status, 1);
    // The definition goes between the title and the first lyric line. Only C gets one, and the
    // unreadable Q stays in the text.
    EXPECT_EQ(r.out, "{title: T}\n{define: C base-fret 1 frets x 3 2 0 1 0 fingers x 3 2 0 1 0}\n"
                     "[C]one [Q]two\n");
    EXPECT_EQ(
        r.err,
        "sorvanto-cli: <stdin>:2:9: cannot read the chord 'Q': a chord symbol starts with its "
        "root, a letter A to G; it is left as it is\n");
}

TEST(SongCommand, AChordWithNoFingeringIsReportedAtItsFirstUse) {
    // The first E is at column 7 and the second at column 12. The whole error text is compared
    // below, so a second report for the same chord would fail the test.
    const CliRun r = RunCli({"song", "--tuning", "C,C,C,C,C,C", "-"}, "[C]a [E]b [E]c\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "sorvanto-cli: <stdin>:1:7: no playable fingering for the chord 'E'; it is "
                     "not defined\n");
    // On strings all tuned to C, E needs frets 4 and 8 at least: no hand spans them.
    EXPECT_EQ(r.out,
              "{define: C base-fret 4 frets 0 0 0 0 1 4 fingers 0 0 0 0 1 4}\n[C]a [E]b [E]c\n");
}

TEST(SongCommand, InvalidUtf8NamesTheLineOfTheFirstBadByteAndWritesNothing) {
    const CliRun r = RunCli({"song", "-"}, "{title: Caf\xC3\xA9}\n[C]ok\n[G]bad \xC3\x28 here\n");
    EXPECT_EQ(r.status, 1);
    // Unlike a bad chord, bad encoding stops all output, even though the first two lines could be
    // read.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "sorvanto-cli: <stdin>:3: not valid UTF-8 (for a Latin-1 song give --encoding "
                     "latin1); the song is not written\n");
}

class SongFiles : public CliFolderTest {};

TEST_F(SongFiles, OutputMayReplaceTheInputFileWhole) {
    Write("song.cho", "{title: T}\n[Am]x\n");
    // Input and output are the same file, so the song has to be read before its file is replaced;
    // emptying the output first would lose it.
    const CliRun r = Run("song --output song.cho song.cho");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(
        ReadFile(dir + "/song.cho"),
        "{title: T}\n{define: Am base-fret 1 frets x 0 2 2 1 0 fingers x 0 2 3 1 0}\n[Am]x\n");
    // Nothing else is left in the folder, such as a temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(SongFiles, WithoutOutputTheInputIsLeftAlone) {
    Write("song.cho", "[Am]x\n");
    const CliRun r = Run("song song.cho");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(dir + "/song.cho"), "[Am]x\n");
}

TEST_F(SongFiles, AnUnwritableOutputFailsAndLeavesNoFile) {
    Write("song.cho", "[Am]x\n");
    const CliRun r = Run("song --output nofolder/out.cho song.cho");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "sorvanto-cli: nofolder/out.cho: No such file or directory\n");
    EXPECT_FALSE(std::filesystem::exists(dir + "/nofolder"));
}

TEST_F(SongFiles, AMissingSongOrAFolderIsAnError) {
    // The two cases can fail at different steps: a missing file cannot be opened, while Linux lets
    // a folder be opened for reading and refuses the read itself.
    const struct {
        std::string song, why;
    } cases[] = {{"missing.cho", "No such file or directory"}, {".", "Is a directory"}};
    for (const auto& c : cases) {
        const CliRun r = Run("song " + c.song);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "sorvanto-cli: cannot read '" + c.song + "': " + c.why + "\n");
    }
}

TEST_F(SongFiles, TheChordSheetHoldsEveryDefinedChordInOrderUnderTheTitle) {
    // G is used twice to show that order goes by first use. The ampersand tests escaping, since a
    // bare one is not valid in XML.
    Write("song.cho", "{title: Fish & Chips}\n[G]a [D/F#]b [Bad]c [G]d [Em]e\n");
    const CliRun r = Run("song --capo 3 --svg sheet.svg song.cho");
    EXPECT_EQ(r.status, 1); // the bad chord
    const std::string svg = ReadFile(dir + "/sheet.svg");
    ASSERT_FALSE(svg.empty());
    EXPECT_NE(svg.find("<title>Fish &amp; Chips</title>"), std::string::npos);
    EXPECT_NE(svg.find(">Capo 3</text>"), std::string::npos);
    const std::size_t g = svg.find(">G</text>"), d = svg.find(">D/F#</text>"),
                      e = svg.find(">Em</text>");
    // These must stop the test: npos is the largest size_t, so a missing name could otherwise pass
    // as the later one in the order checks below.
    ASSERT_NE(g, std::string::npos);
    ASSERT_NE(d, std::string::npos);
    ASSERT_NE(e, std::string::npos);
    EXPECT_LT(g, d);
    EXPECT_LT(d, e);
    EXPECT_EQ(svg.find(">Bad</text>"), std::string::npos);
    // The XML check is an extra for machines that have the tool; without it the test still passes
    // on the text checks above.
    if (std::filesystem::exists("/usr/bin/xmllint")) {
        const int lint =
            std::system(("/usr/bin/xmllint --noout " + ShellQuote(dir + "/sheet.svg")).c_str());
        EXPECT_EQ(lint, 0) << "xmllint rejects the chord sheet";
    }
}

// The arguments leave out the leading "song", and the message leaves out the program's prefix and
// the line end; the test adds all three.
struct UsageCase {
    std::vector<std::string> args;
    std::string message;
};

void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << "song";
    for (const auto& a : c.args) *os << " " << a;
}

class SongUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(SongUsage, IsStatusTwoWithOneLine) {
    std::vector<std::string> args{"song"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    // The input is a good song, so a run that wrongly accepted the arguments would write something
    // and end with another status, not fail for want of input.
    const CliRun r = RunCli(args, "[C]x\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // Equality with the whole error text also proves that nothing follows the one line.
    EXPECT_EQ(r.err, "sorvanto-cli: " + GetParam().message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Errors, SongUsage,
    ::testing::Values(
        UsageCase{{}, "song needs one ChordPro song file (- for standard input)"},
        UsageCase{{"a.cho", "b.cho"}, "song needs one ChordPro song file (- for standard input)"},
        UsageCase{{"--capo", "12", "-"}, "bad --capo '12' (a fret from 1 to 11, 0 for none)"},
        UsageCase{{"--capo", "2x", "-"}, "bad --capo '2x' (a fret from 1 to 11, 0 for none)"},
        UsageCase{{"--transpose", "+", "-"}, "bad --transpose '+' (a whole number from -24 to 24)"},
        UsageCase{{"--labels", "notes", "-"}, "--labels is for pictures: give --svg FILE too"},
        // Found before the song is written.
        UsageCase{{"--svg", "/dev/null", "--labels", "bogus", "-"},
                  "bad labels 'bogus' (fingers, notes, intervals or none)"},
        UsageCase{{"--key", "H", "-"},
                  "bad key 'H' (a note such as F, Bb or C#, followed by m "
                  "for a minor key: Ebm)"},
        UsageCase{{"--tuning", "E,A,D", "-"},
                  "bad tuning 'E,A,D' (six notes from string 6 to string 1, such as D,A,D,G,B,E)"}),
    Tests::PrintedName());

} // namespace

namespace {

// Counts matches that do not overlap, since the search resumes after the whole part: "aa" is found
// twice in "aaaa". The part must not be empty, or the position would never advance.
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size())
        ++n;
    return n;
}

// The chord sheet of a file of songs: a section each under its own title and
// capo, said once in the heading, the boxes the shapes played.
TEST(SongSheet, HasASectionForEachSongWithItsTitleAndCapo) {
    // The sheet goes to standard output and the song to /dev/null, so r.out holds the SVG alone
    // and the counts below cannot pick up song text.
    const CliRun r = RunCli({"song", "--svg", "-", "--output", "/dev/null", Song("two-songs.cho")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::size_t first = r.out.find(">First Light<");
    const std::size_t capo = r.out.find(">Capo 2<");
    const std::size_t second = r.out.find(">Last Light<");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    // Position stands for section here: the capo has to fall between the two titles to belong to
    // the first song. A missing capo gives npos, which fails the next check.
    EXPECT_LT(first, capo);
    EXPECT_LT(capo, second);
    EXPECT_EQ(Occurrences(r.out, ">Capo "), 1u); // the second song has no capo
    EXPECT_EQ(Occurrences(r.out, ">capo "), 0u); // and no box says it again
    // G, C and D under the first title; Am, F and E7 under the second.
    EXPECT_EQ(Occurrences(r.out, "<g id=\"diagram-"), 6u);
    // The first D anywhere must come before the second title; if there were none, npos would fail
    // this too.
    EXPECT_LT(r.out.find(">D<"), second);
    EXPECT_GT(r.out.find(">E7<"), second);
}

TEST(SongSheet, TheSongsOwnCapoIsInTheHeadingAndTheBoxesAreTheShapes) {
    const CliRun r = RunCli({"song", "--svg", "-", "--output", "/dev/null", Song("capo.cho")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Occurrences(r.out, ">Capo 3<"), 1u);
    EXPECT_EQ(Occurrences(r.out, ">capo "), 0u);
    // The G box is the open G shape: no capo bar, the nut drawn.
    EXPECT_NE(r.out.find(">G<"), std::string::npos);
    // A G shape above a capo at fret 3 sounds three semitones higher, as Bb. That name must not
    // appear, because the boxes are named for the shape played.
    EXPECT_EQ(r.out.find(">Bb<"), std::string::npos);
    EXPECT_EQ(r.out.find("fill=\"#7a7a7a\""), std::string::npos);
}

} // namespace
