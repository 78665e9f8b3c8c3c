// SPDX-License-Identifier: GPL-3.0-or-later
// The chord library the program ships with.
#include "logic/naming.h"
#include "model/chordfile.h"
#include "model/globals.h"
#include "tests/common/model_fixture.h"

#include <map>
#include <set>
#include <string>

using namespace Globals;

namespace {

// The lists are 95 pixels wide and all three scroll; the scroll bar leaves
// room for ten characters of the 8-pixel list font.
constexpr std::size_t kListChars = 10;

template <std::size_t N> NoteSet SetOf(const std::array<int, N>& notes) {
    NoteSet s;
    for (std::size_t k = 1; k < N; ++k) s.add(notes[k]);
    return s;
}

NoteSet SetOf(std::initializer_list<int> notes) {
    NoteSet s;
    for (int n : notes) s.add(n);
    return s;
}

} // namespace

class ShippedLibrary : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        bytes = ReadFile(SORVANTO_SOURCE_DIR "/data/chords.cfg");
        ASSERT_FALSE(bytes.empty());
        ASSERT_EQ(LoadLibrary(bytes), "");
    }
    std::string bytes;
};

TEST_F(ShippedLibrary, HoldsEnoughOfEachKind) {
    EXPECT_GE(chordcount, 40);
    EXPECT_GE(scalecount, 30);
    EXPECT_GE(tuningcount, 12);
}

TEST_F(ShippedLibrary, StartsOnWhatTheProgramShowsFirst) {
    EXPECT_EQ(chords[1].name, "Major");
    EXPECT_EQ(SetOf(chords[1].notes), SetOf({1, 5, 8}));
    EXPECT_EQ(scales[1].name, "Major");
    EXPECT_EQ(SetOf(scales[1].notes), SetOf({1, 3, 5, 6, 8, 10, 12}));
    EXPECT_EQ(tunings[1].name, "Standard");
    EXPECT_EQ(tunings[1].notes, (std::array<int, 7>{0, 5, 10, 3, 8, 12, 5}));
}

// Recognition stops at the first listed scale with the clicked notes, so a
// second scale with the same notes could never be named.
TEST_F(ShippedLibrary, NoTwoListedScalesShareTheirNotes) {
    std::map<std::uint16_t, std::string> seen;
    for (int j = 1; j <= scalecount; ++j) {
        auto [it, fresh] = seen.emplace(SetOf(scales[j].notes).mask(), scales[j].name);
        EXPECT_TRUE(fresh) << scales[j].name << " has the notes of " << it->second;
    }
}

TEST_F(ShippedLibrary, NoTwoChordsOrTuningsAreTheSame) {
    std::map<std::uint16_t, std::string> chordsets;
    for (int i = 1; i <= chordcount; ++i) {
        auto [it, fresh] = chordsets.emplace(SetOf(chords[i].notes).mask(), chords[i].name);
        EXPECT_TRUE(fresh) << chords[i].name << " has the notes of " << it->second;
    }
    std::set<std::array<int, 7>> tuningnotes;
    for (int k = 1; k <= tuningcount; ++k)
        EXPECT_TRUE(tuningnotes.insert(tunings[k].notes).second) << tunings[k].name;
}

// The Chord box names every chord type of the list; "None" there would read as a fault.
TEST_F(ShippedLibrary, EveryChordTypeHasAName) {
    for (int i = 1; i <= chordcount; ++i)
        EXPECT_NE(Logic::ChordName(SetOf(chords[i].notes), 1, Logic::NameKind::FromRoot), "None")
            << chords[i].name;
}

TEST_F(ShippedLibrary, ListedNamesFitTheirLists) {
    std::set<std::string> names;
    auto check = [&](const std::string& kind, const std::string& name) {
        EXPECT_FALSE(name.empty()) << kind;
        EXPECT_LE(name.size(), kListChars) << kind << " '" << name << "'";
        EXPECT_TRUE(names.insert(kind + name).second) << kind << " '" << name << "' twice";
    };
    for (int i = 1; i <= chordcount; ++i) check("chord", chords[i].name);
    for (int j = 1; j <= scalecount; ++j) check("scale", scales[j].name);
    for (int k = 1; k <= tuningcount; ++k) check("tuning", tunings[k].name);
}

TEST_F(ShippedLibrary, UsesCrLfLineEnds) {
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "lone LF at byte " << i;
        }
        if (bytes[i] == '\r') {
            ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "lone CR at byte " << i;
        }
    }
}

TEST_F(ShippedLibrary, StagedCopyIsTheSame) {
    EXPECT_EQ(ReadFile(SORVANTO_DATA_DIR "/chords.cfg"), bytes);
}
