// SPDX-License-Identifier: GPL-3.0-or-later
// Chord symbols and spelling on the command line: the notes command, symbols
// in the commands that take notes, --key, --flats and --sharps.
#include "tests/cli/cli_process.h"
#include "tests/common/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Checks the command line from outside: arguments go in through Run or RunCli, and the exit
// status, standard output and error text that come back are compared with what is expected. Many
// tests walk a table whose rows hold arguments with their expected text, or two argument strings
// that must give the same output, so a new case is usually one more row. A run that succeeds ends
// with status 0 and one with rejected input with 2. Run takes one string; RunCli takes separate
// words and the text for standard input, and Words builds that list when a name contains blanks.
class Symbols : public CliFolderTest {};

// The words of args split at blanks; "\\ " is a blank inside a word.
std::vector<std::string> Words(const std::string& args) {
    // Starting with one empty word keeps back() valid from the first character on. Empty args
    // therefore give one empty word, and two plain blanks in a row give an empty word between
    // them.
    std::vector<std::string> words{""};
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == '\\' && i + 1 < args.size() && args[i + 1] == ' ')
            words.back() += args[++i];
        else if (args[i] == ' ')
            words.emplace_back();
        else
            words.back() += args[i];
    }
    return words;
}

// What out is compared with depends on the test: the whole standard output, the whole error text
// for usage errors, or just a part of the error text for unknown and ambiguous names.
struct Expect {
    const char* args;
    const char* out;
};

// Letters follow the chord's steps, so double accidentals are expected: Cdim7 ends in Bbb, and Bb
// in the key of E becomes A# with Cx as its third. Under --flats, C#7 ends in B, not Cb. A slash
// bass moves to the front, whether the chord has it (Cmaj7/G) or not (D/C).
TEST_F(Symbols, NotesSpellsEachSymbolFromItsRootBassFirst) {
    const Expect cases[] = {
        {"notes Bb7", "Bb D F Ab\n"},
        {"notes F#7", "F# A# C# E\n"},
        {"notes Cmaj7/G Am(add9) C5", "G C E B\nA C E B\nC G\n"},
        {"notes D/C", "C D F# A\n"},
        {"notes Cdim7 Ebm6", "C Eb Gb Bbb\nEb Gb Bb C\n"},
        {"notes --key F A#7", "Bb D F Ab\n"},
        {"notes --key E Bb", "A# Cx E#\n"},
        {"notes --key C#m B#dim7", "B# D# F# A\n"},
        {"notes --flats C#7", "Db F Ab B\n"},
        {"notes --sharps Ebm7", "D# F# A# C#\n"},
    };
    for (const auto& c : cases) {
        CliRun r = Run(c.args);
        EXPECT_EQ(r.status, 0) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
}

TEST_F(Symbols, NotesFromStandardInputKeepOneLineEachAndReportBadOnes) {
    CliRun r = RunCli({"notes"}, "C7\nCmaj7#12\n\nG/B\r\nH\n", dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "C E G Bb\n\n\nB G D\n\n");
    EXPECT_EQ(r.err,
              "sorvanto-cli: line 2: Cmaj7#12: cannot read '#12' after 'Cmaj7'\n"
              "sorvanto-cli: line 5: H: a chord symbol starts with its root, a letter A to G\n");
    // Symbols given as arguments are reported without a line number, and E is still spelt after
    // the bad Cmm.
    r = Run("notes C Cmm E");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "C E G\n\nE G# B\n");
    EXPECT_EQ(r.err, "sorvanto-cli: Cmm: cannot read 'm' after 'Cm'\n");
}

TEST_F(Symbols, NotesReadsTenThousandSymbolsQuickly) {
    const char* some[] = {"Cmaj7/G", "Bb7sus4", "F#m7b5", "C5", "Am(add9)", "Ebm6/9", "G7(b9,#11)"};
    std::string input;
    for (int i = 0; i < 10000; ++i) input += std::string(some[i % 7]) + "\n";
    const auto start = std::chrono::steady_clock::now();
    CliRun r = RunCli({"notes"}, input, dir);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Lines(r.out).size(), 10000u);
    // The time is recorded in the test results; passing depends on the status and the line count.
    RecordProperty("milliseconds", static_cast<int>(ms));
}

