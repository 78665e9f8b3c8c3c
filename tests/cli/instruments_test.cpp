// SPDX-License-Identifier: GPL-3.0-or-later
// --instrument and --tuning on every command that shows a fingering, run as
// a songbook maker runs the tool.
#include "tests/cli/cli_process.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The line is compared as a beginning, which lets a case stop before a cost or
// fingers it does not want to fix.
struct OutputCase {
    const char* name;
    std::vector<std::string> args;
    const char* line; // a line the output holds
};

// GoogleTest finds this by the type's namespace, so it has to stay beside the struct; without it,
// listings and failures would show the raw bytes of the case.
void PrintTo(const OutputCase& c, std::ostream* os) {
    *os << c.name;
}

class InstrumentOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(InstrumentOutput, HoldsTheInstrumentsFingering) {
    const OutputCase& c = GetParam();
    const CliRun r = RunCli(c.args);
    // A failed command stops the test here with its own message, before a search through output
    // that is not there.
    ASSERT_EQ(r.status, 0) << r.err;
    bool found = false;
    // One matching line anywhere is enough; neither its place nor the other lines matter.
    for (const auto& line : Lines(r.out)) found = found || line.rfind(c.line, 0) == 0;
    EXPECT_TRUE(found) << "no line starting " << c.line << " in\n" << r.out;
}

// Fingerings are written from the first string of the tuning on. On the ukulele 0232 sounds G4 D4
// G4 B4, whose lowest note is D, hence G/D; with a low G3 the lowest is G, hence plain G. In the
// capo case a D over fret 2 is fingered as a C, two half steps lower, so it has the frets 0 0 0 3
// of the plain C.
INSTANTIATE_TEST_SUITE_P(
    Commands, InstrumentOutput,
    ::testing::Values(
        OutputCase{"best_ukulele_c", {"best", "--instrument", "ukulele", "C"}, "0 0 0 3  cost"},
        OutputCase{"best_uke_prefix", {"best", "--instrument", "uku", "Am"}, "2 0 0 0  cost"},
        OutputCase{"best_low_g_by_name",
                   {"best", "--instrument", "ukulele", "--tuning", "low g", "C"},
                   "0 0 0 3  cost"},
        OutputCase{"best_mandolin_g", {"best", "--instrument", "mandolin", "G"}, "0 0 2 3  cost"},
        OutputCase{"best_banjo_g", {"best", "--instrument", "banjo", "G"}, "0 0 0 0 0  cost"},
        OutputCase{
            "best_any_other_by_octaves", {"best", "--tuning", "G4,C4,E4,A4", "C"}, "0 0 0 3  cost"},
        OutputCase{"rank_seven_string",
                   {"positions", "--rank", "--instrument", "7-string-guitar", "F"},
                   "x 1 3 3 2 1 1  cost"},
        OutputCase{"readings_reentrant_inversion",
                   {"readings", "--instrument", "ukulele", "--frets", "0232"},
                   "G/D\t"},
        OutputCase{
            "readings_low_g",
            {"readings", "--instrument", "ukulele", "--tuning", "G3,C4,E4,A4", "--frets", "0232"},
            "G\t"},
        OutputCase{"readings_words",
                   {"readings", "--instrument", "banjo", "--frets", "0", "0", "0", "0", "0"},
                   "G/D\t"}, // its lowest note is the D string's
        OutputCase{"chordpro_ukulele",
                   {"diagrams", "--instrument", "ukulele", "--best", "--chordpro", "C"},
                   "{define: C base-fret 1 frets 0 0 0 3 fingers 0 0 0 3}"},
        OutputCase{"chordpro_every_banjo_fingering",
                   {"diagrams", "--instrument", "banjo", "--chordpro", "G"},
                   "{define: G base-fret 1 frets 0 0 0 0 0"},
        OutputCase{
            "chordpro_capo",
            {"diagrams", "--instrument", "ukulele", "--best", "--chordpro", "--capo", "2", "D"},
            "{define: D base-fret 1 frets 0 0 0 3 fingers"}),
    [](const ::testing::TestParamInfo<OutputCase>& info) { return info.param.name; });

// The message is only a part of the error line and may stand anywhere in it; the fields are
// otherwise used as in the cases above.
struct ErrorCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class InstrumentUsage : public ::testing::TestWithParam<ErrorCase> {};

