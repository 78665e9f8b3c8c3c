// SPDX-License-Identifier: GPL-3.0-or-later
// One Qt application object for the whole test program, created before any
// test runs; headless unless the caller chose a platform.
// SORVANTO_TEST_SCALE=2 (or 1.5, ...) runs every window on a headless screen
// of that device pixel ratio, large enough to hold the windows whole.
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (const char* scale = std::getenv("SORVANTO_TEST_SCALE")) {
        setenv("QT_SCALE_FACTOR", scale, 1);
        setenv("QT_QPA_PLATFORM",
               "offscreen:configfile=" SORVANTO_TEST_DATA_DIR "/large-screen.json", 1);
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
