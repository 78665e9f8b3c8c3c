// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QIcon>
#include <QPixmap>

// The program icon, rendered from data/sorvanto.svg at build time.
QIcon ProgramWindowIcon();
// The icon at one of its rendered sizes (16, 32, 48, 64, 128, 256 pixels).
QPixmap ProgramIconPixmap(int size);
// The icon `size` window pixels wide for a screen of device pixel ratio dpr:
// the rendered size that holds that many device pixels, not one enlarged.
QPixmap ProgramIconPixmap(int size, qreal dpr);