// The error must be a single line with no usage text behind it, and nothing may have been printed
// before the mistake was found.
TEST_P(InstrumentUsage, IsStatusTwoWithOneLine) {
    const ErrorCase& c = GetParam();
    const CliRun r = RunCli(c.args);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

// Some cases turn on the instrument's build. The banjo's short string comes first in the list and
// begins at fret 5, so 3,0,0,0,0 asks for a fret it lacks. The bass neck ends at fret 20, so 0-22
// runs past it. Others pair an instrument with an output made for the six-string guitar, and the
// message names the way out, such as --rank or --svg.
INSTANTIATE_TEST_SUITE_P(
    Errors, InstrumentUsage,
    ::testing::Values(
        ErrorCase{"unknown_instrument",
                  {"best", "--instrument", "lute", "C"},
                  "unknown instrument 'lute'"},
        ErrorCase{"six_frets_on_a_ukulele",
                  {"readings", "--instrument", "ukulele", "--frets", "x32010"},
                  "bad fingering 'x32010' for the ukulele (4 strings)"},
        ErrorCase{"banjo_fifth_below_its_start",
                  {"readings", "--instrument", "banjo", "--frets", "3,0,0,0,0"},
                  "string 5 starts at fret 5"},
        ErrorCase{"tuning_of_other_length",
                  {"best", "--instrument", "ukulele", "--tuning", "G,C,E,A,D", "C"},
                  "bad tuning 'G,C,E,A,D' for the ukulele"},
        ErrorCase{"octave_out_of_reach", {"best", "--tuning", "G44,C4", "C"}, "bad tuning"},
        ErrorCase{"unknown_tuning_name",
                  {"best", "--instrument", "mandolin", "--tuning", "open D", "G"},
                  "unknown tuning 'open D'"},
        ErrorCase{"diagrams_text_is_the_guitars",
                  {"diagrams", "--instrument", "ukulele", "C"},
                  "the Diagrams text is the six-string guitar's"},
        ErrorCase{"placement_search_is_the_guitars",
                  {"positions", "--instrument", "ukulele", "C"},
                  "give --rank"},
        ErrorCase{"chart_text_is_the_guitars",
                  {"chart", "--instrument", "bass", "E", "Major"},
                  "give --svg FILE"},
        ErrorCase{"bass_neck_has_twenty_frets",
                  {"chart", "--instrument", "bass", "E", "Major", "--frets", "0-22", "--svg", "-"},
                  "has 20 frets"},
        ErrorCase{"readings_instrument_without_frets",
                  {"readings", "--instrument", "ukulele", "C"},
                  "--instrument goes with --frets"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

TEST(InstrumentPictures, UkuleleBoxHasFourStrings) {
    const CliRun r = RunCli({"diagram", "--instrument", "ukulele", "0003", "--svg", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The frets 0003 sound G C E C, so the picture has to be titled with the chord C, found from
    // the fingering alone.
    EXPECT_NE(r.out.find("<title>C</title>"), std::string::npos) << r.out;
    std::size_t lines = 0;
    // Each search starts one character after the last match, which counts every line element. A
    // line drawn for any other purpose would raise the count and fail the test.
    for (std::size_t at = r.out.find("<line"); at != std::string::npos;
         at = r.out.find("<line", at + 1))
        ++lines;
    EXPECT_EQ(lines, 9u); // four strings, five fret lines
}

TEST(InstrumentPictures, BassChartChartsFourStrings) {
    // The library path is joined from two literals by the compiler, so SORVANTO_DATA_DIR has to be
    // defined as a string literal. The scale's name is one argument with a space in it.
    const CliRun r = RunCli({"chart", "--library", SORVANTO_DATA_DIR "/chords.cfg", "--instrument",
                             "bass", "E", "Minor pent", "--svg", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    // A string name beside the nut for each of E A D G.
    std::size_t names = 0;
    // The string names are told from other text by their horizontal position alone, so a change to
    // the picture's left margin has to be followed here.
    for (std::size_t at = r.out.find("<text x=\"15\""); at != std::string::npos;
         at = r.out.find("<text x=\"15\"", at + 1))
        ++names;
    EXPECT_EQ(names, 4u);
}

TEST(InstrumentSong, UkuleleDefinesHoldFourFrets) {
    const CliRun r =
        RunCli({"song", "--instrument", "ukulele", SORVANTO_TEST_DATA_DIR "/songs/standard.cho"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The define is compared up to its closing brace, so four frets and four fingers are all it
    // may hold, not six.
    EXPECT_NE(r.out.find("{define: C base-fret 1 frets 0 0 0 3 fingers 0 0 0 3}"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("{define: G base-fret 1 frets 0 2 3 2 fingers"), std::string::npos)
        << r.out;
}

TEST(InstrumentSong, ReadsTheSongsOwnDefinesForTheInstrument) {
    // The song defines C for the ukulele with frets that differ from the 0 0 0 3 the tool would
    // choose, and G for the guitar only. The tool's own define for C would therefore show that the
    // song's was overlooked.
    const std::string song = "{title: Own}\n"
                             "{define-ukulele: C base-fret 1 frets 5 4 3 3}\n"
                             "{define-guitar: G base-fret 1 frets 3 2 0 0 0 3}\n"
                             "[C]one [G]two\n";
    const CliRun r = RunCli({"song", "--instrument", "ukulele", "-"}, song);
    ASSERT_EQ(r.status, 0) << r.err;
    // Its own C is kept; the guitar's G is no ukulele define, so G gets one.
    EXPECT_EQ(r.out.find("{define: C "), std::string::npos) << r.out;
    // 0 2 3 2 is the tool's own ukulele G, as in the song test above; the guitar's six frets must
    // not take its place.
    EXPECT_NE(r.out.find("{define: G base-fret 1 frets 0 2 3 2 fingers"), std::string::npos)
        << r.out;
}

TEST(InstrumentHelp, EveryCommandThatShowsAFingeringTakesIt) {
    // A command that learns to show a fingering belongs in this list too, since nothing else here
    // would notice that its help lacks the option.
    for (const char* command :
         {"best", "positions", "diagram", "diagrams", "readings", "chart", "song"}) {
        const CliRun r = RunCli({command, "--help"});
        ASSERT_EQ(r.status, 0) << command;
        EXPECT_NE(r.out.find("--instrument"), std::string::npos) << command;
    }
    const CliRun all = RunCli({"--help"});
    // The general help has to name the instruments as well, so that a user can find the words
    // --instrument takes.
    for (const char* name :
         {"ukulele", "baritone-ukulele", "mandolin", "banjo", "7-string-guitar", "5-string-bass"})
        EXPECT_NE(all.out.find(name), std::string::npos) << name;
}

} // namespace
