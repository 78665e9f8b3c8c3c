// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the tests that need Qt's event loop and processes but no
// window: one Qt Core application object for the whole test program; sound
// goes to SDL's dummy driver unless the caller chose one.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
