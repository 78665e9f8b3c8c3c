// SPDX-License-Identifier: GPL-3.0-or-later
// Every shipped chord type over every root drawn as chord boxes: each sheet
// must be valid SVG 1.1, whatever the names, shapes and labels.
#include "book/fingering/ranking.h"
#include "book/pictures/chorddiagram.h"
#include "book/pictures/fingeringdiagram.h"
#include "logic/chordsearch.h"
#include "logic/readings.h"
#include "logic/search.h"
#include "model/chordfile.h"
#include "model/cp1252.h"
#include "model/globals.h"
#include "model/notes.h"
#include "tests/cli/rendered_svg.h"
#include "tests/common/fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The program's chord, with muted upper strings allowed.
Logic::SearchInput MutedSearchInput() {
    Logic::SearchInput input = Logic::WindowSearchInput();
    input.mutedupper = true;
    return input;
}

// Shapes drawn per chord: enough for barres, high frets and muted strings.
constexpr std::size_t kShapesPerChord = 4;

// The name is the first reading of the notes that sound, or "?" when there is none. It is turned
// from CP1252 into UTF-8 before it goes into the SVG.
std::string NameOf(const Logic::Fingering& f) {
    NoteSet notes;
    int bass = 0;
    for (int s = 1; s <= 6; ++s) {
        if (f[s] < 0) continue;
        // Each sounding string overwrites bass, so the highest-numbered one wins: for x 3 2 0 1 0
        // that is string 5, a C.
        bass = Notes::NoteAtFret(Globals::tuning[s], f[s]);
        notes.add(bass);
    }
    const auto readings = Logic::ChordReadings(notes, bass);
    return Cp1252::ToUtf8(readings.empty() ? std::string("?") : readings.front().name);
}

TEST(PictureSweep, EveryChordTypeOnEveryRootMakesAValidSheet) {
    if (const std::string missing = MissingValidator(); !missing.empty()) GTEST_SKIP() << missing;
    Globals::ClearAll();
    ASSERT_FALSE(Globals::LoadChordFile(std::string(SORVANTO_DATA_DIR) + "/chords.cfg"));
    Globals::SetDefaults();
    // A nearly empty library would let the sweep pass with next to nothing drawn.
    ASSERT_GT(Globals::chordcount, 40);

    const std::string dir = MakeTempDir();
    std::vector<std::string> files;
    const Book::DotLabels kinds[] = {Book::DotLabels::Fingers, Book::DotLabels::Notes,
                                     Book::DotLabels::Intervals, Book::DotLabels::None};
    for (int root = 1; root <= 12; ++root) {
        std::vector<Book::ChordDiagram> sheet;
        for (int k = 1; k <= Globals::chordcount; ++k) {
            NoteSet notes;
            for (int i = 1; i <= 6; ++i)
                notes.add(Notes::NoteOfInterval(Globals::chords[k].notes[i], root));
            // The chord reaches the search through these globals, as no argument carries it, so
            // both must be set before SearchChord runs.
            Globals::chordset = notes;
            Globals::root = root;
            std::size_t drawn = 0;
            for (const auto& placement : Logic::SearchChord(MutedSearchInput())) {
                for (const auto& f : placement.positions) {
                    // A fifth shape is counted but not drawn. The count of 5 is what makes the
                    // check after this loop leave the placements too; after exactly four, the next
                    // placement's first shape ends the search.
                    if (drawn++ == kShapesPerChord) break;
                    Book::FingeringView view;
                    // Over twelve roots each chord type gets each label kind three times: type 1
                    // takes kinds[2], intervals, on root 1 and kinds[3], none, on root 2.
                    view.labels = kinds[(k + root) % 4];
                    view.lefthanded = root % 2 == 0;
                    view.instrument = Book::GuitarInTuning(Globals::tuning);
                    for (int n = 1; n <= 12; ++n) view.notenames[n] = Globals::notename[n];
                    view.root = root;
                    sheet.push_back(Book::DiagramOfFingering(f, NameOf(f), view));
                }
                if (drawn > kShapesPerChord) break;
            }
            EXPECT_GT(drawn, 0u) << Globals::chords[k].name << " over " << root;
        }
        files.push_back(dir + "/root-" + std::to_string(root) + ".svg");
        // The unnamed stream closes at the end of this statement, so the sheet is written out
        // before the validator reads it.
        std::ofstream(files.back()) << Book::ChordSheetSvg(sheet, Globals::notename[root]);
    }
    EXPECT_EQ(ValidateSvg(files), "");
}

} // namespace
