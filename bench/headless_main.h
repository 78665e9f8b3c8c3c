// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main of a benchmark that draws: the canvas writes text with Qt's fonts,
// which need an application object, here on the headless platform.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>

#define SORVANTO_HEADLESS_BENCHMARK_MAIN()                                                         \
    int main(int argc, char** argv) {                                                              \
        setenv("QT_QPA_PLATFORM", "offscreen", 0);                                                 \
        QApplication app(argc, argv);                                                              \
        benchmark::Initialize(&argc, argv);                                                        \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;                          \
        benchmark::RunSpecifiedBenchmarks();                                                       \
        benchmark::Shutdown();                                                                     \
        return 0;                                                                                  \
    }
