// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures the tool draws, checked as a reader sees them: rendered by a
// real SVG renderer, with the pixels read where dots, bars and marks belong.
#include "book/pictures/chorddiagram.h"
#include "book/pictures/scalechart.h"
#include "logic/searchrules.h"
#include "tests/cli/cli_process.h"
#include "tests/cli/rendered_svg.h"
#include "tests/common/reference.h"

#include <gtest/gtest.h>

#include <regex>

#include <array>
#include <string>
#include <vector>

namespace {

constexpr double kZoom = 2;

std::string Library() {
    return std::string(SORVANTO_DATA_DIR) + "/chords.cfg";
}

// Why the pictures cannot be checked here; empty when they can. Each test
// skips in its own body: a skip inside a helper would end only the helper.
std::string MissingCheckers() {
    const std::string renderer = MissingRenderer(), validator = MissingValidator();
    return renderer.empty() ? validator : renderer;
}

// What one chord box must show, string by string (index 1..6).
struct ShapeCase {
    const char* name;
    std::vector<std::string> args; // before --svg FILE
    std::array<int, 7> frets;      // as drawn: -1 x, 0 o, else a dot's fret
    bool nut;                      // the nut drawn thick on top
    bool capo;                     // the capo drawn on top instead
    bool lefthanded;
    int barrefret;           // 0: no barre
    int barrelow, barrehigh; // the strings it covers
    const char* title;       // text the picture carries
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

// Only what the test asserts goes into the layout: the frets and the hand.
Book::DiagramLayout LayoutOf(const ShapeCase& c) {
    Book::ChordDiagram d;
    d.frets = Logic::FingeringOf(c.frets);
    d.capo = c.capo ? 1 : 0;
    d.lefthanded = c.lefthanded;
    return Book::LayOut(d);
}

class ChordBoxPicture : public CliFolderTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ChordBoxPicture, DrawsEveryMarkInItsPlace) {
    if (const std::string missing = MissingCheckers(); !missing.empty()) GTEST_SKIP() << missing;
    const ShapeCase& c = GetParam();
    auto args = c.args;
    const std::string file = dir + "/" + c.name + ".svg";
    args.insert(args.end(), {"--svg", file});
    const CliRun r = RunCli(args, {}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const std::string svg = ReadFile(file);
    ExpectMatchesReference(svg, std::string("picture-") + c.name + "-ref.svg");
    EXPECT_NE(svg.find(c.title), std::string::npos) << svg;
    EXPECT_EQ(ValidateSvg({file}), "");

    std::string error;
    const RenderedPicture png = Render(file, kZoom, error);
    ASSERT_EQ(error, "");
    const Book::DiagramLayout l = LayoutOf(c);
    EXPECT_EQ(l.atnut, c.nut || c.capo);
    // Mirrored means string 6 on the right.
    EXPECT_EQ(l.StringX(6) > l.StringX(1), c.lefthanded);

    const double r6 = l.DotRadius() * 0.7; // inside a dot, clear of its number
    for (int s = 1; s <= 6; ++s) {
        SCOPED_TRACE("string " + std::to_string(s));
        const double x = l.StringX(s);
        const int f = c.frets[static_cast<std::size_t>(s)];
        const double my = l.MarkY();
        if (f < 0) {
            EXPECT_TRUE(IsInk(png.At(x, my))) << "the x crosses over the string";
        } else if (f == 0) {
            EXPECT_TRUE(IsPaper(png.At(x, my))) << "the o is open in the middle";
            EXPECT_TRUE(IsInk(png.At(x + 4.5, my))) << "the o's ring";
        } else {
            EXPECT_TRUE(IsPaper(png.At(x, my))) << "nothing above a pressed string";
        }
        // Each fret row: a dot where the string is pressed, bare fretboard elsewhere.
        for (int fret = l.firstfret; fret < l.firstfret + l.rows; ++fret) {
            const bool barred = c.barrefret == fret && s <= c.barrelow && s >= c.barrehigh;
            const bool dot = fret == f || barred;
            EXPECT_EQ(IsInk(png.At(x + r6, l.DotY(fret))), dot) << "fret " << fret;
        }
    }
    const double middle = (l.StringX(3) + l.StringX(4)) / 2;
    const std::uint32_t top = png.At(middle, l.top - 3);
    EXPECT_EQ(IsInk(top), c.nut) << "the nut";
    EXPECT_EQ(IsGrey(top), c.capo) << "the capo";
    if (c.barrefret) {
        // The bar is one piece between the strings it covers, where no dot
        // reaches (a little off the middle, clear of the finger number).
        for (int s = c.barrehigh; s < c.barrelow; ++s)
            EXPECT_TRUE(
                IsInk(png.At(0.4 * l.StringX(s) + 0.6 * l.StringX(s + 1), l.DotY(c.barrefret))))
                << "bar between strings " << s << " and " << s + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ChordBoxPicture,
    ::testing::Values(ShapeCase{"open-c",
                                {"diagram", "x32010"},
                                {0, 0, 1, 0, 2, 3, -1},
                                true,
                                false,
                                false,
                                0,
                                0,
                                0,
                                ">C<"},
                      ShapeCase{"f-barre",
                                {"diagram", "133211"},
                                {0, 1, 1, 2, 3, 3, 1},
                                true,
                                false,
                                false,
                                1,
                                6,
                                1,
                                ">F<"},
                      ShapeCase{"fret-10",
                                {"diagram", "x,x,10,12,12,12", "--labels", "notes"},
                                {0, 12, 12, 12, 10, -1, -1},
                                false,
                                false,
                                false,
                                0,
                                0,
                                0,
                                ">10fr<"},
                      ShapeCase{"left-handed",
                                {"diagram", "x32010", "--left-handed"},
                                {0, 0, 1, 0, 2, 3, -1},
                                true,
                                false,
                                true,
                                0,
                                0,
                                0,
                                ">C<"},
                      ShapeCase{"muted-inner",
                                {"diagram", "x3x010"},
                                {0, 0, 1, 0, -1, 3, -1},
                                true,
                                false,
                                false,
                                0,
                                0,
                                0,
                                ">C<"},
                      ShapeCase{"capo",
                                {"diagram", "x32010", "--capo", "3"},
                                {0, 0, 1, 0, 2, 3, -1},
                                false,
                                true,
                                false,
                                0,
                                0,
                                0,
                                ">capo 3<"},
                      ShapeCase{"drop-d",
                                {"diagram", "--tuning", "D,A,D,G,B,E", "0,0,0,2,3,2"},
                                {0, 2, 3, 2, 0, 0, 0},
                                true,
                                false,
                                false,
                                0,
                                0,
                                0,
                                ">D<"}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == '-') ch = '_';
        return name;
    });

// Chord tones are drawn apart from finger numbers: a white dot ringed in
// ink for each, the root a black dot marked R, and no bar.
TEST_F(CliFolderTest, IntervalsAreDrawnApartFromFingers) {
    if (const std::string why = MissingRenderer(); !why.empty()) GTEST_SKIP() << why;
    const std::string file = dir + "/tones.svg";
    ASSERT_EQ(RunCli({"diagram", "133211", "--labels", "intervals", "--svg", file}, {}, dir).status,
              0);
    const std::string svg = ReadFile(file);
    EXPECT_NE(svg.find(">R<"), std::string::npos);
    EXPECT_EQ(svg.find(">1<"), std::string::npos);
    std::string error;
    const RenderedPicture png = Render(file, kZoom, error);
    ASSERT_EQ(error, "");
    Book::ChordDiagram d;
    d.frets = Logic::FingeringOf({0, 1, 1, 2, 3, 3, 1});
    const Book::DiagramLayout l = Book::LayOut(d);
    const double r = l.DotRadius();
    // F on string 6 and string 1, the root: black; A on string 3 (a third): ringed white.
    for (int s : {6, 1}) {
        EXPECT_TRUE(IsInk(png.At(l.StringX(s) + 0.6 * r, l.DotY(1)))) << "root on string " << s;
    }
    EXPECT_TRUE(IsPaper(png.At(l.StringX(3) + 0.6 * r, l.DotY(2)))) << "the third's dot is white";
    EXPECT_TRUE(IsInk(png.At(l.StringX(3) + r - 1, l.DotY(2)))) << "and ringed in ink";
    // No bar across fret 1 between strings 2 and 3, as the finger picture has.
    EXPECT_TRUE(IsPaper(png.At((l.StringX(2) + l.StringX(3)) / 2, l.DotY(1) + 0.6 * r)));
}

// How often part stands in text.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size())
        ++n;
    return n;
}

// A sheet of a chord's fingerings opens with the playable ones, the easiest
// first: G's with the filter opens at the nut (3 2 0 0 0 3), not with the
// shape reaching to fret 12 above an open string (x x x 0 12 10).
TEST(ChordSheet, StartsWithThePlayableFingerings) {
    const CliRun r = RunCli({"diagrams", "--filter", "G", "B", "D", "--svg", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto group = [&](int n) {
        const std::size_t at = r.out.find("<g id=\"diagram-" + std::to_string(n) + "\"");
        const std::size_t end = r.out.find("</g>", at);
        return at == std::string::npos ? std::string() : r.out.substr(at, end - at);
    };
    EXPECT_EQ(group(1).find("fr<"), std::string::npos) << "the first box is at the nut";
    static const std::regex high(">(1[0-9]|2[0-4])fr<");
    for (int n = 1; n <= 3; ++n) {
        EXPECT_NE(group(n), "") << n;
        EXPECT_FALSE(std::regex_search(group(n), high)) << "box " << n << " is high on the neck";
    }
    // Every shape is still there, the text diagrams in their own order.
    EXPECT_EQ(Count(r.out, "<g id=\"diagram-"),
              Count(RunCli({"diagrams", "--filter", "--chordpro", "G", "B", "D"}).out, "{define"));
}

// "10fr" beside a box high on the neck is drawn whole: its ink keeps clear
// of the picture's edge on the left, or on the right when left-handed.
TEST_F(CliFolderTest, TheBaseFretLabelStaysInsideThePicture) {
    if (const std::string why = MissingRenderer(); !why.empty()) GTEST_SKIP() << why;
    for (const bool lefthanded : {false, true}) {
        SCOPED_TRACE(lefthanded ? "left-handed" : "right-handed");
        const std::string file = dir + "/high.svg";
        std::vector<std::string> args{"diagram", "x,x,10,12,12,12", "--svg", file};
        if (lefthanded) args.push_back("--left-handed");
        ASSERT_EQ(RunCli(args, {}, dir).status, 0);
        std::string error;
        const RenderedPicture png = Render(file, kZoom, error);
        ASSERT_EQ(error, "");
        Book::ChordDiagram d;
        d.frets = Logic::FingeringOf({0, 12, 12, 12, 10, -1, -1});
        d.lefthanded = lefthanded;
        const Book::DiagramLayout l = Book::LayOut(d);
        ASSERT_FALSE(l.atnut);
        // The label's side of the box, from the picture's edge to the box.
        const double side = std::min(l.StringX(6), l.StringX(1));
        int ink = 0, atedge = 0;
        for (double y = l.DotY(10) - 8; y <= l.DotY(10) + 6; y += 0.5) {
            for (double u = 0.25; u < side - 1; u += 0.25) {
                const double x = lefthanded ? l.width - u : u;
                if (!IsInk(png.At(x, y))) continue;
                ++ink;
                if (u < 1.5) ++atedge;
            }
        }
        EXPECT_GT(ink, 20) << "the label is drawn";
        EXPECT_EQ(atedge, 0) << "the label reaches the edge";
    }
}

TEST_F(CliFolderTest, ScaleChartPictureMarksTheRootAndTheInlays) {
    if (const std::string missing = MissingCheckers(); !missing.empty()) GTEST_SKIP() << missing;
    const std::string file = dir + "/chart.svg";
    const CliRun r = RunCli({"chart", "--library", Library(), "A", "Minor pent", "--svg", file});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string svg = ReadFile(file);
    ExpectMatchesReference(svg, "picture-chart-a-minor-pent-ref.svg");
    EXPECT_EQ(ValidateSvg({file}), "");

    std::string error;
    const RenderedPicture png = Render(file, kZoom, error);
    ASSERT_EQ(error, "");
    Book::ScaleChart chart;
    const Book::ScaleChartLayout l = Book::LayOut(chart);
    const double inside = l.DotRadius() * 0.7;
    // String 6 (E): A at 5 and 17 is the root, C at 8 and G at 3 are scale notes, F at 1 is not.
    const double y6 = l.StringY(6);
    EXPECT_TRUE(IsInk(png.At(l.DotX(5) + inside, y6)));
    EXPECT_TRUE(IsPaper(png.At(l.DotX(8) + inside, y6)));
    // The top of a dot's ring, off the string's line.
    const double ring = l.DotRadius();
    EXPECT_TRUE(IsInk(png.At(l.DotX(8), y6 - ring))) << "the ring of a scale note";
    EXPECT_TRUE(IsPaper(png.At(l.DotX(3) + inside, y6)));
    EXPECT_TRUE(IsPaper(png.At(l.DotX(1), y6 - ring))) << "F is not in the scale";
    // The open A string is the root too, left of the nut.
    EXPECT_TRUE(IsInk(png.At(l.DotX(0) + inside, l.StringY(5))));
    EXPECT_LT(l.DotX(0), l.WireX(0));
    for (int f : {3, 5, 7, 9, 15})
        EXPECT_TRUE(IsGrey(png.At(l.DotX(f), l.MarkerY()))) << "inlay at " << f;
    for (int f : {4, 6, 8, 10})
        EXPECT_TRUE(IsPaper(png.At(l.DotX(f), l.MarkerY()))) << "no inlay at " << f;
    EXPECT_TRUE(IsGrey(png.At(l.DotX(12) - 6, l.MarkerY())));
    EXPECT_TRUE(IsGrey(png.At(l.DotX(12) + 6, l.MarkerY())));
    EXPECT_GT(l.width, l.DotX(15));
}

} // namespace

namespace {

TEST_F(CliFolderTest, PictureOptionErrorsAreUsageErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* message; // part of the one line on standard error
    };
    const Case cases[] = {
        {{"diagram", "x32010", "--svg", "a.svg", "--labels", "frets"}, "bad labels"},
        {{"diagram", "x32010", "--svg", "a.svg", "--capo", "12"}, "bad --capo"},
        {{"diagram", "x32010", "--svg", "a.svg", "--capo", "3x"}, "bad --capo"},
        {{"diagram", "x,x,22,24,24,24", "--svg", "a.svg", "--capo", "2"}, "past fret 24"},
        {{"diagram", "x32010", "--labels", "notes"}, "give --svg FILE"},
        {{"diagram", "x32010", "--left-handed"}, "give --svg FILE"},
        {{"diagram", "x32010", "--capo", "2"}, "give --svg FILE"},
        {{"best", "C", "--labels", "notes"}, "give --svg FILE"},
        {{"diagrams", "C", "E", "G", "--svg", "a.svg", "--chordpro"}, "two different outputs"},
        {{"chart", "--library", Library(), "A", "Major", "--frets", "12-5", "--svg", "a.svg"},
         "bad frets"},
        {{"chart", "--library", Library(), "A", "Major", "--frets", "0-25", "--svg", "a.svg"},
         "bad frets"},
        {{"chart", "--library", Library(), "A", "Major", "--labels", "fingers", "--svg", "a.svg"},
         "bad labels"},
        {{"chart", "--library", Library(), "A", "Major", "--frets", "3-9"}, "give --svg FILE"},
    };
    for (const auto& c : cases) {
        const CliRun r = RunCli(c.args, {}, dir);
        EXPECT_EQ(r.status, 2) << c.args[0] << " " << c.args[1];
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir + "/a.svg"));
    }
}

