// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/chordsearch.h"
#include "logic/search.h"
#include "model/globals.h"
#include "tests/common/fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace Logic;

// A fingering written from string 6 to string 1, x for a string not played.
std::string Written(const Fingering& f) {
    std::string out;
    for (int s = 6; s >= 1; --s) {
        if (!out.empty()) out += ' ';
        out += f[s] < 0 ? "x" : std::to_string(f[s]);
    }
    return out;
}

std::vector<std::string> Written(const std::vector<Fingering>& list) {
    std::vector<std::string> out;
    for (const auto& f : list) out.push_back(Written(f));
    return out;
}

struct Placed {
    int string, fret;
    std::vector<std::string> positions;
    bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Placed& p) {
    os << "string " << p.string << " fret " << p.fret << ":";
    for (const auto& f : p.positions) os << " [" << f << "]";
    return os;
}

// The program's chord, searched with muted upper strings allowed.
SearchInput Muted() {
    SearchInput input = WindowSearchInput();
    input.mutedupper = true;
    return input;
}

class MutedSearch : public StateTest {
  protected:
    // The program's own search, placement by placement as the Right arrow goes.
    std::vector<Placed> ProgramWalk() {
        std::vector<Placed> walk;
        ShowChordOnFretboard();
        if (browse.poscount() == 0) return walk;
        const int firststring = browse.bassstring, firstfret = browse.bassfret;
        do {
            Placed p{browse.bassstring, browse.bassfret, {}};
            for (int i = 1; i <= browse.poscount(); ++i)
                p.positions.push_back(Written(browse.Position(i)));
            walk.push_back(p);
            FindPositions(SearchStep::Next);
        } while (browse.bassstring != firststring || browse.bassfret != firstfret);
        return walk;
    }

    // The leading, unmuted part of every placement the muted search finds.
    static std::vector<Placed> OwnParts(const std::vector<ChordPlacement>& found) {
        std::vector<Placed> own;
        for (const auto& p : found) {
            if (p.owncount == 0) continue;
            std::vector<Fingering> lead(p.positions.begin(), p.positions.begin() + p.owncount);
            own.push_back({p.bassstring, p.bassfret, Written(lead)});
        }
        return own;
    }
};

const std::vector<std::string> kCMajor = {
    "x 3 2 0 1 0", "x 3 2 0 1 3", "x 3 2 0 5 0", "x 3 2 0 5 3", "x 3 2 5 5 3",
    "x 3 5 0 5 0", "x 3 5 0 5 3", "x 3 5 5 5 0", "x 3 5 5 5 3",
};

TEST_F(MutedSearch, CMajorOnTheAStringKeepsTheProgramsNineFirstThenAddsMutedShapes) {
    Chord({1, 5, 8}, 1);
    const ChordPlacement p = SearchPlacement(Muted(), 5, 3);
    ASSERT_EQ(p.owncount, 9);
    const auto all = Written(p.positions);
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 9), kCMajor);
    // The D string muted: the program never offers it.
    const auto at = std::find(all.begin(), all.end(), "x 3 x 0 1 0");
    ASSERT_NE(at, all.end());
    EXPECT_GE(at - all.begin(), 9);
    EXPECT_EQ(std::count(kCMajor.begin(), kCMajor.end(), "x 3 x 0 1 0"), 0);
    // The first muted shapes of the span at the nut, in counter order with
    // "not played" last: string 1 muted over the first shapes.
    EXPECT_EQ(all[9], "x 3 2 0 1 x");
}

TEST_F(MutedSearch, EveryMutedShapeStillSoundsEveryChordNoteOverTheRoot) {
    Chord({1, 5, 8}, 1);
    for (const auto& p : SearchChord(Muted())) {
        for (std::size_t i = 0; i < p.positions.size(); ++i) {
            const Fingering& f = p.positions[i];
            SCOPED_TRACE(Written(f));
            EXPECT_EQ(f[p.bassstring], p.bassfret);
            NoteSet sounded;
            int mutedupper = 0;
            for (int s = 1; s <= 6; ++s) {
                if (s > p.bassstring) {
                    EXPECT_EQ(f[s], -1);
                    continue;
                }
                if (f[s] < 0) {
                    ++mutedupper;
                    continue;
                }
                const int note = (Globals::tuning[s] + f[s] - 1) % 12 + 1;
                EXPECT_TRUE(Globals::chordset.has(note)) << "string " << s;
                sounded.add(note);
            }
            EXPECT_EQ(sounded, Globals::chordset);
            // The program's own shapes lead, the muted ones follow.
            EXPECT_EQ(mutedupper > 0, static_cast<int>(i) >= p.owncount);
        }
    }
}

TEST_F(MutedSearch, VisitsPlacementsWhereOnlyMutedShapesFit) {
    // E diminished with its bass at fret 24 of the low E string: within frets
    // 21 to 24 some upper string always lands off the chord, so the program
    // passes this placement by; muting that string makes it playable.
    Chord({5, 8, 11}, 5);
    const auto found = SearchChord(Muted());
    const auto at = std::find_if(found.begin(), found.end(), [](const ChordPlacement& p) {
        return p.bassstring == 6 && p.bassfret == 24;
    });
    ASSERT_NE(at, found.end());
    EXPECT_EQ(at->owncount, 0);
    EXPECT_FALSE(at->positions.empty());
    for (const auto& p : ProgramWalk()) EXPECT_FALSE(p.string == 6 && p.fret == 24);
    // Still in the Right arrow's order: the last placement of the neck.
    EXPECT_EQ(at, found.end() - 1);
}

