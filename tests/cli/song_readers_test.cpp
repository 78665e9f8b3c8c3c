// SPDX-License-Identifier: GPL-3.0-or-later
// The songs sorvanto-cli writes, read back by real ChordPro software: the
// chordsheetjs library (run with node) and chordii. Each must take the song,
// find every chord it uses defined, and read each definition's base fret,
// frets and (chordsheetjs) fingers as the tool meant them. chordii refuses a
// define with fingers, so its songs are written with --no-fingers, and in
// Latin-1, the one encoding it reads. Skipped where the readers are not
// installed (scripts/checkers.sh installs them).
#include "tests/cli/cli_process.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A definition as base fret and the frets from the highest-numbered string
// (string 6 of the guitar), x as -1, then the fingers when it gives them (0
// for none).
using Define = std::vector<int>;

struct Written {
    std::string file;                    // the song written, in a folder of its own
    std::map<std::string, Define> meant; // every {define} in it, the last one winning
    std::set<std::string> reported;      // chords the tool said it could not define
};

struct ReaderCase {
    std::string song;
    std::vector<std::string> options;
};

std::string ProgramOutput(const std::string& program, const QStringList& args, int& status,
                          std::string* err = nullptr) {
    QProcess p;
    p.start(QString::fromStdString(program), args);
    status = -1;
    if (!p.waitForStarted(10000) || !p.waitForFinished(30000)) return {};
    status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    if (err) *err = p.readAllStandardError().toStdString();
    return p.readAllStandardOutput().toStdString();
}

int Fret(const std::string& word) {
    return word == "x" || word == "X" || word == "N" || word == "-" ? -1 : std::stoi(word);
}

