// SPDX-License-Identifier: GPL-3.0-or-later
// The diagram commands of sorvanto-cli, run as a user runs them.
#include "tests/common/fixture.h"
#include "tests/common/reference.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

// This type and RunCli live in the unnamed namespace, so they do not clash with the ones of the
// same names in the test headers.
struct CliRun {
    // Stays -1 when the shell could not be started.
    int status = -1;
    std::string out;
    std::string err;
};

// args reaches the shell as it stands, so callers quote what needs it: 'Drop D' in quotes stays
// one argument.
CliRun RunCli(const std::string& args) {
    // popen hands back one stream, so standard error goes to a file, in a new folder for each run.
    const std::string errfile = MakeTempDir() + "/stderr";
    const std::string cmd = ShellQuote(std::string(SORVANTO_BIN_DIR) + "/sorvanto-cli") + " " +
                            args + " 2>" + ShellQuote(errfile);
    CliRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    // Reads to the end before pclose, so the tool is not cut off while still writing. Appending by
    // count keeps zero bytes too.
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    const int raw = pclose(p);
    // Death by a signal is reported as shells do it: signal 11 gives 139.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    // Read after pclose has waited for the exit, when the messages are complete.
    r.err = ReadFile(errfile);
    return r;
}

std::string Data(const std::string& name) {
    return std::string(SORVANTO_TEST_DATA_DIR) + "/" + name;
}
// Gives two shell words, the option and its quoted path, ready to be put into a command line.
std::string Library() {
    return "--library " + ShellQuote(Data("diagrams-library.cfg"));
}

// Both fields point at string literals. ref is the reference file and also the source of the
// test's name.
struct RefCase {
    const char* args;
    const char* ref;
};

void PrintTo(const RefCase& c, std::ostream* os) {
    *os << "sorvanto-cli " << c.args;
}

class DiagramCommandOutput : public ::testing::TestWithParam<RefCase> {};

TEST_P(DiagramCommandOutput, MatchesReference) {
    const auto& c = GetParam();
    std::string args = c.args;
    // The library's path is put together at run time, so the table writes @lib and the first one
    // is replaced here; 4 is its length.
    if (args.find("@lib") != std::string::npos) args.replace(args.find("@lib"), 4, Library());
    CliRun r = RunCli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    ExpectMatchesReference(r.out, c.ref);
}

// C# and F# need no quotes, because the shell starts a comment at '#' just where a word begins.
INSTANTIATE_TEST_SUITE_P(
    Commands, DiagramCommandOutput,
    ::testing::Values(RefCase{"diagram x32010", "diagram-x32010-ref.txt"},
                      RefCase{"diagram x,3,5,5,5,3", "diagram-barre-ref.txt"},
                      RefCase{"diagram x,x,1,2,1,2", "diagram-dim-ref.txt"},
                      RefCase{"diagram --tuning D,A,D,G,B,E 0,0,0,2,3,2", "diagram-dropd-ref.txt"},
                      RefCase{"diagrams C C# D", "diagrams-none-ref.txt"},
                      RefCase{"diagrams C E G", "diagrams-cmajor-ref.txt"},
                      RefCase{"diagrams --filter G B D", "diagrams-gmajor-filter-ref.txt"},
                      RefCase{"scales @lib C E G", "scales-cmajor-ref.txt"},
                      RefCase{"scales @lib --tuning 'Drop D' D F# A", "scales-dmajor-ref.txt"},
                      RefCase{"chart @lib A 'Minor pent.'", "chart-aminorpent-ref.txt"},
                      RefCase{"chart @lib --tuning D,A,D,G,B,E G Major", "chart-gmajor-ref.txt"}),
    [](const auto& info) {
        // "diagram-x32010-ref.txt" runs as diagram_x32010.
        std::string name = info.param.ref;
        // Relies on each reference name ending in "-ref.txt"; a shorter name would make the size
        // wrap around.
        name.resize(name.size() - std::string("-ref.txt").size());
        for (char& ch : name)
            if (ch == '-') ch = '_';
        return name;
    });

TEST(DiagramCommands, OutputWritesTheSavedBytes) {
    const std::string dir = MakeTempDir();
    const std::string file = dir + "/dim.txt";
    // The old text shows that the file is replaced, not added to. The unnamed stream closes at the
    // end of this statement, before the tool runs.
    std::ofstream(file) << "old";
    CliRun r = RunCli("diagram x,x,1,2,1,2 --output " + ShellQuote(file));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // Code page 1252 (the diminished sign one byte) and CR LF after every line.
    EXPECT_EQ(ReadFile(file), "E, A, D, G, B, E\r\n\r\n\r\n   D#\xBA    \r\n  xx      \r\n"
                              "  ||O|O|  \r\n  |||O|O  \r\n  ||||||  \r\n  ||||||  \r\n");
}

TEST(DiagramCommands, FailedOutputLeavesWhatWasThere) {
    const std::string dir = MakeTempDir();
    // Two targets that cannot be opened as files: a folder, and a path whose parent folder does
    // not exist.
    const std::string cases[] = {dir, dir + "/missing/out.txt"};
    std::ofstream(dir + "/keep.txt") << "mine";
    for (const auto& target : cases) {
        CliRun r = RunCli("diagram x32010 --output " + ShellQuote(target));
        EXPECT_EQ(r.status, 1) << target;
        // The message must start with the target as given, followed by a colon and the reason.
        EXPECT_EQ(r.err.rfind("sorvanto-cli: " + target + ": ", 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(ReadFile(dir + "/keep.txt"), "mine");
}

TEST(DiagramCommands, Errors) {
    struct Case {
        std::string args;
        int status;
        const char* message; // part of the message on standard error
    };
    // Status 2 stands for arguments the tool rejects, 1 for a library it cannot read. The first
    // three fingerings have five strings, a fret of 25 and seven strings.
    const Case cases[] = {
        {"diagram x3201", 2, "bad fingering"},
        {"diagram x,3,25,5,5,3", 2, "bad fingering"},
        {"diagram x3201x0", 2, "bad fingering"},
        {"diagram", 2, "fingering"},
        {"diagrams C D E F G A B", 2, "at most six"},
        {"diagrams", 2, "notes"},
        {"diagrams C H", 2, "bad note 'H'"},
        {"scales C D E F G A B", 2, "at most six"},
        {"scales --library /nonexistent/chords.cfg C E G", 1, ""},
        {"chart --library /nonexistent/chords.cfg C Major", 1, ""},
        {"chart " + Library() + " C Blues", 2, "unknown scale 'Blues'"},
        {"chart " + Library() + " C", 2, "root and the name of a scale"},
        {"diagram --library /nonexistent/chords.cfg --tuning Open x32010", 1, ""}, // by name
    };
    for (const auto& c : cases) {
        CliRun r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        // An empty message is found in any text, so for those cases the next check is what demands
        // that something was printed.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_FALSE(r.err.empty()) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
    }
}

TEST(DiagramCommands, HelpDescribesEveryCommand) {
    CliRun r = RunCli("help --all");
    EXPECT_EQ(r.status, 0);
    // The blank after "diagram" keeps the synopsis of "diagrams" from satisfying that entry.
    for (const char* synopsis : {"sorvanto-cli diagrams [--filter]", "sorvanto-cli diagram ",
                                 "sorvanto-cli scales ", "sorvanto-cli chart "})
        EXPECT_NE(r.out.find(synopsis), std::string::npos) << synopsis;
}

} // namespace
