// SPDX-License-Identifier: GPL-3.0-or-later
// The songbook extras of sorvanto-cli: ChordPro definitions, explained
// fingerings, shapes with unplayed upper strings and the strum as a WAV file.
#include "model/globals.h"
#include "sound/midas.h"
#include "tests/cli/cli_process.h"
#include "tests/common/fixture.h"
#include "tests/common/reference.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Fingerings(const std::string& positionsout) {
    std::vector<std::string> out;
    for (const auto& l : Lines(positionsout))
        if (l.rfind("bass string", 0) != 0) out.push_back(l.substr(0, l.find("  ")));
    return out;
}

// "x 3 2 0 1 0" from a define line, back in absolute frets.
std::string AbsoluteFrets(const std::string& define) {
    static const std::regex form(R"(^\{define: \S+ base-fret ([1-9][0-9]?) frets)"
                                 R"(((?: (?:x|[0-9]+)){6})(?: fingers(?: [x0-4]){6})?\}$)");
    std::smatch m;
    if (!std::regex_match(define, m, form)) return "malformed: " + define;
    const int base = std::stoi(m[1]);
    std::istringstream in(m[2]);
    std::string out;
    for (std::string f; in >> f;) {
        if (!out.empty()) out += ' ';
        out += f == "x" ? "x" : f == "0" ? "0" : std::to_string(std::stoi(f) + base - 1);
    }
    return out;
}

// ---------------------------------------------------------------- ChordPro

