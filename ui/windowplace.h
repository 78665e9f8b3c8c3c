// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Places a top-level window's client area at the centre of its screen's
// available area.
void CentreOnScreen(QWidget* window);
