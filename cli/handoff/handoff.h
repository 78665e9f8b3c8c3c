// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The commands that print pages (songbook) need cairo and pango, whose
// libraries take longer to load than most commands take to run. They live in
// a second program, sorvanto-cli-pdf in libexec beside the tool's bin folder,
// which holds every command; sorvanto-cli hands it whatever it cannot do
// itself: such a command, a name it does not know, the list of all commands.
namespace Cli {

// Runs the printing program in place of this one with the same arguments,
// when this program is not it and it is installed; returns otherwise.
void HandOff(char** argv);

} // namespace Cli