TEST(CliChordPro, CMajorInStandardTuning) {
    CliRun r = RunCli({"diagrams", "--chordpro", "C", "E", "G"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 66u); // as many as the A key writes diagrams
    EXPECT_EQ(lines[0], "{define: C base-fret 1 frets x 3 2 0 1 0 fingers x 3 2 0 1 0}");
    // An open string with fret 5 above: the diagram starts at fret 2.
    EXPECT_EQ(lines[2], "{define: C base-fret 2 frets x 2 1 0 4 0 fingers x 2 1 0 4 0}");
    // No open string: the diagram starts at the lowest pressed fret.
    // The A shape: finger 3 flat over strings 4 to 2.
    EXPECT_EQ(lines[8], "{define: C base-fret 3 frets x 1 3 3 3 1 fingers x 1 3 3 3 1}");
    ExpectMatchesReference(r.out, "chordpro-c-major-ref.txt");
}

// The define lines hold the fingerings of positions, in the A key's order,
// and give back their absolute frets.
TEST(CliChordPro, SameFingeringsInTheSameOrderAsPositions) {
    const std::vector<std::vector<std::string>> cases = {
        {"C", "E", "G"},
        {"F", "A", "C"},
        {"--filter", "G", "B", "D"},
        {"--tuning", "D,A,D,G,B,E", "D", "F#", "A", "C"},
        {"--allow-muted", "A", "C#", "E"},
    };
    for (const auto& notes : cases) {
        std::string label;
        for (const auto& n : notes) label += n + " ";
        SCOPED_TRACE(label);
        std::vector<std::string> args = {"diagrams", "--chordpro"};
        args.insert(args.end(), notes.begin(), notes.end());
        CliRun defines = RunCli(args);
        args = {"positions"};
        args.insert(args.end(), notes.begin(), notes.end());
        CliRun positions = RunCli(args);
        ASSERT_EQ(defines.status, 0) << defines.err;
        ASSERT_EQ(positions.status, 0) << positions.err;
        std::vector<std::string> decoded;
        for (const auto& l : Lines(defines.out)) decoded.push_back(AbsoluteFrets(l));
        EXPECT_EQ(decoded, Fingerings(positions.out));
    }
}

TEST(CliChordPro, WritesTheFileWithOutputAndNothingForAChordWithoutFingerings) {
    const std::string dir = MakeTempDir();
    CliRun r = RunCli({"diagrams", "--chordpro", "--output", dir + "/c.cho", "C", "E", "G"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadFile(dir + "/c.cho"), RunCli({"diagrams", "--chordpro", "C", "E", "G"}).out);

    r = RunCli({"diagrams", "--chordpro", "C", "C#", "D"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    std::filesystem::remove_all(dir);
}

// ---------------------------------------------------------------- --explain

struct ExplainCase {
    std::vector<std::string> args;
    std::string fingering, explanation;
};

TEST(CliExplain, SaysWhatMakesAFingeringEasyOrHard) {
    const std::vector<ExplainCase> cases = {
        {{"C", "E", "G"},
         "x 3 2 0 1 0",
         "fingers 3; stretch 3 frets (103.1 mm); 5 strings; filter keeps it"},
        // The A-shape barre: the index across five strings, the ring finger across three.
        {{"C", "E", "G"},
         "x 3 5 5 5 3",
         "fingers 2 (barre at fret 3, barre at fret 5); stretch 3 frets (91.9 mm); 5 strings; "
         "filter keeps it"},
        // The open string 5 breaks the barre at fret 1: string 6 would need
        // a finger of its own beside the barre at the same fret.
        {{"F", "A", "C"},
         "1 0 3 2 1 1",
         "no four-finger hand holds it; stretch 3 frets (103.1 mm); 6 strings; filter drops it: "
         "5 strings pressed beside an open string"},
        // Five fingers, or the little finger laid flat at fret 5.
        {{"C", "E", "G"},
         "x 3 2 5 5 3",
         "no four-finger hand holds it; stretch 4 frets (126.2 mm); 5 strings; filter drops it: "
         "5 strings pressed with 4 above fret 2"},
        // The small F: finger 1 across the top two strings, as best counts it.
        {{"F", "A", "C"},
         "x x 3 2 1 1",
         "fingers 3 (barre at fret 1); stretch 3 frets (103.1 mm); 4 strings; filter keeps it"},
        {{"G", "B", "D"},
         "x x x 0 0 10",
         "fingers 1; stretch 1 fret (21.6 mm); 3 strings; filter drops it: an open string with "
         "the hand at fret 10"},
        {{"--tuning", "D,A,D,F#,A,D", "D", "F#", "A"},
         "0 0 0 0 0 0",
         "fingers 0; stretch 0 frets (0.0 mm); 6 strings; filter drops it: no string pressed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fingering);
        std::vector<std::string> args = {"positions", "--explain"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CliRun r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto lines = Lines(r.out);
        const auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.rfind(c.fingering + "  ", 0) == 0;
        });
        ASSERT_NE(at, lines.end());
        EXPECT_EQ(at->substr(c.fingering.size() + 2), c.explanation);
    }
}

TEST(CliExplain, StretchFollowsTheTwelfthRootOfTwo) {
    // Frets 3 to 5 of x 3 5 5 5 3 run from the wire of fret 2 to that of fret 5.
    auto wire = [](int n) { return 648.0 * (1 - std::pow(2.0, -n / 12.0)); };
    char mm[16];
    std::snprintf(mm, sizeof mm, "%.1f", wire(5) - wire(2));
    CliRun r = RunCli({"positions", "--explain", "C", "E", "G"});
    EXPECT_NE(r.out.find("x 3 5 5 5 3  fingers 2 (barre at fret 3, barre at fret 5); stretch "
                         "3 frets (" +
                         std::string(mm) + " mm)"),
              std::string::npos);
}

// What --explain says the filter does is what --filter does.
TEST(CliExplain, VerdictAgreesWithTheFilter) {
    for (const auto& notes : std::vector<std::vector<std::string>>{
             {"C", "E", "G"}, {"G", "B", "D"}, {"E", "G#", "B", "D"}, {"A", "C", "E", "G"}}) {
        for (bool muted : {false, true}) {
            SCOPED_TRACE(notes[0] + (muted ? " with muted shapes" : ""));
            std::vector<std::string> args = {"positions", "--explain"};
            if (muted) args.push_back("--allow-muted");
            args.insert(args.end(), notes.begin(), notes.end());
            const CliRun all = RunCli(args);
            args[1] = "--filter";
            const CliRun kept = RunCli(args);
            ASSERT_EQ(all.status, 0) << all.err;
            const auto keptlist = Fingerings(kept.out);
            const std::set<std::string> keptset(keptlist.begin(), keptlist.end());
            std::size_t keeps = 0;
            for (const auto& l : Lines(all.out)) {
                if (l.rfind("bass string", 0) == 0) continue;
                const std::string f = l.substr(0, l.find("  "));
                const bool dropped = l.find("; filter drops it: ") != std::string::npos;
                EXPECT_EQ(dropped, !keptset.count(f)) << l;
                if (!dropped) {
                    EXPECT_NE(l.find("; filter keeps it"), std::string::npos) << l;
                    ++keeps;
                }
            }
            EXPECT_EQ(keeps, keptlist.size());
        }
    }
}

// ---------------------------------------------------------------- --allow-muted

TEST(CliAllowMuted, FindsCMajorWithTheDStringMutedOnlyWhenAsked) {
    CliRun plain = RunCli({"positions", "C", "E", "G"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out.find("x 3 x 0 1 0"), std::string::npos);

    CliRun muted = RunCli({"positions", "--allow-muted", "C", "E", "G"});
    ASSERT_EQ(muted.status, 0) << muted.err;
    const auto lines = Lines(muted.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("bass string 5 fret 3: ", 0), 0u) << lines[0];
    // The program's nine come first and unchanged, the new shapes after them.
    const auto own = Lines(plain.out);
    EXPECT_TRUE(std::equal(own.begin() + 1, own.begin() + 10, lines.begin() + 1));
    const auto at = std::find(lines.begin(), lines.end(), "x 3 x 0 1 0");
    ASSERT_NE(at, lines.end());
    EXPECT_GT(at - lines.begin(), 9);

    CliRun defines = RunCli({"diagrams", "--chordpro", "--allow-muted", "C", "E", "G"});
    EXPECT_NE(defines.out.find("{define: C base-fret 1 frets x 3 x 0 1 0 fingers x 3 x 0 1 0}\n"),
              std::string::npos);
    CliRun diagrams = RunCli({"diagrams", "--allow-muted", "C", "E", "G"});
    ASSERT_EQ(diagrams.status, 0) << diagrams.err;
    // A diagram of a muted inner string marks it in the mute row: "x x" over strings 6 and 4.
    EXPECT_NE(diagrams.out.find("  x x   "), std::string::npos);
}

// ---------------------------------------------------------------- strum

constexpr int kRate = 44100;
constexpr int kSampleFrames = 100;

std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

class CliStrum : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = MakeTempDir();
        // Short flat bursts, string N at N thousand: each string's onset
        // stands alone, and its level tells which string it is.
        for (int n = 1; n <= 6; ++n) {
            std::string bytes;
            for (int i = 0; i < kSampleFrames; ++i) {
                const auto v = static_cast<std::uint16_t>(1000 * n);
                bytes += static_cast<char>(v & 0xFF);
                bytes += static_cast<char>(v >> 8);
            }
            std::ofstream(dir + "/" + std::to_string(n) + ".snd", std::ios::binary) << bytes;
        }
        // A library of its own makes the folder the one the samples come from.
        std::ofstream(dir + "/chords.cfg", std::ios::binary) << "";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    CliRun Strum(const std::vector<std::string>& args) {
        std::vector<std::string> all = {"strum"};
        all.insert(all.end(), args.begin(), args.end());
        return RunCli(all, {}, dir);
    }

    std::string dir;
};

struct Burst {
    std::size_t start = 0, end = 0; // frames, end past the last sounding one
    int peak = 0;
};

TEST_F(CliStrum, WavHoldsTheFiveStringsOfCMajor25MsApart) {
    CliRun r = Strum({"x32010", "--wav", "c.wav"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const std::string wav = ReadFile(dir + "/c.wav");
    const std::uint32_t frames = 3 * kRate;
    ASSERT_EQ(wav.size(), 44 + frames * 4);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(Le(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Le(wav, 16, 4), 16u);        // fmt chunk size
    EXPECT_EQ(Le(wav, 20, 2), 1u);         // PCM
    EXPECT_EQ(Le(wav, 22, 2), 2u);         // stereo
    EXPECT_EQ(Le(wav, 24, 4), 44100u);     // frames per second
    EXPECT_EQ(Le(wav, 28, 4), 44100u * 4); // bytes per second
    EXPECT_EQ(Le(wav, 32, 2), 4u);         // bytes per frame
    EXPECT_EQ(Le(wav, 34, 2), 16u);        // bits
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(Le(wav, 40, 4), frames * 4);

    std::vector<Burst> bursts;
    bool sounding = false;
    for (std::size_t i = 0; i < frames; ++i) {
        const auto l = static_cast<std::int16_t>(Le(wav, 44 + 4 * i, 2));
        const auto rt = static_cast<std::int16_t>(Le(wav, 46 + 4 * i, 2));
        ASSERT_EQ(l, rt) << "frame " << i; // panned to the middle
        if (l != 0 && !sounding) bursts.push_back({i, i, 0});
        sounding = l != 0;
        if (sounding) {
            bursts.back().end = i + 1;
            bursts.back().peak = std::max(bursts.back().peak, std::abs(static_cast<int>(l)));
        }
    }
    // String 6 is muted: the first tick (25 ms) is silent. Strings 5 to 1
    // follow at 50 to 150 ms, each tick rounded to the nearest frame.
    const std::vector<std::size_t> onsets = {2205, 3308, 4410, 5513, 6615};
    ASSERT_EQ(bursts.size(), onsets.size());
    Globals::tuning = Globals::kStandardTuning;
    Globals::fret = {0, 0, 1, 0, 2, 3, -1};
    for (std::size_t k = 0; k < bursts.size(); ++k) {
        const int string = 5 - static_cast<int>(k);
        SCOPED_TRACE("string " + std::to_string(string));
        EXPECT_EQ(bursts[k].start, onsets[k]);
        if (k > 0) {
            EXPECT_NEAR(static_cast<double>(bursts[k].start - bursts[k - 1].start), 1102.5, 0.5);
        }
        // The burst lasts as long as the string's own rate takes over the sample.
        const double expected = kSampleFrames * double(kRate) / Sound::NoteRate(string);
        EXPECT_NEAR(static_cast<double>(bursts[k].end - bursts[k].start), expected, 2.0);
        if (k > 0) {
            EXPECT_LT(bursts[k].peak, bursts[k - 1].peak); // string N's sample is N thousand
        }
    }
}

TEST_F(CliStrum, AFailedWriteLeavesTheExistingFileAsItWas) {
    std::ofstream(dir + "/keep.wav", std::ios::binary) << "the take of yesterday";
    // A file size limit far below the WAV's makes the write fail part-way.
    const std::string cmd = "cd " + ShellQuote(dir) + " && trap '' XFSZ && ulimit -f 64 && " +
                            ShellQuote(SORVANTO_BIN_DIR "/sorvanto-cli") +
                            " strum x32010 --wav keep.wav 2>err.txt";
    const int raw = std::system(("sh -c " + ShellQuote(cmd)).c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_EQ(ReadFile(dir + "/err.txt"), "sorvanto-cli: keep.wav: File too large\n");
    EXPECT_EQ(ReadFile(dir + "/keep.wav"), "the take of yesterday");
    // No temporary file is left behind either.
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        EXPECT_TRUE(name == "keep.wav" || name == "err.txt" || name == "chords.cfg" ||
                    name.ends_with(".snd"))
            << name;
    }
}

TEST_F(CliStrum, MissingSampleOrBadArgumentsAreReported) {
    std::filesystem::remove(dir + "/3.snd");
    CliRun r = Strum({"x32010", "--wav", "c.wav"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no sample for string 3"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir + "/c.wav"));

    r = Strum({"x32010"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--wav"), std::string::npos) << r.err;
    r = Strum({"x3201", "--wav", "c.wav"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("bad fingering"), std::string::npos) << r.err;
}

TEST_F(CliStrum, TuningMovesTheRates) {
    // Drop D: the open low string sounds a whole tone lower, so its burst is longer.
    CliRun standard = Strum({"0xxxxx", "--wav", "e.wav"});
    CliRun drop = Strum({"--tuning", "D,A,D,G,B,E", "0xxxxx", "--wav", "d.wav"});
    ASSERT_EQ(standard.status, 0) << standard.err;
    ASSERT_EQ(drop.status, 0) << drop.err;
    auto length = [](const std::string& wav) {
        std::size_t n = 0;
        for (std::size_t i = 44; i + 1 < wav.size(); i += 4)
            if (wav[i] || wav[i + 1]) ++n;
        return static_cast<double>(n);
    };
    const double ratio = length(ReadFile(dir + "/d.wav")) / length(ReadFile(dir + "/e.wav"));
    EXPECT_NEAR(ratio, std::pow(2.0, 2 / 12.0), 0.02);
}

} // namespace
