// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>

class QPushButton;

// The About box: the program's name, version and key bindings. It stays on
// top and takes the keyboard focus whenever the window system paints it;
// OK, Enter, Escape and its close button only hide it.
class TAboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QWidget* Panel1 = nullptr;
    QWidget* Icon = nullptr;
    QPushButton* Button1 = nullptr;

    void Button1Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void FormPaint();
    bool placed = false;
};