// The bass leads the equivalent notes because the first note is taken as the root: Am7/G equals G
// A C E, not A C E G.
TEST_F(Symbols, ASymbolStandsForItsNotesWithTheSlashBassAsTheRoot) {
    const std::pair<const char*, const char*> same[] = {
        {"positions Am7/G", "positions G A C E"},
        {"positions Cmaj7", "positions C E G B"},
        {"positions D/C", "positions C D F# A"},
        {"scales F#m7b5", "scales F# A C E"},
        {"diagrams Dsus4", "diagrams D G A"},
        {"name Am7/G", "name G A C E"},
        {"positions --filter Bb", "positions --filter A# D F"},
    };
    for (const auto& [symbol, notes] : same) {
        CliRun a = Run(symbol), b = Run(notes);
        EXPECT_EQ(a.status, 0) << symbol << ": " << a.err;
        // Two empty outputs would also compare equal, so the symbol's run has to print something.
        EXPECT_FALSE(a.out.empty()) << symbol;
        EXPECT_EQ(a.out, b.out) << symbol << " against " << notes;
    }
}

// Bb7 and A#7 are the same notes, so only the spelling typed by the user tells them apart, and the
// bass of the second reading follows it (Ddim/Bb, Ddim/A#). A key overrides that spelling: in Db,
// C#m7 is named Dbm7 and E/Db.
TEST_F(Symbols, NamesKeepTheUsersSpellingOrTakeTheKeys) {
    const Expect cases[] = {
        {"name Bb7", "Bb7\nDdim/Bb\n"},          {"name A#7", "A#7\nDdim/A#\n"},
        {"name Bb D F Ab", "Bb7\nDdim/Bb\n"},    {"name --key F A# D F G#", "Bb7\nDdim/Bb\n"},
        {"name --sharps Bb7", "A#7\nDdim/A#\n"}, {"name --key Db C#m", "Dbm\nNone\n"},
        {"name --key Db C#m7", "Dbm7\nE/Db\n"},
    };
    for (const auto& c : cases) {
        CliRun r = Run(c.args);
        EXPECT_EQ(r.status, 0) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
}

TEST_F(Symbols, ChordProDefinesAreNamedAsTheUserWroteTheChord) {
    struct {
        const char* args;
        const char* name; // of every define
    } cases[] = {
        {"diagrams --chordpro Bb", "Bb"},
        {"diagrams --chordpro Bbmaj7/D", "Bbmaj7/D"},
        {"diagrams --chordpro --key E Bb", "A#"},
        {"diagrams --chordpro --sharps Ebm", "D#m"},
    };
    for (const auto& c : cases) {
        CliRun r = Run(c.args);
        EXPECT_EQ(r.status, 0) << c.args << ": " << r.err;
        // Without this check, an empty output would pass the loop below, which tests nothing when
        // there are no lines.
        ASSERT_FALSE(r.out.empty()) << c.args;
        // rfind with position 0 is a prefix test. Including " base-fret" makes the name end there,
        // so a define for Bbmaj7 cannot pass as Bb.
        for (const auto& line : Lines(r.out))
            EXPECT_EQ(line.rfind(std::string("{define: ") + c.name + " base-fret", 0), 0u)
                << c.args << ": " << line;
    }
    // Notes keep their own spelling in each fingering's reading.
    CliRun r = Run("diagrams --chordpro Bb D F");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("{define: Bb base-fret 1 frets x 1 3 3 3 1 fingers x 1 3 3 3 1}"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("A#"), std::string::npos) << r.out;
}

TEST_F(Symbols, KeySpellsTheProgramsTexts) {
    CliRun r = Run("scales --key F Bb D F");
    ASSERT_EQ(r.status, 0) << r.err;
    // The line breaks on both sides make this match a whole line, not part of a longer scale name.
    EXPECT_NE(r.out.find("\nBb Major\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("A#"), std::string::npos) << r.out;
    r = Run("diagram --flats x13331");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\n    Bb    \n"), std::string::npos) << r.out;
    // The first Eb is the value of --key and the second is the chart's root. Eb major has only
    // flats and naturals, so a single '#' in the output would be a text that ignored the key.
    r = Run("chart --key Eb Eb Major");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("  Eb Major\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("|Ab|"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("#"), std::string::npos) << r.out;
}

// Each message is compared whole, and nothing may reach standard output. Cmaj7 is rejected in
// "readings Cmaj7 E" because, with another note after it, it is read as a note. C7alt is a
// readable symbol but has seven notes, one over the limit.
TEST_F(Symbols, BadSymbolsKeysAndSidesAreUsageErrors) {
    const Expect cases[] = {
        {"positions Cmaj7#12", "sorvanto-cli: Cmaj7#12: cannot read '#12' after 'Cmaj7'\n"},
        {"diagrams --chordpro C/H",
         "sorvanto-cli: C/H: cannot read 'H' after 'C/' (a bass note A to G)\n"},
        {"readings Cmaj7 E",
         "sorvanto-cli: bad note 'Cmaj7' (a letter A to G, optionally followed by # or b)\n"},
        {"notes --key H C", "sorvanto-cli: bad key 'H' (a note such as F, Bb or C#, followed by m "
                            "for a minor key: Ebm)\n"},
        {"notes --flats --sharps C", "sorvanto-cli: --flats and --sharps cannot go together\n"},
        {"notes --key F --flats C",
         "sorvanto-cli: --key spells the notes itself; leave out --flats and --sharps\n"},
        {"positions C7alt", "sorvanto-cli: a chord has at most six different notes, 7 given\n"},
    };
    for (const auto& c : cases) {
        CliRun r = Run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_EQ(r.err, c.out) << c.args;
    }
}

// ---------------------------------------------------------------- arguments

class FriendlyArguments : public CliFolderTest {};

TEST_F(FriendlyArguments, NamesInAnyCaseAndCutShortWhileUnique) {
    // A full name wins over longer ones that begin with it: MAJOR finds Major, although Major pent
    // begins the same way and makes the shorter "maj" ambiguous in the next test.
    const std::pair<const char*, const char*> same[] = {
        {"positions --tuning dadgad D", "positions --tuning DADGAD D"},
        {"positions --tuning drop\\ d D", "positions --tuning D,A,D,G,B,E D"},
        {"chart A minor\\ pent", "chart A Minor\\ pent"},
        {"chart C MAJOR", "chart C Major"},
    };
    for (const auto& [loose, exact] : same) {
        CliRun a = RunCli(Words(loose), {}, dir), b = RunCli(Words(exact), {}, dir);
        EXPECT_EQ(a.status, 0) << loose << ": " << a.err;
        EXPECT_EQ(a.out, b.out) << loose;
    }
}

TEST_F(FriendlyArguments, UnknownOrAmbiguousNamesListWhatTheyCouldMean) {
    // The suggestions also find text inside a name: "pen D" leads to Open D and Open D min.
    const Expect cases[] = {
        {"positions --tuning open D",
         "ambiguous tuning 'open' (it could be Open D, Open G, Open E"},
        {"chart C maj", "ambiguous scale 'maj' (it could be Major, Major pent, Maj. blues)"},
        {"chart C Lydian\\ b7x", "unknown scale 'Lydian b7x' (the library's scales: "},
        {"positions --tuning pen\\ D D",
         "unknown tuning 'pen D' (did you mean Open D, Open D min?"},
    };
    for (const auto& c : cases) {
        CliRun r = RunCli(Words(c.args), {}, dir);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.out), std::string::npos) << c.args << ": " << r.err;
        // However many names the message lists, it must stay on one line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(FriendlyArguments, ACommandsHelpIsThatCommandsAlone) {
    for (const char* args : {"notes --help", "help notes", "notes -h"}) {
        CliRun r = Run(args);
        EXPECT_EQ(r.status, 0) << args;
        // The help starts with an empty line followed directly by the usage of notes, so no
        // general heading may come before it.
        EXPECT_EQ(r.out.rfind("\n  sorvanto-cli notes [--key K", 0), 0u) << args << ": " << r.out;
        EXPECT_EQ(r.out.find("sorvanto-cli positions"), std::string::npos) << args;
        EXPECT_NE(r.out.find("--sharps"), std::string::npos) << args;
    }
    CliRun all = Run("help --all");
    EXPECT_NE(all.out.find("sorvanto-cli notes"), std::string::npos);
    EXPECT_NE(all.out.find("sorvanto-cli positions"), std::string::npos);
    CliRun bad = Run("help nothing");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("unknown command 'nothing' (commands: best, chart, check,"),
              std::string::npos)
        << bad.err;
}

TEST_F(FriendlyArguments, StrumOfAFingeringThatPlaysNoStringIsAUsageError) {
    CliRun r = Run("strum xxxxxx --wav " + dir + "/none.wav");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "sorvanto-cli: the fingering 'xxxxxx' plays no string\n");
    // A rejected strum must not leave a sound file behind.
    EXPECT_FALSE(std::filesystem::exists(dir + "/none.wav"));
}

} // namespace
