// SPDX-License-Identifier: GPL-3.0-or-later
// A view kept by the edits of LineDelta holds what the text holds, after
// every kind of change, with as few edits as the changes allow.
#include "logic/diagramtext.h"
#include "logic/linedelta.h"
#include "tests/common/text_edits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Logic {
// How a failed comparison shows an edit.
void PrintTo(const LineEdit& e, std::ostream* out) {
    const char* names[] = {"Clear", "Remove", "Insert", "Update"};
    *out << names[static_cast<int>(e.kind)] << "(" << e.at << ", " << e.count << ")";
}
} // namespace Logic

namespace {

using Kind = Logic::LineEdit::Kind;

// A view that holds lines and knows only the edits.
struct View {
    std::vector<std::string> lines;

    // Applies the edits, taking the new lines from text; false when an edit
    // reaches outside the lines the view holds.
    bool Apply(const std::vector<Logic::LineEdit>& edits, const Logic::DiagramText& text) {
        for (const auto& e : edits) {
            const auto size = static_cast<int>(lines.size());
            const auto at = lines.begin() + e.at;
            switch (e.kind) {
            case Kind::Clear:
                lines.clear();
                break;
            case Kind::Remove:
                if (e.at < 0 || e.count < 1 || e.at + e.count > size) return false;
                lines.erase(at, at + e.count);
                break;
            case Kind::Insert:
                if (e.at < 0 || e.count < 1 || e.at > size || e.at + e.count > text.Count())
                    return false;
                for (int i = 0; i < e.count; ++i)
                    lines.insert(lines.begin() + e.at + i, text.Line(e.at + i));
                break;
            case Kind::Update:
                if (e.at < 0 || e.count < 1 || e.at + e.count > size) return false;
                for (int i = e.at; i < e.at + e.count; ++i) lines[i] = text.Line(i);
                break;
            }
        }
        return true;
    }
};

class FollowingByEdits : public ::testing::TestWithParam<TextEdits> {};

TEST_P(FollowingByEdits, ViewHoldsTheTextAfterTheFewestEdits) {
    const TextEdits& c = GetParam();
    Logic::DiagramText text;
    StartText(text, c.lines);
    View view{text.Lines()};
    Logic::LineDelta delta(text.Count());
    text.onChanged = [&](const Logic::LineChange& change) { delta.Note(change); };

    for (const auto& op : c.ops) RunOp(text, op);
    EXPECT_EQ(delta.Count(), text.Count());
    const auto edits = delta.Take();
    EXPECT_EQ(edits, c.edits);
    ASSERT_TRUE(view.Apply(edits, text));
    EXPECT_EQ(view.lines, text.Lines());

    // Caught up: nothing more to do until the text changes again.
    EXPECT_TRUE(delta.Take().empty());
}

INSTANTIATE_TEST_SUITE_P(Sequences, FollowingByEdits, ::testing::ValuesIn(TextEditCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Mixed changes in many orders, caught up with now and then as the window
// does once per turn of its event loop.
TEST(FollowingByEdits, RandomChangesCaughtUpInTurns) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Logic::DiagramText text;
        StartText(text, 8);
        View view{text.Lines()};
        Logic::LineDelta delta(text.Count());
        text.onChanged = [&](const Logic::LineChange& change) { delta.Note(change); };
        const auto ops = RandomOps(seed, text.Count(), 60);
        for (std::size_t n = 0; n < ops.size(); ++n) {
            RunOp(text, ops[n]);
            if (n % 13 == 12 || n + 1 == ops.size()) {
                ASSERT_TRUE(view.Apply(delta.Take(), text));
                ASSERT_EQ(view.lines, text.Lines());
            }
        }
    }
}

TEST(DiagramTextNotices, EveryChangeTellsWhatItDidToWhichLine) {
    using C = Logic::LineChange::Kind;
    struct Case {
        TextOp op;
        std::vector<std::pair<C, int>> told;
    };
    const Case cases[] = {
        {Append("x"), {{C::Inserted, 3}}},
        {Insert(1, "x"), {{C::Inserted, 1}}},
        {Insert(3, "x"), {{C::Inserted, 3}}}, // at the end: appended
        {Insert(4, "x"), {}},
        {Delete(2), {{C::Deleted, 2}}},
        {Delete(3), {}},
        {Grow(0, "x"), {{C::Grown, 0}}},
        {Grow(3, "x"), {{C::Inserted, 3}}}, // the line after the last is a new line
        {Grow(4, "x"), {}},
        {Clear(), {{C::Cleared, 0}}},
    };
    for (const auto& c : cases) {
        Logic::DiagramText text;
        StartText(text, 3);
        std::vector<std::pair<C, int>> told;
        text.onChanged = [&](const Logic::LineChange& ch) { told.push_back({ch.kind, ch.line}); };
        RunOp(text, c.op);
        EXPECT_EQ(told, c.told) << static_cast<int>(c.op.kind) << " " << c.op.line;
    }
}

TEST(DiagramTextOutputs, SavedAndPrintedTextsOfEveryLine) {
    Logic::DiagramText text;
    EXPECT_EQ(text.SavedBytes(), "");
    EXPECT_EQ(text.Utf8Text(), "");
    text.Append("E, A, D, G, B, E");
    text.Append("");
    text.Append("    C\xBA"
                "7 ");
    text.Insert(1, "\x80 x");
    EXPECT_EQ(text.SavedBytes(), "E, A, D, G, B, E\r\n\x80 x\r\n\r\n    C\xBA"
                                 "7 \r\n");
    EXPECT_EQ(text.Utf8Text(), "E, A, D, G, B, E\n\u20AC x\n\n    C\u00BA7 \n");
    text.Clear();
    EXPECT_EQ(text.Count(), 0);
    EXPECT_EQ(text.SavedBytes(), "");
}

} // namespace
