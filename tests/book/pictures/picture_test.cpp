// SPDX-License-Identifier: GPL-3.0-or-later
// The SVG pictures of the chord book, apart from any renderer.
#include "book/pictures/chorddiagram.h"
#include "book/pictures/fingeringdiagram.h"
#include "book/pictures/svg.h"
#include "book/symbols/intervalnames.h"
#include "model/globals.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Markup characters become entities, while what XML cannot carry or should not hold becomes
// U+FFFD. A complete but forbidden sequence gives one replacement, so the four bytes of U+10FFFF
// shrink to one mark; a cut sequence gives one for each stray byte, so E2 82 gives two.
TEST(SvgText, NamesCannotOpenMarkupOrEndAnAttribute) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"C<script>", "C&lt;script&gt;"},
        {"R&B \"blue\" 'note'", "R&amp;B &quot;blue&quot; &apos;note&apos;"},
        {"D\xC2\xBA", "D\xC2\xBA"}, // the degree sign stays as it is
        {"A\x01"
         "B",
         "A\xEF\xBF\xBD"
         "B"},                                      // a control character XML forbids
        {"E\xBA", "E\xEF\xBF\xBD"},                 // a code page byte that is not UTF-8
        {"F\xE2\x82", "F\xEF\xBF\xBD\xEF\xBF\xBD"}, // a cut sequence
        {"G\xEF\xBF\xBE", "G\xEF\xBF\xBD"},         // U+FFFE, a non-character
        {"G\xEF\xBF\xBF", "G\xEF\xBF\xBD"},         // U+FFFF
        {"G\xEF\xB7\x90", "G\xEF\xBF\xBD"},         // U+FDD0
        {"G\xF4\x8F\xBF\xBF", "G\xEF\xBF\xBD"},     // U+10FFFF
        {"G\xC2\x9B", "G\xEF\xBF\xBD"},             // U+009B, a C1 control
        {"\xEF\xBF\xBD\xF0\x9F\x8E\xB8", "\xEF\xBF\xBD\xF0\x9F\x8E\xB8"}, // kept as they are
    };
    for (const auto& c : cases) EXPECT_EQ(Book::Svg::Escape(c.in), c.out) << c.in;
}

TEST(SvgText, NumbersAreShortAndLocaleFree) {
    EXPECT_EQ(Book::Svg::Number(12), "12");
    EXPECT_EQ(Book::Svg::Number(8.5), "8.5");
    // Rounding to two decimals leaves a negative zero here, and its sign must not be written.
    EXPECT_EQ(Book::Svg::Number(-0.004), "0");
    EXPECT_EQ(Book::Svg::Number(1.256), "1.26");
    EXPECT_EQ(Book::Svg::Number(-3.05), "-3.05");
}

TEST(SvgDocument, ScalesAndHoldsNothingToRunOrFetch) {
    Book::ChordDiagram d;
    d.name = "<svg onload=alert(1)>";
    // Entry 0 is unused and the rest are strings 1 to 6; the last holds an ampersand to show that
    // tuning names are escaped as well as the title.
    d.tuning = {"", "E", "B", "G", "D", "A", "D&"};
    const std::string svg = Book::ChordDiagramSvg(d);
    EXPECT_NE(svg.find("viewBox=\"0 0 "), std::string::npos);
    EXPECT_NE(svg.find("font-family=\"DejaVu Sans, sans-serif\""), std::string::npos);
    EXPECT_EQ(svg.find("<svg onload"), std::string::npos);
    // The escaped name must be there too: a picture that merely dropped the name would pass the
    // check before this one.
    EXPECT_NE(svg.find("&lt;svg onload=alert(1)&gt;"), std::string::npos);
    EXPECT_NE(svg.find(">D&amp;<"), std::string::npos);
    for (const char* banned : {"<script", "href", "url(", "<image", "<style", "@import"})
        EXPECT_EQ(svg.find(banned), std::string::npos) << banned;
}

// Entry 0 of the frets is padding, 0 is an open string and -1 one that is not played.
struct LayoutCase {
    std::array<int, 7> frets; // by string 1..6
    int firstfret;
    int rows;
    bool atnut;
};

