// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/cli_process.h"
#include "tests/common/reference.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The cost of a line as best prints it.
double Cost(const std::string& line) {
    // The marker is seven characters long, so the number starts right after it, and stod stops at
    // the colon: "  cost 3.0: open" gives 3.0. The line has to contain the marker, because npos +
    // 7 wraps round to 6 and reading would start there.
    return std::stod(line.substr(line.find("  cost ") + 7));
}

TEST(CliBest, PrintsTheEasiestFingeringWithItsReasons) {
    CliRun r = RunCli({"best", "C"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Frets run from string 6 to string 1, with x for a muted string. The whole line is compared,
    // so the cost, the reasons and their order are all pinned.
    EXPECT_EQ(r.out, "x 3 2 0 1 0  cost 3.0: open position, 3 fingers, root in the bass\n");
    // Notes name the same chord.
    EXPECT_EQ(RunCli({"best", "C", "E", "G"}).out, r.out);
}

TEST(CliBest, NLinesCheapestFirst) {
    // Five frets each followed by a space, a sixth without one, then two spaces, a cost with
    // exactly one decimal and the reasons in lower case. regex_match has to cover the whole line,
    // so trailing text fails too.
    const std::regex line(R"(([0-9x]+ ){5}[0-9x]+  cost [0-9]+\.[0-9]: [a-z0-9 ,#]+)");
    // The count may stand as its own word or joined to the option; both spellings have to give
    // five lines.
    for (const auto& args : {std::vector<std::string>{"best", "-n", "5", "G7"},
                             std::vector<std::string>{"best", "-n5", "G7"}}) {
        CliRun r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto lines = Lines(r.out);
        ASSERT_EQ(lines.size(), 5u) << r.out;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(std::regex_match(lines[i], line)) << lines[i];
            // The first line has no predecessor. Equal neighbours pass, since two fingerings can
            // print the same cost.
            if (i) {
                EXPECT_LE(Cost(lines[i - 1]), Cost(lines[i])) << r.out;
            }
        }
    }
}

TEST(CliBest, ACapoCountsFromItsFret) {
    CliRun r = RunCli({"best", "--capo", "2", "D"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Thirteen characters are six one-digit frets, the five spaces between them and the two that
    // end the fingering. The shape is that of an open C; two frets higher it sounds D.
    EXPECT_EQ(r.out.substr(0, 13), "x 3 2 0 1 0  ") << r.out;
    // The shape it plays sounds D: readings agree.
    CliRun read = RunCli({"readings", "--frets", "x32010", "--capo", "2"});
    ASSERT_EQ(read.status, 0) << read.err;
    // The tab closes the name, so a first reading such as Dm or D7 would not pass.
    EXPECT_EQ(read.out.substr(0, 2), "D\t") << read.out;
}

TEST(CliBest, PowerChordsFromASymbolOrTwoNotes) {
    CliRun symbol = RunCli({"best", "C5"});
    ASSERT_EQ(symbol.status, 0) << symbol.err;
    // Fret 3 on the A string is C, fret 5 on the D string G and fret 5 on the G string C again, so
    // only the root and the fifth sound.
    EXPECT_EQ(symbol.out.substr(0, 13), "x 3 5 5 x x  ") << symbol.out;
    EXPECT_EQ(RunCli({"best", "C", "G"}).out, symbol.out);

    CliRun positions = RunCli({"positions", "C", "G"});
    ASSERT_EQ(positions.status, 0) << positions.err;
    EXPECT_NE(positions.out.find("bass string 5 fret 3: "), std::string::npos) << positions.out;
    // The line breaks on both sides make this a whole line: positions prints the fingering without
    // a cost.
    EXPECT_NE(positions.out.find("\nx 3 5 5 x x\n"), std::string::npos) << positions.out;
}

TEST(CliBest, NoPlayableFingeringFailsWithAMessage) {
    // With only fret 0 allowed, the open strings E A D G B E are all there is, and none of them
    // sounds the root C.
    CliRun r = RunCli({"best", "--max-fret", "0", "C"});
    // Status 1 means the request was understood but has no answer; arguments that cannot be
    // accepted give 2.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find("no playable fingering"), std::string::npos) << r.err;
}

TEST(CliBest, BadNumbersAreUsageErrors) {
    // Only the first list names its type; the bare brace lists after it take the type from there.
    // The last case holds no number at all: it puts two options together that positions refuses as
    // a pair.
    for (const auto& args : {std::vector<std::string>{"best", "-n", "0", "C"},
                             {"best", "-n", "x", "C"},
                             {"best", "--capo", "12", "C"},
                             {"best", "--max-fret", "25", "C"},
                             {"positions", "--rank", "--explain", "C"}}) {
        CliRun r = RunCli(args);
        EXPECT_EQ(r.status, 2) << args[1];
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    }
}

TEST(CliBest, PositionsRankListsTheSameCandidates) {
    CliRun ranked = RunCli({"positions", "--rank", "Am"});
    // The count is meant to lie far above the number of candidates, so that best cuts nothing off
    // its list.
    CliRun best = RunCli({"best", "-n", "100000", "Am"});
    ASSERT_EQ(ranked.status, 0) << ranked.err;
    EXPECT_EQ(ranked.out, best.out);
    // Two short or empty outputs would also be equal, so the list has to have some length for the
    // comparison to mean anything.
    EXPECT_GT(Lines(ranked.out).size(), 20u);
}

TEST(CliBest, ChordProWritesTheBestDefineAndTheCapo) {
    CliRun r = RunCli({"diagrams", "--chordpro", "--best", "C", "E", "G"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "{define: C base-fret 1 frets x 3 2 0 1 0 fingers x 3 2 0 1 0}\n");

    r = RunCli({"diagrams", "--chordpro", "--best", "--capo", "2", "D"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The capo gets a directive of its own before the define. The define is named for the chord
    // that sounds, D, while its frets are those of the C shape, counted from the capo.
    EXPECT_EQ(r.out, "{capo: 2}\n{define: D base-fret 1 frets x 3 2 0 1 0 fingers x 3 2 0 1 0}\n");

    // Every define with the capo on fret 3; nothing reaches past the neck.
    r = RunCli({"diagrams", "--chordpro", "--capo", "3", "C", "E", "G"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    // This has to stop the test on failure, because the lines below are read by index.
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0], "{capo: 3}");
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(lines[1].rfind("{define: C ", 0), 0u) << lines[1];

    CliRun none = RunCli({"diagrams", "--chordpro", "--best", "--max-fret", "0", "C"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
}

TEST(CliBest, PositionsWithACapoStayOnTheNeck) {
    CliRun r = RunCli({"positions", "--capo", "5", "C", "E", "G"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const auto& line : Lines(r.out)) {
        // Headings hold words, on which stoi would throw.
        if (line.rfind("bass string", 0) == 0) continue;
        std::stringstream ss(line);
        for (std::string t; ss >> t;) {
            if (t != "x") {
                // Frets count from the capo, so 19 with the capo on fret 5 is fret 24 counted from
                // the nut.
                EXPECT_LE(std::stoi(t), 19) << line;
            }
        }
    }
    // G played as the C shape: frets counted from the capo, the chord G.
    EXPECT_NE(RunCli({"positions", "--capo", "7", "G"}).out.find("\nx 3 2 0 1 0\n"),
              std::string::npos);
}

TEST(CliBest, HelpShowsTheNewCommandAndOptions) {
    CliRun all = RunCli({"help", "--all"});
    EXPECT_NE(all.out.find("best [-n N]"), std::string::npos);
    CliRun best = RunCli({"best", "--help"});
    for (const char* word : {"-n", "--capo", "--max-fret", "--key"})
        EXPECT_NE(best.out.find(word), std::string::npos) << word;
    EXPECT_NE(RunCli({"positions", "--help"}).out.find("--rank"), std::string::npos);
    EXPECT_NE(RunCli({"diagrams", "--help"}).out.find("--best"), std::string::npos);
    EXPECT_NE(RunCli({"readings", "--help"}).out.find("--capo"), std::string::npos);
}

} // namespace

namespace {

// Several chords, or one a line on standard input: a block each, headed by
// the chord as written.
TEST(CliBest, SeveralChordsGiveABlockEachHeadedByItsName) {
    // Am is no bare note name, so the words are read as four chords. Note names alone would be
    // taken together as the notes of one.
    const CliRun r = RunCli({"best", "-n", "2", "C", "G", "Am", "F"});
    ASSERT_EQ(r.status, 0) << r.err;
    ExpectMatchesReference(r.out, "best-several-ref.txt");
    // The same chords one a line, blank lines and CR line ends among them.
    const CliRun in = RunCli({"best", "-n", "2"}, "C\r\n\nG\n  Am  \nF");
    ASSERT_EQ(in.status, 0) << in.err;
    // Equal output also shows that the spaces around Am are dropped and that the last line needs
    // no line break.
    EXPECT_EQ(in.out, r.out);
}

TEST(CliBest, NoteNamesAloneAreOneChordUnlessEachIsAsked) {
    EXPECT_EQ(Lines(RunCli({"best", "C", "F", "G"}).out).size(), 1u);
    const CliRun each = RunCli({"best", "--each", "C", "F", "G"});
    ASSERT_EQ(each.status, 0) << each.err;
    // Each block is a heading and its fingering, with an empty line between blocks but none after
    // the last.
    EXPECT_EQ(Lines(each.out),
              (std::vector<std::string>{"C:", Lines(RunCli({"best", "C"}).out)[0], "",
                                        "F:", Lines(RunCli({"best", "F"}).out)[0], "",
                                        "G:", Lines(RunCli({"best", "G"}).out)[0]}));
}

TEST(CliBest, ABadLineOfStandardInputIsReportedAndTheOthersWritten) {
    const CliRun r = RunCli({"best"}, "C\nH7\nC E G\nC C\n");
    // One bad line is enough for status 2, even though the good chords are still written.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "sorvanto-cli: line 2: H7: a chord symbol starts with its root, a letter A "
                     "to G\nsorvanto-cli: line 4: a chord needs two different notes at least (or "
                     "a chord symbol)\n");
    EXPECT_EQ(Lines(r.out).front(), "C:");
    // Index 0 is the first heading, 1 its fingering and 2 the empty line, so the next block starts
    // at 3. H7 leaves no block behind, and three notes on one line make one chord, headed as
    // typed.
    EXPECT_EQ(Lines(r.out)[3], "C E G:");
    // On the command line a bad chord is a usage error, as before.
    EXPECT_EQ(RunCli({"best", "C", "H7"}).status, 2);
    // No chord at all on standard input: nothing to write.
    const CliRun none = RunCli({"best"}, "");
    EXPECT_EQ(none.status, 0) << none.err;
    EXPECT_EQ(none.out, "");
}

// best's lines pipe into the commands that take a fingering: its first six
// words are one.
TEST(CliBest, ItsFingeringsPipeIntoDiagramAndStrum) {
    const std::string frets = "x 3 2 0 1 0";
    const std::vector<std::string> six{"x", "3", "2", "0", "1", "0"};
    const CliRun one = RunCli({"diagram", frets});
    ASSERT_EQ(one.status, 0) << one.err;
    std::vector<std::string> args{"diagram"};
    args.insert(args.end(), six.begin(), six.end());
    EXPECT_EQ(RunCli(args).out, one.out);
    EXPECT_EQ(RunCli({"diagram", "x,3,2,0,1,0"}).out, one.out);
    EXPECT_EQ(RunCli({"diagram", "x32010"}).out, one.out);
    // Five words are no guitar fingering, nor is anything but frets.
    const CliRun five = RunCli({"diagram", "x", "3", "2", "0", "1"});
    EXPECT_EQ(five.status, 2);
    // The separate words are joined with spaces before they are judged, so the message quotes them
    // as one fingering.
    EXPECT_EQ(
        five.err.rfind("sorvanto-cli: bad fingering 'x 3 2 0 1' for the guitar (six values", 0), 0u)
        << five.err;
    // Here the count of six is right but the last word is no fret, which gives a different message
    // from the one for too few values.
    const CliRun words = RunCli({"diagram", "x", "3", "2", "0", "1", "open"});
    EXPECT_EQ(words.status, 2);
    EXPECT_EQ(words.err,
              "sorvanto-cli: diagram needs one fingering, such as x32010 or x 3 2 0 1 0\n");
    args = {"strum", "--wav", "-"};
    args.insert(args.end(), six.begin(), six.end());
    const CliRun strum = RunCli(args);
    // The two statuses are compared with each other instead of with 0, because strum also depends
    // on finding its string samples. What matters is that six words and one are treated alike.
    EXPECT_EQ(strum.status, RunCli({"strum", "--wav", "-", "x32010"}).status) << strum.err;
}

// A command that takes one chord reads a lower-case root as the chord, as
// people type it at a prompt; a name that no book explains stays an error.
TEST(CliOneChord, ALowerCaseRootIsTheChord) {
    struct Case {
        std::vector<std::string> lower, upper;
    };
    // In bb7 the first b is the root and the second the flat sign, so it has to match Bb7.
    for (const Case& c :
         {Case{{"best", "am"}, {"best", "Am"}}, Case{{"best", "bb7"}, {"best", "Bb7"}},
          Case{{"notes", "c"}, {"notes", "C"}}, Case{{"positions", "f#m"}, {"positions", "F#m"}}}) {
        const CliRun lower = RunCli(c.lower), upper = RunCli(c.upper);
        EXPECT_EQ(lower.status, 0) << c.lower[1] << ": " << lower.err;
        EXPECT_EQ(lower.out, upper.out) << c.lower[1];
    }
    const CliRun bad = RunCli({"best", "cq7"});
    EXPECT_EQ(bad.status, 2);
    // The message quotes the name as typed, but the root already as the capital it was read as,
    // followed by the rest that could not be read.
    EXPECT_EQ(bad.err, "sorvanto-cli: cq7: cannot read 'q7' after 'C'\n");
}

} // namespace
