// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form2.h"

#include "canvas/fonts.h"
#include "logic/diagramtext.h"
#include "model/app.h"
#include "model/cp1252.h"
#include "model/savefile.h"
#include "ui/diagrammemo.h"

#include <QFileDialog>
#include <QMenuBar>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>

namespace {

constexpr int kClientWidth = 640;
constexpr int kClientHeight = 480;

} // namespace

TForm2::TForm2(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle("Diagrams");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Closing this window hides it; only the main window ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(Gfx::BoardFont());

    // The menu bar keeps the desktop's own font.
    menuBar()->setFont(QFont());
    Saveas1 = menuBar()->addAction("Save");
    Clear1 = menuBar()->addAction("Clear");
    connect(Saveas1, &QAction::triggered, this, [this] { Saveas1Click(); });
    connect(Clear1, &QAction::triggered, this, [this] { FormShow(); });

    Memo1 = new DiagramMemo(Logic::diagramsText, this);
    Memo1->setObjectName("Memo1");
    Memo1->setFrameShape(QFrame::NoFrame);
    // No scroll bars are drawn, but the wheel and the keys still scroll.
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setFocusPolicy(Qt::ClickFocus);
    Memo1->setFont(Gfx::BoardFont());
    Memo1->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(Memo1);

    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    move(0, 0);

    // The memo paints from the text itself; it only hears that it changed.
    Logic::diagramsText.onChanged = [this](const Logic::LineChange&) { MemoChanged(); };
    SyncMemo();
}

TForm2::~TForm2() {
    Logic::diagramsText.onChanged = nullptr;
}

void TForm2::setVisible(bool visible) {
    // Hidden to shown clears; showing a shown (or minimised) window keeps the text.
    if (visible && !isVisible()) FormShow();
    QMainWindow::setVisible(visible);
}

void TForm2::FormShow() {
    Logic::ClearDiagrams();
}

void TForm2::MemoChanged() {
    // One refresh per turn of the event loop however many lines changed.
    if (syncpending) return;
    syncpending = true;
    QTimer::singleShot(0, this, [this] {
        if (syncpending) SyncMemo();
    });
}

void TForm2::SyncMemo() {
    syncpending = false;
    Memo1->TextChanged();
    // New output always goes at the end of the text: show it, with the caret
    // there so that the keys scroll on from what is in view, and the view as
    // far left as the caret allows.
    Memo1->horizontalScrollBar()->setValue(0);
    Memo1->MoveCaretToEnd();
    Memo1->verticalScrollBar()->setValue(Memo1->verticalScrollBar()->maximum());
}

QString TForm2::AskSavePath() {
    if (savePathProvider) return savePathProvider();
    // No filter and no default extension; the dialog asks before overwriting.
    return QFileDialog::getSaveFileName(
        this, "Save As", QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

void TForm2::Saveas1Click() {
    const QString path = AskSavePath();
    if (path.isEmpty()) return;
    SaveTo(path);
}

bool TForm2::SaveTo(const QString& path) {
    // A failed save never destroys the file that was there.
    const auto why = Files::SaveFile(path.toStdString(), Logic::diagramsText.SavedBytes());
    if (why)
        App::ShowMessage(Cp1252::FromUtf8(QString("Cannot save \"%1\": %2")
                                              .arg(path, QString::fromStdString(*why))
                                              .toStdString()));
    return !why;
}
