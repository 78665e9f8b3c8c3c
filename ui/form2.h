// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QMainWindow>

#include <functional>

class QAction;
class DiagramMemo;

// The Diagrams window: a read-only view of the diagram text (Logic::diagramsText),
// which its memo paints straight from the core's lines, with "Save" and
// "Clear" on its menu bar. Closing it only hides it; showing
// it again after it was hidden clears the text.
class TForm2 : public QMainWindow {
    Q_OBJECT
  public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // The show handler, also the handler of "Clear".
    void FormShow();
    // "Save": asks for a file and writes the text to it.
    void Saveas1Click();
    // Writes the text to path, replacing the file only once all of it was
    // written; on a fault shows the error and leaves the file as it was.
    bool SaveTo(const QString& path);

    // Shows the text of the model now rather than at the next turn of the
    // event loop.
    void SyncMemo();

    // Asks where to save ("Save As" dialog); an empty result is a cancel.
    // Tests put their own here, since the dialog blocks offscreen.
    std::function<QString()> savePathProvider;

    void setVisible(bool visible) override;

    DiagramMemo* Memo1 = nullptr;
    QAction* Saveas1 = nullptr;
    QAction* Clear1 = nullptr;

  private:
    void MemoChanged();
    QString AskSavePath();
    bool syncpending = false;
};
