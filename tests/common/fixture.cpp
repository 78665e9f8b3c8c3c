// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/common/fixture.h"

#include "gfx/gfx.h"
#include "logic/diagramtext.h"
#include "logic/glue.h"
#include "logic/search.h"
#include "model/globals.h"
#include "model/selection.h"

// Resets the state that tests share, then lets ModelTest load its library and defaults.
void StateTest::SetUp() {
    Globals::ClearAll();
    Logic::ResetSearch();
    Logic::diagramsText.Clear();
    Logic::diagramsText.onChanged = nullptr;
    Logic::SetGlue(nullptr);
    Logic::Headless() = Logic::HeadlessGlue{};
    Globals::scaleitem = 0;
    Gfx::canvas = nullptr;
    ModelTest::SetUp();
}

void StateTest::TearDown() {
    // Drops the pointer before the fixture, which may own the canvas, is destroyed.
    Gfx::canvas = nullptr;
    ModelTest::TearDown();
}

void StateTest::Chord(std::initializer_list<int> notes, int root) {
    // Emptied first, so a second call replaces the chord instead of adding to it.
    Globals::chordset.clear();
    for (int n : notes) Globals::chordset.add(n);
    Globals::root = root;
}
