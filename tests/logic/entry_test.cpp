// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/entry.h"
#include "model/globals.h"
#include "tests/common/fixture.h"

#include <initializer_list>
#include <vector>

using Logic::Button;
namespace G = Globals;

namespace {

// Clicks the middle of key k, counted from 1 at the left, through the same entry point as a real
// click. In both tables 0 means that the note is not of that colour.
void PressKey(int k, Button b = Button::Left) {
    // Lower part for white keys, upper part for black ones, at the zone's middle.
    static constexpr int kWhiteMid[13] = {0, 13, 0, 40, 0, 67, 94, 0, 121, 0, 148, 0, 175};
    static constexpr int kBlackMid[13] = {0, 0, 26, 0, 53, 0, 0, 107, 0, 134, 0, 161, 0};
    int o = (k - 1) / 12, n = (k - 1) % 12 + 1;
    bool black = kBlackMid[n] != 0;
    // An octave is seven white keys of 27 pixels, 189 in all, and the first begins at x 31. Key 13
    // is a C one octave up: 31 + 189 + 13 = 233, at y 320 in the lower part.
    Logic::KeyboardClick(31 + 189 * o + (black ? kBlackMid[n] : kWhiteMid[n]), black ? 250 : 320,
                         b);
}

// Strings are 23 pixels apart, and this is the middle of a string's zone: string 1 covers 31 to 53
// and gives 42.
int StringY(int s) {
    return 23 * s + 19;
}
// The middle of a fret's zone: fret 1 covers 31 to 57 and gives 44.
int FretX(int f) {
    return 27 * f + 17;
}

// Keys come out from low to high, whatever the order of the clicks.
std::vector<int> LitKeys() {
    std::vector<int> lit;
    for (int k = 1; k <= G::kKeys; ++k)
        if (G::keyon[k]) lit.push_back(k);
    return lit;
}

NoteSet Set(std::initializer_list<int> notes) {
    NoteSet s;
    for (int n : notes) s.add(n);
    return s;
}

// Changes only the fingering. The chord set and the root stay as they were until a click works
// them out again.
void MuteAll() {
    for (int s = 1; s <= G::kStrings; ++s) G::fret[s] = -1;
}

} // namespace

struct KeyHit {
    int x, y, key;
};

TEST(KeyAt, ZonesOfTheUpperAndLowerParts) {
    // The upper part ends at y 290, so x 50 is the black key 2 there and the white key 1 one pixel
    // lower. Between 111 and 112 key 5 meets key 6 directly, with no black key between them.
    const KeyHit cases[] = {
        {31, 250, 1},   {49, 250, 1},   {50, 250, 2},   {65, 250, 2},   {66, 250, 3},
        {50, 290, 2},   {50, 291, 1},   {57, 300, 1},   {58, 300, 3},   {111, 250, 5},
        {112, 250, 6},  {130, 250, 6},  {131, 250, 7},  {147, 250, 8},  {219, 300, 12},
        {220, 250, 13}, {220, 300, 13}, {400, 250, 24}, {677, 250, 41}, {677, 300, 41},
        {677, 338, 41}, {31, 201, 1},   {597, 338, 36}, {613, 250, 37},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Logic::KeyAt(c.x, c.y), c.key) << "at " << c.x << "," << c.y;
}

TEST(KeyAt, EveryPointOfTheKeyboardHitsAKey) {
    for (int x = 31; x <= 677; ++x)
        for (int y : {201, 290, 291, 338}) {
            // The four heights are the first and last rows of both parts. The assertions stop at
            // the first point without a key.
            int k = Logic::KeyAt(x, y);
            ASSERT_GE(k, 1) << x << "," << y;
            ASSERT_LE(k, 41) << x << "," << y;
        }
}

TEST(BoardHit, FretAndStringEdges) {
    // Fret f begins at 31 + 27 * (f - 1), which puts fret 24 at 652. Strings begin at 31 + 23 * (s
    // - 1), so string 6 starts at 146.
    const std::pair<int, int> frets[] = {{31, 1},   {57, 1},   {58, 2},
                                         {651, 23}, {652, 24}, {677, 24}};
    for (auto [x, f] : frets) EXPECT_EQ(Logic::FretAt(x), f) << "x " << x;
    const std::pair<int, int> strings[] = {{31, 1}, {53, 1}, {54, 2}, {145, 5}, {146, 6}, {168, 6}};
    for (auto [y, s] : strings) EXPECT_EQ(Logic::StringAt(y), s) << "y " << y;
}

class ChordFromKeysTest : public StateTest {};

struct KeysCase {
    std::vector<int> keys;
    NoteSet chord;
    int root;
};