TEST_F(CliFolderTest, PictureGoesToStandardOutputOrReplacesTheFileWhole) {
    const CliRun out = RunCli({"diagram", "x32010", "--svg", "-"}, {}, dir);
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.out.rfind("<?xml", 0), 0u);
    EXPECT_EQ(out.out, ReadFile(std::string(SORVANTO_TEST_DATA_DIR) + "/picture-open-c-ref.svg"));

    Write("keep.svg", "mine");
    const CliRun failed =
        RunCli({"diagram", "x32010", "--svg", dir + "/missing/keep.svg"}, {}, dir);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err,
              "sorvanto-cli: " + dir + "/missing/keep.svg: No such file or directory\n");
    EXPECT_EQ(ReadFile(dir + "/keep.svg"), "mine");

    // With --output the text is written too, exactly as without the picture.
    const CliRun both =
        RunCli({"diagram", "x32010", "--svg", "c.svg", "--output", "c.txt"}, {}, dir);
    ASSERT_EQ(both.status, 0) << both.err;
    const CliRun text = RunCli({"diagram", "x32010", "--output", "d.txt"}, {}, dir);
    EXPECT_EQ(ReadFile(dir + "/c.txt"), ReadFile(dir + "/d.txt"));
    EXPECT_EQ(ReadFile(dir + "/c.svg"), out.out);
}

