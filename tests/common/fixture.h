// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "tests/common/model_fixture.h"

#include <initializer_list>

// Puts every piece of program state back to its start before each test: the
// model (ModelTest), the search state, the Diagrams text and the headless
// window glue; nothing is drawn (no canvas).
class StateTest : public ModelTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // The program's chord: these notes over root.
    static void Chord(std::initializer_list<int> notes, int root);
};