TEST_F(ChordFromKeysTest, SixLowestLitKeysMakeTheChord) {
    const KeysCase cases[] = {
        // E, G and C from low to high: the lowest key gives the root.
        {{5, 8, 13}, Set({1, 5, 8}), 5},
        // Seven keys: the B above the sixth stays out of the chord.
        {{1, 3, 5, 6, 8, 10, 12}, Set({1, 3, 5, 6, 8, 10}), 1},
        // Repeated notes count as keys of the six: A, the seventh key, is left out.
        {{1, 5, 13, 17, 25, 29, 34}, Set({1, 5}), 1},
        // A single key.
        {{30}, Set({6}), 6},
    };
    for (const auto& c : cases) {
        // Each case needs a dark keyboard. Clicking toggles a key, so key 5, left lit by the first
        // case, would go dark in the second.
        SetUp();
        for (int k : c.keys) PressKey(k);
        EXPECT_EQ(G::chordset, c.chord) << "keys starting " << c.keys.front();
        EXPECT_EQ(G::root, c.root) << "keys starting " << c.keys.front();
        EXPECT_EQ(LitKeys().size(), c.keys.size()) << "every clicked key stays lit";
        EXPECT_FALSE(G::chordready);
    }
}

TEST_F(ChordFromKeysTest, KeysAreNamedFromTheLowestKey) {
    for (int k : {5, 8, 13}) PressKey(k);
    // The notes are those of C major, but E is the lowest key. Seen from E, G is a minor third and
    // C a raised fifth.
    EXPECT_EQ(G::chordname, "Em#5");
    Logic::KeyboardClick(300, 250, Button::Right);
    EXPECT_EQ(G::chordname, "None");
}

TEST_F(ChordFromKeysTest, ClickingALitKeyDarkensIt) {
    PressKey(5);
    PressKey(8);
    PressKey(5);
    EXPECT_EQ(LitKeys(), std::vector<int>{8});
    // With the lowest key dark, the root moves up to the next lit key.
    EXPECT_EQ(G::chordset, Set({8}));
    EXPECT_EQ(G::root, 8);
}

TEST_F(ChordFromKeysTest, RightButtonDarkensEveryKeyAndEmptiesTheChord) {
    for (int k : {1, 5, 8, 20}) PressKey(k);
    G::root = 1;
    Logic::KeyboardClick(300, 320, Button::Right);
    EXPECT_TRUE(LitKeys().empty());
    EXPECT_TRUE(G::chordset.empty());
    EXPECT_EQ(G::root, 1) << "with no key lit the root keeps its value";
}

TEST_F(ChordFromKeysTest, KeyboardClicksLeaveTheFretboardAlone) {
    PressKey(5);
    // Chord entry goes one way: keys set the chord and the root but put no fingering on the board.
    EXPECT_EQ(G::fret, G::kDefaultFingering);
}

class FretEntryTest : public StateTest {};

TEST_F(FretEntryTest, DefaultFingeringIsCMajorOverC) {
    Logic::ChordFromFrets();
    EXPECT_EQ(G::chordset, Set({1, 5, 8}));
    EXPECT_EQ(G::root, 1);
    EXPECT_FALSE(G::chordready);
}

TEST_F(FretEntryTest, ClicksOnAStringPlaceMoveAndLiftTheFinger) {
    MuteAll();
    Logic::FretboardClick(FretX(3), StringY(5), Button::Left);
    EXPECT_EQ(G::fret[5], 3);
    EXPECT_EQ(G::chordset, Set({1}));
    // The middle button places a finger just as the left one does. String 5 is tuned to A, 10, so
    // fret 7 gives 17, which wraps round to 5, E.
    Logic::FretboardClick(FretX(7), StringY(5), Button::Middle);
    EXPECT_EQ(G::fret[5], 7);
    EXPECT_EQ(G::chordset, Set({5}));
    Logic::FretboardClick(FretX(7), StringY(5), Button::Left);
    EXPECT_EQ(G::fret[5], -1) << "a click on the stopped fret mutes the string";
    EXPECT_TRUE(G::chordset.empty());
    EXPECT_EQ(G::root, 5) << "with nothing played the root keeps its value";
}

TEST_F(FretEntryTest, ClickOnAnOpenStringStopsIt) {
    // Open is fret 0, which differs from the clicked fret, so the finger is placed and the string
    // is not muted.
    Logic::FretboardClick(FretX(12), StringY(1), Button::Left);
    EXPECT_EQ(G::fret[1], 12);
}

TEST_F(FretEntryTest, RootIsTheLowestStringPlayed) {
    MuteAll();
    Logic::FretboardClick(FretX(2), StringY(4), Button::Left); // E on the D string
    Logic::FretboardClick(FretX(1), StringY(2), Button::Left); // C on the B string
    // String 4 is the lowest one sounding, so its E is the root, although C has the smaller note
    // number.
    EXPECT_EQ(G::root, 5);
    EXPECT_EQ(G::chordset, Set({1, 5}));
}

