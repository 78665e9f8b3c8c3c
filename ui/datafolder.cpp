// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/datafolder.h"

#include <QCoreApplication>
#include <QDir>

#include <filesystem>

void ChooseWorkingFolder() {
    // Any chords.cfg of the user's own keeps the folder, a broken link too:
    // its fault is reported rather than hidden behind the shipped library.
    std::error_code ec;
    if (std::filesystem::symlink_status("chords.cfg", ec).type() !=
        std::filesystem::file_type::not_found)
        return;
    const QDir data(QCoreApplication::applicationDirPath() + "/../share/sorvanto");
    if (data.exists("chords.cfg")) QDir::setCurrent(data.absolutePath());
    // Otherwise the folder stays, and the missing library is reported as usual.
}
