// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/glue.h"

#include "logic/diagramtext.h"

namespace Logic {
namespace {
HeadlessGlue headless;
// Never null: it starts on the headless glue, and SetGlue turns nullptr back into it.
WindowGlue* current = &headless;
} // namespace

void HeadlessGlue::ShowDiagramWindow() {
    // Only a hidden window clears the text; showing it again keeps the diagrams.
    if (!diagramsvisible) {
        diagramsvisible = true;
        ClearDiagrams();
    }
}

WindowGlue& Glue() {
    return *current;
}
void SetGlue(WindowGlue* g) {
    current = g ? g : &headless;
}
HeadlessGlue& Headless() {
    return headless;
}

} // namespace Logic
