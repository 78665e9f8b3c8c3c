// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/programicon.h"

#include <QString>

namespace {
// Loads the program icon from embedded PNG files, either as one QIcon holding the sizes in kSizes
// or as a single pixmap.
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

QString IconPath(int size) {
    return QString(":/icons/sorvanto-%1.png").arg(size);
}
} // namespace

QIcon ProgramWindowIcon() {
    QIcon icon;
    for (int size : kSizes) icon.addFile(IconPath(size), QSize(size, size));
    return icon;
}

QPixmap ProgramIconPixmap(int size) {
    return QPixmap(IconPath(size));
}

QPixmap ProgramIconPixmap(int size, qreal dpr) {
    if (dpr == 1) return ProgramIconPixmap(size);
    QPixmap pixmap = ProgramWindowIcon().pixmap(QSize(size, size), dpr);
    // Size 32 at dpr 2 asks for 64 device pixels, which this ratio draws 32 wide.
    pixmap.setDevicePixelRatio(dpr);
    return pixmap;
}
