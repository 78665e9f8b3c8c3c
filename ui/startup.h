// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's start-up: the application object, the four windows in their
// order, then the event loop. Returns the exit status.
int RunProgram(int argc, char** argv);