Written WriteSong(const ReaderCase& c, const std::string& dir) {
    std::vector<std::string> args{"song"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(std::string(SORVANTO_TEST_DATA_DIR) + "/songs/" + c.song);
    const CliRun r = RunCli(args);
    Written w;
    w.file = dir + "/" + c.song;
    std::ofstream(w.file, std::ios::binary) << r.out;
    static const std::regex define(
        R"(^\{(?:define|chord):\s*(\S+)\s+base-fret\s+(\d+)\s+frets((\s+[^\s}f]+)+?)(\s+fingers((\s+[^\s}]+)+))?\s*\}\r?$)");
    for (const auto& line : Lines(r.out)) {
        std::smatch m;
        if (!std::regex_match(line, m, define)) continue;
        Define d{std::stoi(m[2])};
        std::istringstream frets(m[3].str());
        for (std::string f; frets >> f;) d.push_back(Fret(f));
        std::istringstream fingers(m[6].str());
        for (std::string f; fingers >> f;) d.push_back(std::max(Fret(f), 0));
        w.meant[m[1]] = d;
    }
    static const std::regex reported("'([^']+)'");
    for (const auto& line : Lines(r.err)) {
        std::smatch m;
        if (std::regex_search(line, m, reported)) w.reported.insert(m[1]);
    }
    EXPECT_FALSE(w.meant.empty()) << r.err;
    return w;
}

const std::vector<ReaderCase> kCases{
    {"standard.cho", {}},
    {"standard.cho", {"--transpose", "3"}},
    {"dadgad-capo.cho", {"--tuning", "D,A,D,G,A,D", "--capo", "2"}},
    {"slash-power.cho", {}},
    {"slash-power.cho", {"--transpose", "-2", "--key", "F"}},
    {"bad-chord.cho", {}},
    {"capo.cho", {}},
    {"sounding.cho", {"--shapes-for-capo", "3"}},
    {"chord-directive.cho", {}},
};

// Songs for other instruments: their defines hold one fret a string, which
// chordsheetjs reads whatever their number (chordii draws six strings only).
const std::vector<ReaderCase> kInstrumentCases{
    {"standard.cho", {"--instrument", "ukulele"}},
    {"slash-power.cho", {"--instrument", "ukulele", "--tuning", "low G"}},
    {"standard.cho", {"--instrument", "banjo"}},
};
// The same songs as chordii is given them, and a Latin-1 one.
std::vector<ReaderCase> ChordiiCases() {
    std::vector<ReaderCase> cases;
    for (ReaderCase c : kCases) {
        // chordii knows no {chord} directive: a song's own is lost on it.
        if (c.song == "chord-directive.cho") continue;
        c.options.push_back("--no-fingers");
        cases.push_back(c);
    }
    cases.push_back({"latin1.cho", {"--encoding", "latin1", "--no-fingers"}});
    return cases;
}

class SongReaders : public ::testing::Test {
  protected:
    void SetUp() override { dir = MakeTempDir(); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

// A chord the reader found used must be one the tool defined, or one it
// reported; a definition the tool wrote must read as meant.
void ExpectReadAsMeant(const Written& w, const std::vector<std::string>& used,
                       const std::map<std::string, Define>& read, const std::string& reader) {
    EXPECT_FALSE(used.empty()) << reader << " found no chords in " << w.file;
    for (const auto& name : used) {
        if (w.reported.count(name)) continue;
        // An annotation ([*rit.]) is no chord, though chordii takes it for one.
        if (name.rfind('*', 0) == 0) continue;
        // A bracket the tool reported as not closed, which chordsheetjs
        // reads on to the next bracket's end.
        if (w.reported.count("[") && name.find('[') != std::string::npos) continue;
        auto meant = w.meant.find(name);
        ASSERT_NE(meant, w.meant.end()) << name << " in " << w.file << " is not defined";
        auto got = read.find(name);
        ASSERT_NE(got, read.end()) << reader << " finds " << name << " undefined in " << w.file;
        EXPECT_EQ(got->second, meant->second)
            << reader << " reads " << name << " in " << w.file << " otherwise";
    }
}

TEST_F(SongReaders, ChordsheetjsReadsEveryDefinitionAsMeant) {
    const std::string modules = SORVANTO_CHECKERS_DIR "/node_modules";
    if (!std::filesystem::exists("/usr/bin/node") ||
        !std::filesystem::exists(modules + "/chordsheetjs"))
        GTEST_SKIP() << "node or chordsheetjs is not installed (scripts/checkers.sh installs it)";
    const std::string script = SORVANTO_SOURCE_DIR "/tools/checkers/chordpro_read.js";
    std::vector<ReaderCase> cases = kCases;
    cases.insert(cases.end(), kInstrumentCases.begin(), kInstrumentCases.end());
    for (const auto& c : cases) {
        const Written w = WriteSong(c, dir);
        int status = 0;
        std::string err;
        const std::string out =
            ProgramOutput("/usr/bin/node",
                          {QString::fromStdString(script), QString::fromStdString(modules),
                           QString::fromStdString(w.file)},
                          status, &err);
        ASSERT_EQ(status, 0) << w.file << ": " << err;
        std::vector<std::string> used;
        std::map<std::string, Define> read;
        for (const auto& line : Lines(out)) {
            std::istringstream words(line);
            std::string kind, name;
            words >> kind;
            if (kind == "used") {
                std::getline(words >> std::ws, name);
                used.push_back(name);
                continue;
            }
            words >> name;
            EXPECT_NE(kind, "unread-define") << "chordsheetjs drops " << line << " in " << w.file;
            if (kind != "define") continue;
            Define d;
            for (std::string v; words >> v;)
                if (v != "fingers") d.push_back(std::stoi(v));
            read[name] = d;
        }
        ExpectReadAsMeant(w, used, read, "chordsheetjs");
    }
}

TEST_F(SongReaders, ChordiiReadsEveryDefinitionAsMeant) {
    const QString chordii = QStandardPaths::findExecutable("chordii");
    if (chordii.isEmpty())
        GTEST_SKIP() << "chordii is not installed (scripts/checkers.sh installs it)";
    for (const auto& c : ChordiiCases()) {
        const Written w = WriteSong(c, dir);
        const std::string ps = w.file + ".ps";
        int status = 0;
        std::string err;
        ProgramOutput(chordii.toStdString(),
                      {"-o", QString::fromStdString(ps), QString::fromStdString(w.file)}, status,
                      &err);
        ASSERT_EQ(status, 0) << w.file << ": " << err;
        // chordii draws a diagram of every chord the song uses, as
        //   (NAME) F6 F5 F4 F3 F2 F1 BASE DEFINED dots
        // with -1 for x and -2 for a chord it has no definition of.
        static const std::regex diagram(
            R"(^\((.*)\) (-?\d+) (-?\d+) (-?\d+) (-?\d+) (-?\d+) (-?\d+) (\d+) \d+ dots$)");
        std::vector<std::string> used;
        std::map<std::string, Define> read;
        for (const auto& line : Lines(ReadFile(ps))) {
            std::smatch m;
            if (!std::regex_match(line, m, diagram)) continue;
            used.push_back(m[1]);
            if (m[2] == "-2") continue;
            Define d{std::stoi(m[8])};
            for (int i = 2; i <= 7; ++i) d.push_back(std::stoi(m[i]));
            read[m[1]] = d;
        }
        ExpectReadAsMeant(w, used, read, "chordii");
        EXPECT_EQ(err.find("syntax error in chord definition"), std::string::npos)
            << "chordii: " << err << " in " << w.file;
        // Its warnings name only the chords the tool reported.
        static const std::regex undefined("chord '([^']+)' has never been defined");
        for (const auto& line : Lines(err)) {
            std::smatch m;
            if (std::regex_search(line, m, undefined) && m[1].str().rfind('*', 0) != 0) {
                EXPECT_TRUE(w.reported.count(m[1])) << "chordii: " << line << " in " << w.file;
            }
        }
    }
}

} // namespace
