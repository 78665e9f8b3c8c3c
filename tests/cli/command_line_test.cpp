// SPDX-License-Identifier: GPL-3.0-or-later
// The command line explains itself: the version, a short list of the
// commands, each command's whole help, ranges that read the same in the help
// and the errors, and scale names as musicians write them.
#include "tests/cli/cli_process.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// The command names of help --all, in its order.
std::vector<std::string> CommandNames() {
    // Each call runs the tool again. A command with two synopsis lines appears twice in the list,
    // since nothing here drops repeats.
    std::vector<std::string> names;
    // The whole line must match: two blanks, the tool's name, a lowercase word, a blank and the
    // rest. "  sorvanto-cli chart [...]" gives "chart", while more deeply indented lines and
    // options such as --version are passed over.
    static const std::regex synopsis(R"(^  sorvanto-cli ([a-z]+) .*)");
    for (const auto& line : Lines(RunCli({"help", "--all"}).out)) {
        std::smatch m;
        // The match points into line, so the name is copied out while line still exists.
        if (std::regex_match(line, m, synopsis)) names.push_back(m[1]);
    }
    return names;
}

TEST(CommandLine, SaysItsVersion) {
    const CliRun r = RunCli({"--version"});
    EXPECT_EQ(r.status, 0) << r.err;
    // regex_match covers the whole output, so one line such as "sorvanto-cli (Sorvanto 32) 1.2.3"
    // with its line end passes, and any extra text fails.
    EXPECT_TRUE(
        std::regex_match(r.out, std::regex(R"(sorvanto-cli \(Sorvanto 32\) \d+\.\d+\.\d+\n)")))
        << r.out;
}

TEST(CommandLine, HelpListsEveryCommandOnALineOfItsOwn) {
    const CliRun r = RunCli({"--help"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    EXPECT_LT(lines.size(), 60u) << "--help is the short list; COMMAND --help has the rest";
    const auto names = CommandNames();
    // CommandNames gives an empty list when its run fails. This stops the test there, before a
    // loop over nothing could pass.
    ASSERT_GE(names.size(), 12u);
    for (const auto& name : names) {
        // At least one blank must follow the name, so "diagram" does not match the line of
        // "diagrams". Names are plain lowercase letters and need no escaping in the pattern.
        const std::regex listed("^  " + name + " +[a-z].*");
        int found = 0;
        for (const auto& line : lines) {
            if (!std::regex_match(line, listed)) continue;
            ++found;
            EXPECT_LE(line.size(), 80u) << line;
            // What it does first; a window key only in brackets.
            EXPECT_EQ(line.find("window"), std::string::npos) << line;
        }
        // A command left out gives 0 and one listed twice gives 2; both fail.
        EXPECT_EQ(found, 1) << name << " in\n" << r.out;
    }
    EXPECT_NE(r.out.find("--version"), std::string::npos);
    EXPECT_NE(r.out.find("COMMAND --help"), std::string::npos);
}

TEST(CommandLine, EachCommandsHelpIsItsWholeTextSayingWhatItDoes) {
    for (const auto& name : CommandNames()) {
        const CliRun r = RunCli({name, "--help"});
        ASSERT_EQ(r.status, 0) << name;
        // rfind with position 0 is a test for a prefix. The help has to open with an empty line
        // and then the synopsis.
        EXPECT_EQ(r.out.rfind("\n  sorvanto-cli " + name + " ", 0), 0u) << r.out;
        EXPECT_GT(Lines(r.out).size(), 5u) << name;
        // The line after the synopsis says what the command does, not which
        // key of which window it stands for.
        const auto lines = Lines(r.out);
        std::size_t first = 2;
        // Skips the wrapped rest of a long synopsis: lines indented by nine blanks or more that
        // hold a '['. The bound is tested first so that lines[first] stays within the vector.
        while (first < lines.size() && lines[first].rfind("         ", 0) == 0 &&
               lines[first].find_first_not_of(' ') > 8 &&
               lines[first].find('[') != std::string::npos)
            ++first;
        // Has to be an ASSERT, because the next line indexes with first.
        ASSERT_LT(first, lines.size()) << name;
        EXPECT_EQ(lines[first].find("The Diagrams window"), std::string::npos) << lines[first];
    }
}

// A range an error names is the range the help gives.
struct RangeCase {
    // The command comes first and an option starting with "--" second; the test body and the name
    // generator both rely on that order.
    std::vector<std::string> args;
    std::string range;
};

// GoogleTest calls this to show a failing case as its command line rather than as raw bytes.
void PrintTo(const RangeCase& c, std::ostream* out) {
    for (const auto& a : c.args) *out << a << ' ';
}

class Ranges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(Ranges, TheErrorAndTheHelpGiveTheSameRange) {
    const RangeCase& c = GetParam();
    // Standard input is empty and closed at once, so a command that reads it meets its end instead
    // of waiting.
    const CliRun r = RunCli(c.args, "");
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.range), std::string::npos) << r.err;
    const CliRun help = RunCli({c.args[0], "--help"});
    EXPECT_NE(help.out.find(c.range), std::string::npos) << c.args[0] << " --help:\n" << help.out;
}

