// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/datafolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

void ChooseWorkingFolder() {
    if (QFileInfo::exists("chords.cfg")) return;
    const QDir data(QCoreApplication::applicationDirPath() + "/../share/sorvanto");
    if (data.exists("chords.cfg")) QDir::setCurrent(data.absolutePath());
    // Otherwise the folder stays, and the missing library is reported as usual.
}