TEST_F(CliFolderTest, SheetTitlesEveryFingeringOfTheChord) {
    const CliRun r = RunCli({"diagrams", "--filter", "G", "B", "D", "--svg", "-"}, {}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    const CliRun text = RunCli({"positions", "--filter", "G", "B", "D"}, {}, dir);
    std::size_t fingerings = 0;
    for (const auto& line : Lines(text.out))
        if (line.rfind("bass string", 0) != 0) ++fingerings;
    std::size_t groups = 0;
    for (std::size_t at = 0; (at = r.out.find("<g id=\"diagram-", at)) != std::string::npos; ++at)
        ++groups;
    EXPECT_GT(fingerings, 5u);
    EXPECT_EQ(groups, fingerings);
    EXPECT_NE(r.out.find("<title>G</title>"), std::string::npos);
}

} // namespace

namespace {

// The README shows pictures the tool drew; they must be what it draws today.
TEST_F(CliFolderTest, ReadmePicturesAreWhatTheToolDraws) {
    const std::string docs = std::string(SORVANTO_SOURCE_DIR) + "/docs/pictures/";
    const std::vector<std::vector<std::string>> commands = {
        {"diagram", "133211", "--svg", "-"},
        {"chart", "--library", Library(), "A", "Minor pent", "--svg", "-"},
        {"best", "--instrument", "ukulele", "G", "--svg", "-"},
    };
    const char* files[] = {"f-barre.svg", "a-minor-pent.svg", "ukulele-g.svg"};
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const CliRun r = RunCli(commands[i], {}, dir);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, ReadFile(docs + files[i]))
            << files[i] << " is out of date: run the README's commands again";
    }
}

} // namespace

