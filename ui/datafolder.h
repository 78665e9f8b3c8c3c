// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program reads its chord library and samples from the working folder:
// it moves to the folder DataFolder::Choose names, so it starts the same from
// a menu or a shell.
void ChooseWorkingFolder();
