// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "canvas/canvas.h"
#include "tests/common/fixture.h"

#include <memory>

// The program state at its start (StateTest) and a fresh canvas that the
// drawing procedures draw on.
class CanvasTest : public StateTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<Canvas> canvas;
};
