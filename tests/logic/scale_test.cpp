// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/entry.h"
#include "logic/glue.h"
#include "logic/scale.h"
#include "model/globals.h"
#include "model/selection.h"
#include "tests/common/fixture.h"

#include <initializer_list>
#include <vector>

using Logic::Button;
namespace G = Globals;

namespace {

NoteSet Set(std::initializer_list<int> notes) {
    NoteSet s;
    for (int n : notes) s.add(n);
    return s;
}

// Scans upwards, so the result is in ascending order and its front and back are the lowest and
// highest lit keys.
std::vector<int> LitKeys() {
    std::vector<int> lit;
    for (int k = 1; k <= G::kKeys; ++k)
        if (G::keyon[k]) lit.push_back(k);
    return lit;
}

// Clicks key k in its lower (white) or upper (black) part.
void PressKey(int k, Button b = Button::Left) {
    // Both tables are indexed by note 1..12; element 0 is padding.
    static constexpr int kMid[13] = {0, 13, 26, 40, 53, 67, 94, 107, 121, 134, 148, 161, 175};
    static constexpr bool kBlack[13] = {false, false, true, false, true, false, false,
                                        true,  false, true, false, true, false};
    // Octaves are 189 apart in x. Key 34 gives octave 2 and note 10, a white key, so the click
    // lands at x = 31 + 378 + 148 = 557, y = 320.
    int o = (k - 1) / 12, n = (k - 1) % 12 + 1;
    Logic::KeyboardClick(31 + 189 * o + kMid[n], kBlack[n] ? 250 : 320, b);
}

struct ScaleRow {
    const char* name;
    std::vector<int> notes; // filled up to twelve with the root
};

// Puts rows into the scale table from slot 0 (the user scale slot) on.
void UseScales(const std::vector<ScaleRow>& rows) {
    // Clears the whole table first, so a shorter set of rows leaves nothing behind from a longer
    // one.
    for (auto& s : G::scales) s = {};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        G::scales[i].name = rows[i].name;
        // Filling the unused places with 1 repeats the root, which adds no note to the scale's
        // set.
        for (int j = 1; j <= 12; ++j)
            G::scales[i].notes[j] =
                j <= static_cast<int>(rows[i].notes.size()) ? rows[i].notes[j - 1] : 1;
    }
    // The count leaves out slot 0, so one row means an empty list. Rows must hold at least the
    // user slot.
    G::scalecount = static_cast<int>(rows.size()) - 1;
}

const std::vector<ScaleRow> kTwoScales = {
    {"User", {1}},
    {"Major", {1, 3, 5, 6, 8, 10, 12}},
    {"Minor pent.", {1, 4, 6, 8, 11}},
};

} // namespace

class ScaleTest : public StateTest {
  protected:
    void SetUp() override {
        StateTest::SetUp();
        UseScales(kTwoScales);
        G::mode = G::Mode::Scale;
    }
    // Shows listed scale `entry` (1-based) over `root`.
    void ShowListed(int entry, int root) {
        // The list index is 0-based and leaves out the user slot: entry 1 is scaleitem 0 and table
        // slot 1.
        G::userscale = false;
        G::root = root;
        Globals::scaleitem = entry - 1;
        Logic::ShowScale();
    }
};

// Over A (10), interval 5 becomes 5 + 9 = 14, which wraps to 2.
TEST_F(ScaleTest, MajorScaleMovesToTheRoot) {
    ShowListed(1, 1);
    EXPECT_EQ(G::scaleset, Set({1, 3, 5, 6, 8, 10, 12}));
    ShowListed(1, 10);
    EXPECT_EQ(G::scaleset, Set({10, 12, 2, 3, 5, 7, 9}));
}

// As many keys are lit as the set has notes, all within one octave from the root key. Root 12
// starts at key 24 and may reach 35.
TEST_F(ScaleTest, KeysRunUpwardsFromTheRootKeyOfTheSecondOctave) {
    for (int entry : {1, 2})
        for (int root = 1; root <= 12; ++root) {
            ShowListed(entry, root);
            auto lit = LitKeys();
            ASSERT_FALSE(lit.empty());
            EXPECT_EQ(lit.front(), root + 12) << "scale " << entry << " root " << root;
            EXPECT_LE(lit.back(), root + 23);
            EXPECT_EQ(static_cast<int>(lit.size()), G::scaleset.count());
        }
}

