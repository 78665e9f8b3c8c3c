// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/diagram_output.h"

#include "cli/music_args.h"
#include "logic/diagramtext.h"
#include "logic/glue.h"
#include "model/globals.h"

#include <QSaveFile>

#include <iostream>

namespace Cli {

std::vector<Option> DiagramOptions() {
    return {
        {"--library", true, "the chord library (default chords.cfg in the working directory)"},
        {"--tuning", true,
         "six notes from string 6 to string 1 (D,A,D,G,B,E) or a tuning name of the library"},
        {"--output", true,
         "write the text to FILE as the Save command does (code page 1252, CR LF)"},
    };
}

void BeginDiagramCommand(const Args& args, bool needlibrary) {
    if (needlibrary) {
        LoadLibraryOrExit(LibraryPath(args));
    } else {
        Globals::ClearAll();
        Globals::SetDefaults();
    }
    ApplyTuningOption(args);
    // The window stands open and freshly cleared when the command's key is pressed.
    Logic::SetGlue(nullptr);
    Logic::Headless().diagramsvisible = true;
    Logic::ClearDiagrams();
}

std::string WriteWhole(const std::string& path, const std::string& bytes) {
    QSaveFile file(QString::fromStdString(path));
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok)
        ok = file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
             static_cast<qint64>(bytes.size());
    if (ok) ok = file.commit();
    if (ok) return std::string();
    std::string why = file.errorString().toStdString();
    file.cancelWriting();
    return why.empty() ? std::string("write failed") : why;
}

int WriteOutput(const std::string& path, const std::string& bytes) {
    const std::string err = WriteWhole(path, bytes);
    if (err.empty()) return 0;
    Error("cannot write '" + path + "': " + err);
    return 1;
}

int FinishDiagramCommand(const Args& args) {
    if (auto path = args.Value("--output")) return WriteOutput(*path, Logic::memo.SavedBytes());
    for (const auto& line : Logic::memo.Lines()) std::cout << Utf8(line) << "\n";
    std::cout.flush();
    return std::cout ? 0 : 1;
}

} // namespace Cli