TEST_F(FretEntryTest, RightButtonOnBoardOrNutMutesEveryString) {
    for (auto click : {Logic::FretboardClick, Logic::NutClick}) {
        // The default fingering is needed again, otherwise the second function would find the
        // strings already muted.
        SetUp();
        click(100, 100, Button::Right);
        for (int s = 1; s <= 6; ++s) EXPECT_EQ(G::fret[s], -1) << "string " << s;
        EXPECT_TRUE(G::chordset.empty());
    }
}

TEST_F(FretEntryTest, NutCyclesOpenAndMutedAndOpensAStoppedString) {
    const int y1 = StringY(1), y6 = StringY(6), y5 = StringY(5);
    Logic::NutClick(15, y1, Button::Left); // open -> muted
    EXPECT_EQ(G::fret[1], -1);
    Logic::NutClick(15, y1, Button::Middle); // muted -> open
    EXPECT_EQ(G::fret[1], 0);
    Logic::NutClick(15, y6, Button::Left); // the muted low E opens
    EXPECT_EQ(G::fret[6], 0);
    // String 6 now sounds below string 5, so its E takes over from C as the root.
    EXPECT_EQ(G::root, 5);
    Logic::NutClick(15, y5, Button::Left); // C at fret 3 becomes the open A
    EXPECT_EQ(G::fret[5], 0);
    EXPECT_EQ(G::chordset, Set({1, 5, 8, 10}));
}

struct PegCase {
    int string;
    int before;
    Button button;
    int after;
};

TEST_F(FretEntryTest, PegTunesAStringBySemitones) {
    // Notes run from 1, C, to 12, B, and tuning wraps at both ends instead of reaching 13 or 0.
    const PegCase cases[] = {
        {2, 12, Button::Left, 1},  // B up to C
        {2, 1, Button::Right, 12}, // C down to B
        {3, 8, Button::Left, 9},   {3, 8, Button::Right, 7},
        {4, 3, Button::Middle, 3}, // the middle button leaves the tuning alone
    };
    for (const auto& c : cases) {
        SetUp();
        G::tuning[c.string] = c.before;
        Logic::PegClick(690, StringY(c.string), c.button);
        EXPECT_EQ(G::tuning[c.string], c.after) << "string " << c.string << " from " << c.before;
    }
}

TEST_F(FretEntryTest, RetuningRenamesTheChordInChordMode) {
    // B string open in x32010 gives C at fret 1; tuned up to C it gives C#.
    Logic::PegClick(690, StringY(2), Button::Left);
    EXPECT_EQ(G::chordset, Set({1, 2, 5, 8}));
    EXPECT_EQ(G::fret, G::kDefaultFingering);
}

class ChordMovesTest : public StateTest {};

TEST_F(ChordMovesTest, ChordStandsUpwardsFromTheRootKey) {
    PressKey(2); // a stray lit key is darkened first
    G::chordset = Set({1, 5, 8});
    G::root = 5;
    Logic::ShowChordOnKeyboard();
    // The root stands in the second octave, 12 + 5 = 17. The other notes take the next matching
    // key above it, so C goes to 25, because 13 lies below the root.
    EXPECT_EQ(LitKeys(), (std::vector<int>{17, 20, 25}));
    EXPECT_TRUE(G::chordready);
}

TEST_F(ChordMovesTest, FewerThanThreeNotesLeaveTheKeyboardDark) {
    PressKey(13);
    G::chordset = Set({1, 8});
    G::chordready = true;
    Logic::ShowChordOnKeyboard();
    // The old keys go dark before the notes are counted, so key 13 does not survive a chord too
    // small to show.
    EXPECT_TRUE(LitKeys().empty());
    EXPECT_TRUE(G::chordready) << "too few notes leave chordready as it was";
}

TEST_F(ChordMovesTest, NextBassClimbsThroughTheChordAndComesBack) {
    G::chordset = Set({1, 5, 8});
    G::root = 1;
    // The root steps to the next higher note of the chord and wraps from 8 back to 1. Each step
    // also redraws the keyboard, which ends as the chord standing on 5.
    for (int expected : {5, 8, 1, 5}) {
        Logic::NextBass();
        EXPECT_EQ(G::root, expected);
    }
    EXPECT_EQ(LitKeys(), (std::vector<int>{17, 20, 25}));
}

TEST_F(ChordMovesTest, NextBassWithNoOtherNoteKeepsTheRoot) {
    // An empty chord has no note to move to, and a lone note leads back to itself; the search has
    // to end in both cases.
    for (auto notes : {NoteSet{}, Set({7})}) {
        G::chordset = notes;
        G::root = 7;
        Logic::NextBass();
        EXPECT_EQ(G::root, 7);
    }
}