// A box has at least four rows. Frets 10 to 12 span three and still get four, while 3 to 8 span
// six and get six. A shape reaching no higher than fret 4 starts at the nut. With fret 5 as the
// highest, open strings keep the nut and take five rows, but the C barre, with none open, starts
// at fret 3.
TEST(ChordBoxLayout, StartsAtTheNutOrAtTheLowestFretAndShowsTheStretch) {
    const LayoutCase cases[] = {
        {{0, 0, 1, 0, 2, 3, -1}, 1, 4, true},  // open C
        {{0, 1, 1, 2, 3, 3, 1}, 1, 4, true},   // F barre
        {{0, 3, 5, 5, 5, 3, -1}, 3, 4, false}, // C barre at the third fret
        {{0, 12, 12, 12, 10, -1, -1}, 10, 4, false},
        {{0, 0, 5, 0, 2, 3, -1}, 1, 5, true},  // open strings keep the nut one fret longer
        {{0, 8, 5, 5, 5, 3, -1}, 3, 6, false}, // a stretch of six frets shows six
        {{0, 20, 20, 21, 22, 22, 20}, 20, 4, false},
        {{0, -1, -1, -1, -1, -1, -1}, 1, 4, true}, // nothing played
    };
    for (const auto& c : cases) {
        Book::ChordDiagram d;
        d.frets = Logic::FingeringOf(c.frets);
        const auto l = Book::LayOut(d);
        // The message runs strings 6, 5 and 4 together to tell the cases apart: open C prints as
        // -132.
        EXPECT_EQ(l.firstfret, c.firstfret) << c.frets[6] << c.frets[5] << c.frets[4];
        EXPECT_EQ(l.rows, c.rows) << c.frets[6] << c.frets[5] << c.frets[4];
        EXPECT_EQ(l.atnut, c.atnut) << c.frets[6] << c.frets[5] << c.frets[4];
    }
}

TEST(ChordBoxLayout, TheCapoAndTheTuningTakeTheirOwnRoom) {
    Book::ChordDiagram d;
    d.frets = {0, 0, 1, 0, 2, 3, -1};
    const auto plain = Book::LayOut(d);
    d.capo = 2;
    EXPECT_GT(Book::LayOut(d).top, plain.top);
    // The capo is taken off again so that the added height can only come from the tuning names.
    d.capo = 0;
    d.tuning = {"", "E", "B", "G", "D", "A", "D"};
    EXPECT_GT(Book::LayOut(d).height, plain.height);
}

