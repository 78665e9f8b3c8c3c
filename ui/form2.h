// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QMainWindow>

// The Diagrams window: a read-only view of the diagram text, with Save and Clear.
class TForm2 : public QMainWindow {
    Q_OBJECT
  public:
    explicit TForm2(QWidget* parent = nullptr);
};