TEST_F(ScaleTest, ScaleShowLeavesTheChordAlone) {
    G::chordset = Set({1, 5, 8});
    ShowListed(2, 3);
    EXPECT_EQ(G::chordset, Set({1, 5, 8}));
    EXPECT_EQ(G::fret, G::kDefaultFingering);
}

// Entry 0 means no listed scale matches. The set {1} equals the user slot's own row and still
// gives 0, as that slot is not listed.
struct Recognition {
    NoteSet intervals;
    int entry;
};

TEST_F(ScaleTest, RecognitionNeedsTheSameIntervalSet) {
    const Recognition cases[] = {
        {Set({1, 3, 5, 6, 8, 10, 12}), 1},
        {Set({1, 4, 6, 8, 11}), 2},
        {Set({1, 3, 5, 8, 10}), 0},            // a proper subset of the major scale
        {Set({1, 3, 5, 6, 8, 10, 11, 12}), 0}, // a proper superset
        {Set({1}), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Logic::RecogniseUserScale(c.intervals), c.entry);
}

// Entry 1 is only a subset and must be passed over. Entry 3 holds the same notes as entry 2 in
// another order with repeats, so the lower number decides.
TEST_F(ScaleTest, FirstListedScaleOfTwoAlikeWins) {
    UseScales({{"User", {1}},
               {"Pent.", {1, 3, 5, 8, 10}},
               {"Ionian", {1, 3, 5, 6, 8, 10, 12}},
               {"Major", {12, 10, 8, 6, 5, 3, 1, 1, 12, 10, 8, 6}}});
    EXPECT_EQ(Logic::RecogniseUserScale(Set({1, 3, 5, 6, 8, 10, 12})), 2);
}

TEST_F(ScaleTest, ClickedKeysBuildTheUserScaleOverTheRoot) {
    G::root = 3; // D
    // D, E, F# in the lowest octave and A three octaves up.
    for (int k : {3, 5, 7, 34}) PressKey(k);
    EXPECT_TRUE(G::userscale);
    EXPECT_EQ(G::scaleset, Set({3, 5, 7, 10}));
    // The clicked keys are moved up to run from the root key.
    EXPECT_EQ(LitKeys(), (std::vector<int>{15, 17, 19, 22}));
    // The slot stores intervals from the root, not the clicked notes: over D (3), A (10) becomes
    // 8. Collecting them in a set makes order and repeats irrelevant.
    NoteSet slot;
    for (int j = 1; j <= 12; ++j) slot.add(G::scales[0].notes[j]);
    EXPECT_EQ(slot, Set({1, 3, 5, 8}));
}

TEST_F(ScaleTest, UserScaleWithNoKeyIsTheRootAlone) {
    G::root = 8;
    PressKey(20); // G lit, then darkened again by the right button
    // This click is at x 100, while key 20 lies at x 341, so it is not aimed at the lit key. Key
    // 20 is lit afterwards as the root key, 8 + 12.
    Logic::KeyboardClick(100, 300, Button::Right);
    EXPECT_TRUE(G::userscale);
    EXPECT_EQ(G::scaleset, Set({8}));
    EXPECT_EQ(LitKeys(), std::vector<int>{20});
}

// The clicks store intervals 1, 5 and 8; over A they become 10, 2 and 5.
TEST_F(ScaleTest, UserScaleKeepsItsIntervalsWhenTheRootMoves) {
    for (int k : {13, 17, 20}) PressKey(k); // C E G over C
    G::root = 10;
    Logic::ShowScale();
    EXPECT_EQ(G::scaleset, Set({10, 2, 5}));
}

TEST_F(ScaleTest, EmptyScaleListFallsBackToTheUserSlot) {
    UseScales({{"Only", {1, 5, 8}}});
    // Tries an index before the list, the first one and one past the end. The user scale flag is
    // reset in each pass, so the fallback is reached from the listed setting every time.
    for (int index : {-1, 0, 5}) {
        Globals::scaleitem = index;
        G::userscale = false;
        Logic::ShowScale();
        EXPECT_EQ(G::scaleset, Set({1, 5, 8})) << "list index " << index;
    }
}