namespace {

TEST_F(CliFolderTest, PictureNamesAreSpeltAsAsked) {
    struct Case {
        std::vector<std::string> args;
        const char* title; // the picture's name
        const char* text;  // and a text it carries
    };
    const Case cases[] = {
        {{"diagram", "x13331"}, "Bb", ">Bb<"},
        {{"diagram", "x13331", "--sharps"}, "A#", ">A#<"},
        {{"diagram", "x13331", "--labels", "notes", "--key", "F"}, "Bb", ">Bb<"},
        {{"diagram", "x32010", "--capo", "1", "--key", "E"}, "C#", ">capo 1<"},
        {{"diagrams", "--filter", "Bb7"}, "Bb7", "<title>Bb7</title>"},
        {{"diagrams", "--filter", "Db", "F", "Ab"}, "Db", ">Db<"},
        {{"chart", "--library", Library(), "Bb", "Major"}, "Bb Major", ">Eb<"},
    };
    for (const auto& c : cases) {
        auto args = c.args;
        args.insert(args.end(), {"--svg", "-"});
        const CliRun r = RunCli(args, {}, dir);
        ASSERT_EQ(r.status, 0) << c.args[1] << ": " << r.err;
        EXPECT_NE(r.out.find(std::string("<title>") + c.title + "</title>"), std::string::npos)
            << c.args[1] << "\n"
            << r.out.substr(0, 400);
        EXPECT_NE(r.out.find(c.text), std::string::npos) << c.args[1];
    }
}

} // namespace

