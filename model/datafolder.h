// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// Where the program's data lives: the chord library and the string samples.
// The working folder comes first when it holds a chords.cfg of the user's
// own; otherwise the data folder installed beside the program (share/sorvanto
// next to its bin folder), so the program and the command-line tool start the
// same from a menu, a shell or a script in any folder.
namespace DataFolder {

// The installed data folder of a program whose executable lies in bindir.
std::string InstalledBeside(const std::string& bindir);

// The folder of the running executable ("" when the system cannot say).
std::string ProgramFolder();

// The folder to read the data from: "" for the working folder, else the
// installed data folder. Only a folder that holds chords.cfg is chosen.
std::string Choose();

// name in the chosen folder ("chords.cfg", "1.snd").
std::string DataFile(const std::string& name);

} // namespace DataFolder
