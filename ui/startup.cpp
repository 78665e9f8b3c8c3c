// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup.h"

#include "model/app.h"
#include "model/cp1252.h"
#include "ui/aboutbox.h"
#include "ui/datafolder.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/termination.h"
#include "ui/windows.h"

#include <QApplication>
#include <QMessageBox>

void ShowMessageBox(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, App::kTitle, QString::fromStdString(Cp1252::ToUtf8(text)),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void CreateWindows() {
    new TForm1();
    // A child window of the main window stays above it.
    AboutBox = new TAboutBox(Form1);
    AboutBox->setVisible(true);
    AboutBox->raise();
    AboutBox->activateWindow();
    Form2 = new TForm2();
    Form2->setVisible(false);
    Form3 = new TForm3();
    Form3->setVisible(false);
}

void DestroyWindows() {
    delete Form3;
    Form3 = nullptr;
    delete Form2;
    Form2 = nullptr;
    delete AboutBox;
    AboutBox = nullptr;
    delete Form1; // clears Form1 and Form1Widget itself
}

int RunProgram(int argc, char** argv) {
    CatchTerminationRequests();
    QApplication app(argc, argv);
    EndOnTerminationRequest();
    QApplication::setApplicationName(App::kTitle);
    // Only the main window's close ends the program; the others merely hide.
    QApplication::setQuitOnLastWindowClosed(false);
    App::showMessage = ShowMessageBox;
    ChooseWorkingFolder();
    CreateWindows();
    const int status = QApplication::exec();
    DestroyWindows();
    return status;
}