// For every chord type of the shipped library, on several roots, with and
// without the filter, the leading part of each placement is exactly what the
// program's own search stores there, placement for placement.
TEST_F(MutedSearch, LeadingPartMatchesTheProgramsSearchForTheWholeLibrary) {
    ASSERT_EQ(LoadLibrary(ReadFile(SORVANTO_DATA_DIR "/chords.cfg")), "");
    ASSERT_GT(Globals::chordcount, 40);
    for (bool filter : {false, true}) {
        for (int root = 1; root <= 12; ++root) {
            for (int k = 1; k <= Globals::chordcount; ++k) {
                SCOPED_TRACE(Globals::chords[k].name + " root " + std::to_string(root) +
                             (filter ? " filtered" : ""));
                Globals::chordset.clear();
                for (int i = 1; i <= 6; ++i)
                    Globals::chordset.add((Globals::chords[k].notes[i] + root - 2) % 12 + 1);
                Globals::root = root;
                Globals::filteron = filter;
                const auto found = SearchChord(Muted());
                ASSERT_EQ(OwnParts(found), ProgramWalk());
            }
        }
    }
}

TEST_F(MutedSearch, LeavesTheProgramsSearchStateAlone) {
    Chord({1, 5, 8}, 1);
    Globals::filteron = true; // the filter leaves the browsing alone too
    ShowChordOnFretboard();
    const auto before = std::make_tuple(browse.bassstring, browse.bassfret, browse.poscount(),
                                        browse.posindex, browse.positions, Globals::fret);
    const auto found = SearchChord(Muted());
    EXPECT_FALSE(found.empty());
    EXPECT_EQ(std::make_tuple(browse.bassstring, browse.bassfret, browse.poscount(),
                              browse.posindex, browse.positions, Globals::fret),
              before);
}

TEST_F(MutedSearch, FilterDropsPoorMutedShapesToo) {
    Chord({1, 5, 8}, 1);
    std::size_t all = 0, kept = 0;
    for (const auto& p : SearchChord(Muted())) all += p.positions.size();
    Globals::filteron = true;
    for (const auto& p : SearchChord(Muted())) {
        kept += p.positions.size();
        for (const auto& f : p.positions)
            EXPECT_FALSE(FingeringIsPoor(f, p.bassstring, p.bassfret)) << Written(f);
    }
    EXPECT_LT(kept, all);
}

TEST_F(MutedSearch, ChordsOfTwoNotesFindNothing) {
    Chord({1, 8}, 1);
    EXPECT_TRUE(SearchChord(Muted()).empty());
    EXPECT_TRUE(SearchPlacement(Muted(), 5, 3).positions.empty());
}

// Every shape a search finds, placement after placement, with no fret above reach.
std::vector<std::string> ShapesWithin(const SearchInput& input, int reach) {
    std::vector<std::string> out;
    for (const auto& p : SearchChord(input))
        for (const auto& f : p.positions)
            if (*std::max_element(f.begin() + 1, f.end()) <= reach) out.push_back(Written(f));
    return out;
}

struct ReachCase {
    const char* name;
    const char* instrument; // a built-in's name
    std::vector<int> notes; // 1 = C
    int root;
};

std::ostream& operator<<(std::ostream& os, const ReachCase& c) {
    return os << c.name;
}

class SearchReach : public testing::TestWithParam<ReachCase> {};

// Skipping the placements and hand spans above the reach, and the strings
// too few for the notes still missing, loses no shape within it and keeps
// their order.
TEST_P(SearchReach, FindsEveryShapeWithinItInTheSameOrder) {
    const ReachCase& c = GetParam();
    const Instruments::BuiltIn* builtin = Instruments::FindBuiltIn(c.instrument);
    ASSERT_NE(builtin, nullptr) << c.instrument;
    SearchInput input;
    if (builtin->instrument.IsSixStringGuitar()) {
        for (int s = 1; s <= 6; ++s) input.tuning.push_back(builtin->instrument.OpenNote(s));
    } else {
        input = InstrumentSearchInput(builtin->instrument);
    }
    for (int n : c.notes) input.notes.add(n);
    input.root = c.root;
    input.mutedupper = true;
    input.twonotes = true;
    for (int reach : {0, 3, 7, 12, 17}) {
        SearchInput near = input;
        near.reach = reach;
        const auto within = ShapesWithin(near, reach);
        EXPECT_EQ(within, ShapesWithin(input, reach)) << "reach " << reach;
        for (const auto& p : SearchChord(near)) EXPECT_LE(p.bassfret, reach);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chords, SearchReach,
    testing::Values(ReachCase{"CMajorOnTheGuitar", "guitar", {1, 5, 8}, 1},
                    ReachCase{"E7OnTheGuitar", "guitar", {5, 9, 12, 3}, 5},
                    ReachCase{"A9OnTheGuitar", "guitar", {10, 2, 5, 8, 12}, 10},
                    ReachCase{"PowerChordOnTheGuitar", "guitar", {5, 12}, 5},
                    ReachCase{"G7OnTheReentrantUkulele", "ukulele", {8, 12, 3, 6}, 8},
                    ReachCase{"DOnTheBanjo", "banjo", {3, 7, 10}, 3}),
    [](const testing::TestParamInfo<ReachCase>& info) { return std::string(info.param.name); });

} // namespace