Book::FingeringView StandardView(Book::DotLabels labels) {
    Book::FingeringView view;
    view.labels = labels;
    const char* names[] = {"", "C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
    // Notes are numbered from C as 1 to B as 12, so entry 0 stays unused and a note's number is
    // its index.
    for (int n = 1; n <= 12; ++n) view.notenames[n] = names[n];
    return view;
}

// Finger 1 lies across strings 6 to 1 at fret 1. Its number belongs to the barre, so string 1,
// held only by the barre, has an empty label, while the strings pressed above it keep their own
// fingers.
TEST(FingeringPicture, TheBarreCarriesItsFingerOnce) {
    const Logic::Fingering f{0, 1, 1, 2, 3, 3, 1}; // F
    const auto d = Book::DiagramOfFingering(f, "F", StandardView(Book::DotLabels::Fingers));
    ASSERT_EQ(d.barres.size(), 1u);
    EXPECT_EQ(d.barres[0].label, "1");
    EXPECT_EQ(d.barres[0].lowstring, 6);
    EXPECT_EQ(d.barres[0].highstring, 1);
    EXPECT_EQ(d.labels[1], "");
    EXPECT_EQ(d.labels[3], "2");
    // Joined, the two labels fix which finger goes where: 3 on string 5 and 4 on string 4.
    EXPECT_EQ(d.labels[5] + d.labels[4], "34");
    EXPECT_EQ(d.tuning[6], ""); // standard tuning is not written
}

TEST(FingeringPicture, NotesAndIntervalsSoundAboveTheCapo) {
    const Logic::Fingering f{0, 0, 1, 0, 2, 3, -1}; // the C shape
    auto view = StandardView(Book::DotLabels::Notes);
    view.capo = 3; // Eb sounds
    // The root is the note that sounds, Eb, and not the C of the shape. String 5 is A, number 10;
    // fret 3 and capo 3 make 16, which wraps past 12 to 4, the root.
    view.root = 4;
    auto d = Book::DiagramOfFingering(f, "Eb", view);
    EXPECT_EQ(d.labels[5], "Eb");
    EXPECT_EQ(d.labels[4], "G");
    EXPECT_EQ(d.labels[2], "Eb");
    EXPECT_EQ(d.labels[3], ""); // open: no dot
    EXPECT_EQ(d.capo, 3);
    view.labels = Book::DotLabels::Intervals;
    d = Book::DiagramOfFingering(f, "Eb", view);
    // String 4 sounds G, number 8, four semitones above the root at 4, hence the major third.
    EXPECT_EQ(d.labels[5] + " " + d.labels[4] + " " + d.labels[2], "R 3 R");
}

TEST(FingeringPicture, NotesAreSpeltFromTheRootWhenItIsWritten) {
    const Logic::Fingering f{0, 1, 3, 1, 3, 1, -1}; // Bb7: F D Ab F Bb
    auto view = StandardView(Book::DotLabels::Notes);
    // String 3 at fret 1 is note 9. Giving the table the sharp name makes it visible whether a
    // label came from the table or was spelt from the root.
    view.notenames[9] = "G#";
    view.root = 11;
    EXPECT_EQ(Book::DiagramOfFingering(f, "Bb7", view).labels[3], "G#");
    // The seventh letter counted from B is A, so the minor seventh of Bb is Ab and overrides the
    // table; counted from A it is G, which makes the same pitch G# over A#.
    view.rootname = Book::ReadNoteName("Bb");
    EXPECT_EQ(Book::DiagramOfFingering(f, "Bb7", view).labels[3], "Ab");
    view.rootname = Book::ReadNoteName("A#");
    EXPECT_EQ(Book::DiagramOfFingering(f, "A#7", view).labels[3], "G#");
}

// The first argument is a note counted with the root as 1, so 11 is ten semitones up. The name
// depends on the rest of the chord: note 3 is a 2 in a sus2 but a 9 once third and seventh are
// there, and note 10 is bb7 over a diminished triad but 13 over a dominant seventh.
TEST(IntervalNames, ChordTonesAsChordBooksWriteThem) {
    const auto chord = [](std::initializer_list<int> semitones) {
        NoteSet s;
        for (int t : semitones) s.add(t + 1);
        return s;
    };
    EXPECT_EQ(Book::ChordToneName(11, chord({0, 4, 7, 10})), "b7");
    EXPECT_EQ(Book::ChordToneName(3, chord({0, 2, 7})), "2");        // sus2
    EXPECT_EQ(Book::ChordToneName(3, chord({0, 4, 7, 10, 2})), "9"); // 9th
    EXPECT_EQ(Book::ChordToneName(9, chord({0, 4, 8})), "#5");       // aug
    EXPECT_EQ(Book::ChordToneName(7, chord({0, 3, 6})), "b5");       // dim
    EXPECT_EQ(Book::ChordToneName(10, chord({0, 3, 6, 9})), "bb7");  // dim7
    EXPECT_EQ(Book::ChordToneName(10, chord({0, 4, 7, 10, 9})), "13");
    EXPECT_EQ(Book::ChordToneName(4, chord({0, 4, 7, 10, 3})), "#9");
}

TEST(IntervalNames, SevenNoteScalesNumberTheirDegreesInTurn) {
    const auto scale = [](std::initializer_list<int> semitones) {
        NoteSet s;
        for (int t : semitones) s.add(t + 1);
        return s;
    };
    const NoteSet lydian = scale({0, 2, 4, 6, 7, 9, 11});
    // Six semitones is the fourth member of the scale, so it is a raised fourth and not a flat
    // fifth.
    EXPECT_EQ(Book::ScaleDegreeName(7, lydian), "#4");
    const NoteSet minor = scale({0, 2, 3, 5, 7, 8, 10});
    EXPECT_EQ(Book::ScaleDegreeName(4, minor), "b3");
    EXPECT_EQ(Book::ScaleDegreeName(9, minor), "b6");
    const NoteSet pent = scale({0, 3, 5, 7, 10});
    // A five-note scale is not numbered in turn: ten semitones is its fifth member and still the
    // b7.
    EXPECT_EQ(Book::ScaleDegreeName(11, pent), "b7");
    EXPECT_EQ(Book::ScaleDegreeName(1, pent), "1");
}

// A sheet titles each box once and says the capo in its heading alone; a
// song's section keeps the name of a chord that happens to be its title.
TEST(ChordSheet, TitlesEachBoxOnceAndSaysTheCapoInTheHeading) {
    // Counts occurrences that do not overlap. The part must not be empty, since the search would
    // then never move on.
    auto count = [](const std::string& text, const std::string& part) {
        std::size_t n = 0;
        for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size())
            ++n;
        return n;
    };
    Book::ChordDiagram am;
    am.name = "Am";
    am.frets = Logic::FingeringOf({0, 0, 1, 2, 2, 0, -1});
    am.capo = 2;
    const std::string fingerings = Book::ChordSheetSvg({am, am, am}, "Am");
    // The angle brackets make the count match whole text elements, so a name inside a longer text
    // does not add to it.
    EXPECT_EQ(count(fingerings, ">Am<"), 2u); // the <title> and the heading
    EXPECT_EQ(count(fingerings, ">Capo 2<"), 1u);
    // Case matters here: the lower-case form must not appear even though each diagram has its capo
    // set.
    EXPECT_EQ(count(fingerings, ">capo 2<"), 0u);
    Book::ChordSheetSection song{"Am", "Capo 2", {am, am}, false};
    const std::string sheet = Book::ChordSheetSvg(std::vector<Book::ChordSheetSection>{song});
    EXPECT_EQ(count(sheet, ">Am<"), 4u); // the <title>, the heading and both boxes
    EXPECT_EQ(count(sheet, ">Capo 2<"), 1u);
}

} // namespace
