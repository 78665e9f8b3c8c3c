// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program reads its chord library and samples from the working folder.
// When the folder it was started in holds no chords.cfg of the user's own,
// it moves to the data folder installed beside the program (share/sorvanto
// next to its bin folder), so it starts the same from a menu or a shell.
// Needs the application object (for the program's own path).
void ChooseWorkingFolder();