namespace {

TEST_F(CliFolderTest, BestFingeringsAreDrawnNamedAsAskedFor) {
    struct Case {
        std::vector<std::string> args;
        std::size_t boxes; // diagram groups of a sheet; 0 for a lone box
        const char* name;  // over the lone box, or once in the sheet's heading
        const char* extra; // a text the picture carries
    };
    const Case cases[] = {
        {{"best", "C"}, 0, ">C<", "fill=\"none\""}, // the o of an open string
        {{"best", "-n", "3", "Bbm"}, 3, ">Bbm<", "<title>Bbm</title>"},
        {{"best", "--capo", "2", "D"}, 0, ">D<", ">capo 2<"},
        {{"diagrams", "--best", "--capo", "3", "C", "E", "G"}, 0, ">C<", ">capo 3<"},
        {{"diagrams", "--capo", "5", "A", "C#", "E"}, 1, ">A<", ">Capo 5<"},
    };
    for (const auto& c : cases) {
        auto args = c.args;
        args.insert(args.end(), {"--svg", "-"});
        const CliRun r = RunCli(args, {}, dir);
        ASSERT_EQ(r.status, 0) << c.args[0] << " " << c.args[1] << ": " << r.err;
        const std::size_t groups = Count(r.out, "<g id=\"diagram-");
        if (c.boxes == 0)
            EXPECT_EQ(groups, 0u) << c.args[1];
        else
            EXPECT_GE(groups, c.boxes) << c.args[1];
        // The name stands once over a box, or once in a sheet's heading, and
        // the <title> holds it too; a sheet says the capo in its heading alone.
        EXPECT_EQ(Count(r.out, c.name), 2u) << c.args[1];
        if (c.boxes > 0) {
            EXPECT_EQ(Count(r.out, ">capo "), 0u) << c.args[1];
        }
        EXPECT_NE(r.out.find(c.extra), std::string::npos) << c.args[1];
    }
}

} // namespace
