// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup.h"

// Hands the command line to RunProgram, whose result becomes the exit status.
int main(int argc, char** argv) {
    return RunProgram(argc, argv);
}
