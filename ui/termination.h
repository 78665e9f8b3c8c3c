// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// A request to end the program from outside (SIGTERM at logout, SIGINT from
// a terminal) closes the main window as the user would, so the sound is shut
// down and the program ends with status 0.
void CloseOnTerminationRequest(QWidget* mainwindow);
