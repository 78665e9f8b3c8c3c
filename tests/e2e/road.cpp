// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/road.h"

#include "logic/diagramtext.h"
#include "logic/search.h"
#include "model/app.h"
#include "model/globals.h"
#include "sound/midas.h"
#include "tests/e2e/xsession.h"
#include "ui/aboutbox.h"
#include "ui/canvasview.h"
#include "ui/form1.h"
#include "ui/startup.h"
#include "ui/windows.h"

#include <QDir>
#include <QListWidget>
#include <QTest>

#include <string>

const std::vector<UserStep>& RoadKeys() {
    static const std::vector<UserStep> keys = {
        {"End", Qt::Key_End},
        {"Delete", Qt::Key_Delete},
        {"Up", Qt::Key_Up},
        {"d", Qt::Key_D},
    };
    return keys;
}

namespace {

// Puts the hooks the windows use back as they were, however the run ends.
struct Hooks {
    std::function<void(const std::string&)> message = App::showMessage;
    std::function<void(int)> terminate = App::terminate;
    std::function<void(int)> end = EndApplication;
    QString cwd = QDir::currentPath();
    ~Hooks() {
        App::showMessage = message;
        App::terminate = terminate;
        EndApplication = end;
        QDir::setCurrent(cwd);
    }
};

QImage Surface() {
    return Form1->view()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

OffscreenRun DriveOffscreen() {
    OffscreenRun run;
    Hooks hooks;
    std::string messages;
    App::showMessage = [&](const std::string& m) { messages += m + "\n"; };
    App::terminate = [&](int status) { messages += "ended with " + std::to_string(status) + "\n"; };
    EndApplication = [](int) {};

    // The program starts from nothing, in the folder of its library and samples.
    Globals::ClearAll();
    Logic::ResetSearch();
    Logic::diagramsText.Clear();
    Sound::ResetSoundState();
    QDir::setCurrent(SORVANTO_DATA_DIR);
    CreateWindows();
    QDir::setCurrent(hooks.cwd);

    if (!Form1 || !Form1->Started() || !messages.empty()) {
        run.error = "the program did not start offscreen: " + QString::fromStdString(messages);
        DestroyWindows();
        return run;
    }
    if (!QTest::qWaitFor([] { return !Globals::firstpaint; }, 5000)) {
        run.error = "no first paint offscreen";
        DestroyWindows();
        return run;
    }
    run.start = Surface();

    QWidget* about = AboutBox->focusWidget() ? AboutBox->focusWidget() : AboutBox;
    QTest::keyClick(about, Qt::Key_Return);
    // The key map sees every key of the main window; the empty list holds the focus.
    for (const UserStep& step : RoadKeys()) QTest::keyClick(Form1->ListBox5, step.key);
    QTest::mouseClick(Form1->view(), Qt::LeftButton, {}, kFretCell);
    QTest::keyClick(Form1->ListBox5, Qt::Key_Return);
    Pause(50);
    run.end = Surface();

    Form1->close(); // stops the sound as the user's close does
    DestroyWindows();
    return run;
}
