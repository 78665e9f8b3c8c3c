// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/common/canvas_fixture.h"

#include "gfx/gfx.h"

// Gives each test its own canvas, installed after StateTest::SetUp has cleared the pointer.
void CanvasTest::SetUp() {
    StateTest::SetUp();
    canvas = std::make_unique<Canvas>();
    Gfx::canvas = canvas.get();
}

void CanvasTest::TearDown() {
    StateTest::TearDown();
}