// Most values lie one step outside the range, as 12 for a highest capo of 11 or 25 for a highest
// transposition of 24.
INSTANTIATE_TEST_SUITE_P(
    Options, Ranges,
    ::testing::Values(
        RangeCase{{"best", "--capo", "12", "C"}, "1 to 11, 0 for none"},
        RangeCase{{"positions", "--capo", "12", "C"}, "1 to 11, 0 for none"},
        RangeCase{{"diagrams", "--capo", "12", "C"}, "1 to 11, 0 for none"},
        RangeCase{{"readings", "--frets", "x32010", "--capo", "12"}, "1 to 11, 0 for none"},
        RangeCase{{"song", "--capo", "12", "-"}, "1 to 11, 0 for none"},
        RangeCase{{"song", "--shapes-for-capo", "0", "-"}, "1 to 11"},
        RangeCase{{"song", "--transpose", "25", "-"}, "-24 to 24"},
        RangeCase{{"best", "--max-fret", "25", "C"}, "0 to 24"},
        RangeCase{{"chart", "--svg", "-", "--frets", "3-30", "C", "Major"}, "0 <= A < B <= 24"}),
    [](const ::testing::TestParamInfo<RangeCase>& info) {
        // Test names must be unique and hold just letters, digits and underscores. "song" with
        // "--shapes-for-capo" becomes song_shapes_for_capo.
        std::string name = info.param.args[0] + "_" + info.param.args[1].substr(2);
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

class ScaleCharts : public CliFolderTest {
  protected:
    // The base class makes dir, so it has to run before Write puts the library there. The tool
    // runs in dir and finds that chords.cfg first.
    void SetUp() override {
        CliFolderTest::SetUp();
        Write("chords.cfg", ReadFile(SORVANTO_SOURCE_DIR "/data/chords.cfg"));
    }
};

// Names with blanks go through RunCli as one argument, since Run would split "natural minor" in
// two.
TEST_F(ScaleCharts, ReadScaleNamesAsMusiciansWriteThem) {
    for (const char* name : {"minor", "natural minor", "aeolian", "Nat. minor"})
        EXPECT_NE(RunCli({"chart", "C", name}, {}, dir).out.find("C Nat. minor"), std::string::npos)
            << name;
    for (const char* name : {"major", "ionian"})
        EXPECT_NE(RunCli({"chart", "C", name}, {}, dir).out.find("C Major"), std::string::npos)
            << name;
    EXPECT_NE(RunCli({"chart", "A", "minor pentatonic"}, {}, dir).out.find("A Minor pent"),
              std::string::npos);
    EXPECT_NE(RunCli({"chart", "A", "harmonic minor"}, {}, dir).out.find("A Harm. min."),
              std::string::npos);
    EXPECT_NE(Run("chart E blues").out.find("E Blues"), std::string::npos);
    // "harm" begins two scale names, so the tool must refuse it and list both rather than pick
    // one.
    const CliRun harm = Run("chart C harm");
    EXPECT_EQ(harm.status, 2);
    EXPECT_EQ(harm.err,
              "sorvanto-cli: ambiguous scale 'harm' (it could be Harm. min., Harm. maj.)\n");
    EXPECT_EQ(harm.out, "");
}

TEST_F(ScaleCharts, SpellTheNotesFromTheRootAndTheScale) {
    const CliRun r = RunCli({"chart", "C", "minor pentatonic"}, {}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("|Eb|"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("|Bb|"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find('#'), std::string::npos) << r.out;
    // With "-" the SVG goes to standard output, where a note name stands between '>' and '<' as
    // the text of an element.
    const CliRun svg = RunCli({"chart", "C", "minor pentatonic", "--svg", "-"}, {}, dir);
    EXPECT_NE(svg.out.find(">Eb<"), std::string::npos);
    EXPECT_EQ(svg.out.find(">D#<"), std::string::npos);
    // --sharps and --key say otherwise.
    const CliRun sharps = RunCli({"chart", "C", "minor pentatonic", "--sharps"}, {}, dir);
    EXPECT_NE(sharps.out.find("|D#|"), std::string::npos) << sharps.out;
    const CliRun key = RunCli({"chart", "C", "minor pentatonic", "--key", "E"}, {}, dir);
    EXPECT_NE(key.out.find("|D#|"), std::string::npos) << key.out;
    // Sharps where the scale has them: E major.
    EXPECT_NE(Run("chart E major").out.find("|G#|"), std::string::npos);
}

} // namespace
