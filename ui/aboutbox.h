// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>

// The About box: the program's name, version and key bindings.
class TAboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit TAboutBox(QWidget* parent = nullptr);
};
