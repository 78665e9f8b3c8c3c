// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/keymap.h"

#include "logic/diagrams.h"
#include "logic/diagramtext.h"
#include "logic/entry.h"
#include "logic/search.h"
#include "model/globals.h"
#include "sound/midas.h"
#include "ui/lists.h"
#include "ui/windows.h"

#include <QKeyEvent>
#include <QWidget>

#include <utility>

int VirtualKey(const QKeyEvent* event) {
    const int key = event->key();
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    // The top-row digits and the letters are their ASCII codes (Qt's are the
    // upper-case letters, with or without Shift); the keypad digits have their own.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return keypad ? Vk::Numpad0 + (key - Qt::Key_0) : key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return Vk::F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return Vk::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return Vk::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Vk::Return;
    case Qt::Key_Shift:
        return Vk::Shift;
    case Qt::Key_Control:
        return Vk::Control;
    case Qt::Key_Alt:
        return Vk::Menu;
    case Qt::Key_Escape:
        return Vk::Escape;
    case Qt::Key_Space:
        return Vk::Space;
    case Qt::Key_PageUp:
        return Vk::Prior;
    case Qt::Key_PageDown:
        return Vk::Next;
    case Qt::Key_End:
        return Vk::End;
    case Qt::Key_Home:
        return Vk::Home;
    case Qt::Key_Left:
        return Vk::Left;
    case Qt::Key_Up:
        return Vk::Up;
    case Qt::Key_Right:
        return Vk::Right;
    case Qt::Key_Down:
        return Vk::Down;
    case Qt::Key_Insert:
        return Vk::Insert;
    case Qt::Key_Delete:
        return Vk::Delete;
    default:
        return 0;
    }
}

namespace {

// One row of a mode's key table: the key and the operation it runs.
struct KeyBinding {
    int vk;
    void (*run)();
};

constexpr KeyBinding kChordModeKeys[] = {
    {Vk::Control, [] { Logic::ShowChordOnKeyboard(); }},
    {Vk::Shift, [] { Logic::ShowChordOnFretboard(); }},
    {Vk::Up, [] { Logic::NextPosition(); }},
    {Vk::Down, [] { Logic::PrevPosition(); }},
    {Vk::Left, [] { Logic::FindPositions(Logic::SearchStep::Previous); }},
    {Vk::Right, [] { Logic::FindPositions(Logic::SearchStep::Next); }},
    {Vk::Insert, [] { StepRoot(Logic::ListDirection::Up); }},
    {Vk::Delete, [] { StepRoot(Logic::ListDirection::Down); }},
    {Vk::Home, [] { StepChord(Logic::ListDirection::Up); }},
    {Vk::End, [] { StepChord(Logic::ListDirection::Down); }},
    {Vk::Prior, [] { StepTuning(Logic::ListDirection::Up); }},
    {Vk::Next, [] { StepTuning(Logic::ListDirection::Down); }},
    {Vk::Numpad0, [] { ToggleMode(); }},
    {'D', [] { Logic::AddChordDiagram(); }},
    {'A', [] { Logic::AddAllDiagrams(); }},
    {'F', [] { ToggleFilter(); }},
    {'S', [] { Logic::AddScalesForChord(); }},
    {'C', [] { Logic::ClearDiagrams(); }},
    {Vk::Back, [] { Logic::NextBass(); }},
    {Vk::Return, [] { Sound::StartStrum(); }},
};

constexpr KeyBinding kScaleModeKeys[] = {
    {Vk::Insert, [] { StepRoot(Logic::ListDirection::Up); }},
    {Vk::Delete, [] { StepRoot(Logic::ListDirection::Down); }},
    {Vk::Home, [] { StepScale(Logic::ListDirection::Up); }},
    {Vk::End, [] { StepScale(Logic::ListDirection::Down); }},
    {Vk::Prior, [] { StepTuning(Logic::ListDirection::Up); }},
    {Vk::Next, [] { StepTuning(Logic::ListDirection::Down); }},
    {Vk::Numpad0, [] { ToggleMode(); }},
    {'C', [] { Logic::ClearDiagrams(); }},
    {'D', [] { Logic::AddScaleChart(); }},
};

// Laptop keyboards often have no Insert, Home or Page keys and no numeric
// pad. The letters U I O over J K L stand where Insert Home PageUp stand over
// Delete End PageDown on a full keyboard, and M is the mode key; each does
// exactly what the key it stands for does, in both modes.
constexpr std::pair<int, int> kLaptopKeys[] = {
    {'U', Vk::Insert}, {'J', Vk::Delete}, {'I', Vk::Home},    {'K', Vk::End},
    {'O', Vk::Prior},  {'L', Vk::Next},   {'M', Vk::Numpad0},
};

int StandsFor(int vk) {
    for (const auto& [laptop, key] : kLaptopKeys)
        if (laptop == vk) return key;
    return vk;
}

template <std::size_t N> void RunKey(const KeyBinding (&table)[N], int vk) {
    for (const KeyBinding& b : table)
        if (b.vk == vk) return b.run();
}

} // namespace

void FormKeyDown(int vk) {
    // Read once: a key that switches the mode does nothing else.
    const Globals::Mode mode = Globals::mode;
    const int key = StandsFor(vk);
    if (mode == Globals::Mode::Chord)
        RunKey(kChordModeKeys, key);
    else if (mode == Globals::Mode::Scale)
        RunKey(kScaleModeKeys, key);
}

void ToggleFilter() {
    Globals::filteron = !Globals::filteron;
    if (Form1Widget)
        Form1Widget->setWindowTitle(Globals::filteron ? "Sorvanto 32 - filter ON" : "Sorvanto 32");
}
