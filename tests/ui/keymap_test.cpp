// SPDX-License-Identifier: GPL-3.0-or-later
// The key map: Qt's key events to virtual-key codes, and every key of both
// mode tables driven through the real main window with real key events.
#include "logic/diagrams.h"
#include "logic/diagramtext.h"
#include "logic/search.h"
#include "model/app.h"
#include "model/globals.h"
#include "sound/midas.h"
#include "tests/common/fixture.h"
#include "ui/aboutbox.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/keymap.h"
#include "ui/lists.h"
#include "ui/windows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace {

// ---------------------------------------------------------------------------
// VirtualKey on constructed events

struct KeyCase {
    // Printed when a case fails and also used as the test's name suffix, so it has to be unique
    // and made of letters and digits: GoogleTest rejects other names.
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    // The code expected from VirtualKey; 0 stands for a key that has none, as with Meta and the
    // tilde.
    int vk;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of KeyCase. Without
// it a failing parameter is printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class VirtualKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKeyTest, MapsQtKeyToVirtualKeyCode) {
    const KeyCase& c = GetParam();
    // A held key has to give the same code as its first press, so each case runs with the
    // auto-repeat flag both off and on.
    for (bool autorepeat : {false, true}) {
        // The event's text is left empty, so the result can rest only on the key and its
        // modifiers.
        const QKeyEvent event(QEvent::KeyPress, c.key, c.mods, QString(), autorepeat);
        EXPECT_EQ(VirtualKey(&event), c.vk) << (autorepeat ? "auto-repeated" : "first press");
    }
}

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
// The one thing that tells a keypad digit from the top row's: Qt::Key_0 with it is expected to
// give 96, without it 0x30.
const Qt::KeyboardModifiers kPad = Qt::KeypadModifier;

// Keypad digits count up from 96, so Numpad 7 is 96 + 7 = 103, while top row digits keep their
// character codes, 0x30 to 0x39. Letters map to the capital's code whatever modifier is held: D
// and Shift+D are both 68. The trailing lambda turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Keys, VirtualKeyTest,
    ::testing::Values(
        KeyCase{"Ctrl", Qt::Key_Control, Qt::ControlModifier, 17},
        KeyCase{"Shift", Qt::Key_Shift, Qt::ShiftModifier, 16},
        KeyCase{"Up", Qt::Key_Up, kNone, 38}, KeyCase{"Down", Qt::Key_Down, kNone, 40},
        KeyCase{"Left", Qt::Key_Left, kNone, 37}, KeyCase{"Right", Qt::Key_Right, kNone, 39},
        KeyCase{"Insert", Qt::Key_Insert, kNone, 45}, KeyCase{"Delete", Qt::Key_Delete, kNone, 46},
        KeyCase{"Home", Qt::Key_Home, kNone, 36}, KeyCase{"End", Qt::Key_End, kNone, 35},
        KeyCase{"PageUp", Qt::Key_PageUp, kNone, 33},
        KeyCase{"PageDown", Qt::Key_PageDown, kNone, 34}, KeyCase{"Numpad0", Qt::Key_0, kPad, 96},
        KeyCase{"Numpad7", Qt::Key_7, kPad, 103}, KeyCase{"TopRow0", Qt::Key_0, kNone, 0x30},
        KeyCase{"TopRow9", Qt::Key_9, kNone, 0x39},
        // Keypad keys with Num Lock off are the keys they stand for.
        KeyCase{"PadInsert", Qt::Key_Insert, kPad, 45}, KeyCase{"PadUp", Qt::Key_Up, kPad, 38},
        KeyCase{"D", Qt::Key_D, kNone, 68}, KeyCase{"A", Qt::Key_A, kNone, 65},
        KeyCase{"F", Qt::Key_F, kNone, 70}, KeyCase{"S", Qt::Key_S, kNone, 83},
        KeyCase{"C", Qt::Key_C, kNone, 67}, KeyCase{"ShiftD", Qt::Key_D, Qt::ShiftModifier, 68},
        KeyCase{"CtrlC", Qt::Key_C, Qt::ControlModifier, 67},
        KeyCase{"Backspace", Qt::Key_Backspace, kNone, 8},
        KeyCase{"Return", Qt::Key_Return, kNone, 13}, KeyCase{"Enter", Qt::Key_Enter, kPad, 13},
        KeyCase{"Escape", Qt::Key_Escape, kNone, 27}, KeyCase{"Space", Qt::Key_Space, kNone, 32},
        KeyCase{"F1", Qt::Key_F1, kNone, 112}, KeyCase{"Meta", Qt::Key_Meta, kNone, 0},
        KeyCase{"Tilde", Qt::Key_AsciiTilde, kNone, 0},
        KeyCase{"Unknown", Qt::Key_unknown, kNone, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The main window, with the program's library and samples, driven by keys

class KeyMapWindowTest : public StateTest {
  protected:
    // A failed ASSERT here ends the setup and skips the test body, but TearDown still runs and so
    // has to cope with a setup that stopped halfway.
    void SetUp() override {
        StateTest::SetUp();
        // Replaced before the window is built, so that a request to terminate during startup is
        // recorded and doesn't end the whole test process. The lambda holds this fixture's
        // address, so it must not outlive the fixture.
        App::terminate = [this](int status) { terminated = status; };
        Globals::ClearAll(); // the window reads the library into empty tables
        char buf[4096];
        // getcwd returns null when the path doesn't fit the buffer; "." then makes the later chdir
        // in TearDown a harmless no-op.
        olddir = getcwd(buf, sizeof buf) ? buf : ".";
        ASSERT_EQ(chdir(SORVANTO_DATA_DIR), 0);
        // The pointer isn't stored here: the lines below count on Form1 being set once the
        // constructor has run, whereas Form2 is assigned by hand.
        new TForm1();
        Form2 = new TForm2();
        // The empty check matters because front() on an empty container is undefined; when there
        // is a message, the first one explains the failed start.
        ASSERT_TRUE(Form1->Started()) << (messages.empty() ? "" : messages.front());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
        QTest::qWait(20); // the first paint, which brings up the default chord
        // Focus and active-window checks in the tests below only mean something once the window
        // system has made this window the active one.
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }
    // The About box has Form1 as its parent, and Qt deletes children with their parent, so it goes
    // first; deleting it after Form1 would free it twice. Most tests never create it, and deleting
    // a null pointer does nothing.
    void TearDown() override {
        Sound::CloseSound();
        delete AboutBox;
        // The pointer is global and outlives the test, so without the reset the next TearDown
        // would delete the same box again.
        AboutBox = nullptr;
        delete Form2;
        Form2 = nullptr;
        delete Form1;
        EXPECT_EQ(chdir(olddir.c_str()), 0);
        // Drops the lambda that refers to this fixture before the fixture is destroyed.
        App::terminate = [](int status) { std::exit(status); };
        StateTest::TearDown();
    }

    // keyClick sends a press and a release. With a Shift or Ctrl modifier it first sends that
    // modifier key as an event of its own, so Shift+D reaches the window as Shift, then D.
    static void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(Form1, static_cast<Qt::Key>(key), mods);
    }
    static int Count() { return Logic::diagramsText.Count(); }
    static int Lit() {
        int n = 0;
        for (int k = 1; k <= Globals::kKeys; ++k) n += Globals::keyon[k];
        return n;
    }

    // The working directory belongs to the whole process, so TearDown returns to this one to keep
    // later tests independent of the data directory.
    std::string olddir;
    int terminated = -1;
};

// One row of a mode table: a preparation, a probe of the state the key's
// operation changes, and what the probe must read after the key.
struct Row {
    const char* name;
    Globals::Mode mode;
    int key;
    Qt::KeyboardModifiers mods;
    // Runs in the row's mode and before the first probe, so its own changes never count as the
    // key's work.
    std::function<void()> prepare;
    // Reduces the state to one int, so flags, list rows and line counts all pass through the same
    // check.
    std::function<int()> probe;
    std::function<bool(int before, int after)> expect;
};

// Looks only at the value after the key, so a key that does nothing would pass if the value were
// already there. Rows using it therefore start elsewhere: for Insert, the preparation moves the
// root from 1 to 2 and the key has to bring it back to 1.
auto Becomes(int value) {
    return [value](int, int after) { return after == value; };
}
// For keys whose exact result depends on the chord library, where only the fact of a move can be
// checked.
auto Changes() {
    return [](int before, int after) { return before != after; };
}
// A lower bound, not an exact count: Grows(6) accepts 3 lines becoming 9 or more.
auto Grows(int atLeast) {
    return [atLeast](int before, int after) { return after >= before + atLeast; };
}
void Nothing() {}

// The lambdas are copied into each Row's std::function and capture no local variables, so the rows
// stay valid after this function returns.
std::vector<Row> Rows() {
    using namespace Logic;
    auto root = [] { return Globals::root; };
    // List rows count from 0 while the root counts from 1, which is why Home expects 0 but Insert
    // expects 1.
    auto chordRow = [] { return SelectedIndex(Form1->ListBox2); };
    auto scaleRow = [] { return SelectedIndex(Form1->ListBox3); };
    auto tuningRow = [] { return SelectedIndex(Form1->ListBox4); };
    // Packs string and fret into one number, so that a change of either shows: string 6 at fret 3
    // reads 603. Two placements can't collide while frets stay below 100.
    auto placement = [] { return browse.bassstring * 100 + browse.bassfret; };
    auto lines = [] { return diagramsText.Count(); };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    return {
        // Chord mode
        {"Ctrl", Globals::Mode::Chord, Qt::Key_Control, Qt::ControlModifier,
         [] { Globals::keyon.fill(0); },
         [] {
             int n = 0;
             for (int k = 1; k <= Globals::kKeys; ++k) n += Globals::keyon[k];
             return n;
         },
         Becomes(3)},
        {"Shift", Globals::Mode::Chord, Qt::Key_Shift, Qt::ShiftModifier, [] { ResetSearch(); },
         [] { return browse.poscount() > 0; }, Becomes(1)},
        {"Up", Globals::Mode::Chord, Qt::Key_Up, none, Nothing, [] { return browse.posindex; },
         Becomes(2)},
        {"Down", Globals::Mode::Chord, Qt::Key_Down, none, [] { NextPosition(); },
         [] { return browse.posindex; }, Becomes(1)},
        {"Left", Globals::Mode::Chord, Qt::Key_Left, none, [] { FindPositions(SearchStep::Next); },
         placement, Changes()},
        {"Right", Globals::Mode::Chord, Qt::Key_Right, none, Nothing, placement, Changes()},
        {"Insert", Globals::Mode::Chord, Qt::Key_Insert, none,
         [] { StepRoot(Logic::ListDirection::Down); }, root, Becomes(1)},
        {"Delete", Globals::Mode::Chord, Qt::Key_Delete, none, Nothing, root, Becomes(2)},
        {"Home", Globals::Mode::Chord, Qt::Key_Home, none,
         [] { StepChord(Logic::ListDirection::Down); }, chordRow, Becomes(0)},
        {"End", Globals::Mode::Chord, Qt::Key_End, none, Nothing, chordRow, Becomes(1)},
        {"PageUp", Globals::Mode::Chord, Qt::Key_PageUp, none,
         [] { StepTuning(Logic::ListDirection::Down); }, tuningRow, Becomes(0)},
        {"PageDown", Globals::Mode::Chord, Qt::Key_PageDown, none, Nothing, tuningRow, Becomes(1)},
        {"Numpad0", Globals::Mode::Chord, Qt::Key_0, Qt::KeypadModifier, Nothing,
         [] { return int(Globals::mode); }, Becomes(int(Globals::Mode::Scale))},
        {"D", Globals::Mode::Chord, Qt::Key_D, none, Nothing, lines, Grows(6)},
        {"A", Globals::Mode::Chord, Qt::Key_A, none, Nothing, lines, Grows(12)},
        {"F", Globals::Mode::Chord, Qt::Key_F, none, Nothing, [] { return int(Globals::filteron); },
         Becomes(1)},
        {"S", Globals::Mode::Chord, Qt::Key_S, none, Nothing, lines, Grows(3)},
        {"C", Globals::Mode::Chord, Qt::Key_C, none, [] { AddChordDiagram(); }, lines, Becomes(3)},
        {"Backspace", Globals::Mode::Chord, Qt::Key_Backspace, none, Nothing, root, Changes()},
        {"Return", Globals::Mode::Chord, Qt::Key_Return, none, Nothing,
         [] { return int(Form1->Timer1->isActive()); }, Becomes(1)},
        // Scale mode
        {"ScaleInsert", Globals::Mode::Scale, Qt::Key_Insert, none,
         [] { StepRoot(Logic::ListDirection::Down); }, root, Becomes(1)},
        {"ScaleDelete", Globals::Mode::Scale, Qt::Key_Delete, none, Nothing, root, Becomes(2)},
        {"ScaleHome", Globals::Mode::Scale, Qt::Key_Home, none,
         [] { StepScale(Logic::ListDirection::Down); }, scaleRow, Becomes(0)},
        {"ScaleEnd", Globals::Mode::Scale, Qt::Key_End, none, Nothing, scaleRow, Becomes(1)},
        {"ScalePageUp", Globals::Mode::Scale, Qt::Key_PageUp, none,
         [] { StepTuning(Logic::ListDirection::Down); }, tuningRow, Becomes(0)},
        {"ScalePageDown", Globals::Mode::Scale, Qt::Key_PageDown, none, Nothing, tuningRow,
         Becomes(1)},
        {"ScaleNumpad0", Globals::Mode::Scale, Qt::Key_0, Qt::KeypadModifier, Nothing,
         [] { return int(Globals::mode); }, Becomes(int(Globals::Mode::Chord))},
        {"ScaleC", Globals::Mode::Scale, Qt::Key_C, none, [] { AddScaleChart(); }, lines,
         Becomes(3)},
        {"ScaleD", Globals::Mode::Scale, Qt::Key_D, none, Nothing, lines, Grows(12)},
    };
}

// The rows share one window and one set of globals, so each has to be undone before the next. A
// new row whose key changes something not reset at the end of the loop would leak into the rows
// after it.
TEST_F(KeyMapWindowTest, EveryKeyOfBothTablesRunsItsOperation) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        // Each row starts from the program's start state, in the row's mode.
        if (Globals::mode != row.mode) ToggleMode();
        // Stops the whole test, since a mode that fails to switch would make the remaining rows
        // meaningless.
        ASSERT_EQ(Globals::mode, row.mode);
        row.prepare();
        const int before = row.probe();
        Press(row.key, row.mods);
        const int after = row.probe();
        EXPECT_TRUE(row.expect(before, after)) << "before " << before << ", after " << after;

        // Back to the start for the next row.
        Form1->Timer1->stop();
        // The operation is a toggle, so it may only run when the F row has left the filter on; an
        // unconditional call would switch it on for the other rows.
        if (Globals::filteron) ToggleFilter();
        // Scale rows and the chord table's Numpad 0 row end in scale mode; the chord steps and
        // search below belong to chord mode, so this comes before them.
        if (Globals::mode != Globals::Mode::Chord) ToggleMode();
        while (Globals::root != 1) StepRoot(Logic::ListDirection::Up);
        while (SelectedIndex(Form1->ListBox2) > 0) StepChord(Logic::ListDirection::Up);
        while (SelectedIndex(Form1->ListBox4) > 0) StepTuning(Logic::ListDirection::Up);
        // Stepping root, chord and tuning isn't enough after the arrow keys, which move among the
        // positions of one chord; a first search starts them over.
        Logic::FindPositions(Logic::SearchStep::First);
        Logic::ClearDiagrams();
    }
}

// What every operation of the tables could change.
struct Snapshot {
    Globals::Mode mode;
    // lit is the number of keys switched on in Globals::keyon, not which ones they are.
    int root, posindex, poscount, bassstring, bassfret, lines, lit;
    bool filteron, timer;
    std::array<int, 7> fret;
    QString caption;
    // Compares member by member, so a field added to the struct is checked by every test that uses
    // it.
    bool operator==(const Snapshot&) const = default;
};

// Pending events are handled first, so that work a key has queued shows up in the snapshot. The
// values are matched to the fields by order alone: swapping two neighbouring ints here would still
// compile.
Snapshot Take() {
    QCoreApplication::processEvents();
    int lit = 0;
    // Keys are numbered from 1, so entry 0 is left out of the sum.
    for (int k = 1; k <= Globals::kKeys; ++k) lit += Globals::keyon[k];
    return {Globals::mode,
            Globals::root,
            Logic::browse.posindex,
            Logic::browse.poscount(),
            Logic::browse.bassstring,
            Logic::browse.bassfret,
            Logic::diagramsText.Count(),
            lit,
            Globals::filteron,
            Form1->Timer1->isActive(),
            Globals::fret,
            Form1->windowTitle()};
}

// D, C, Numpad 0 and the list step keys are absent from the list because they have work to do in
// scale mode too.
TEST_F(KeyMapWindowTest, ChordKeysDoNothingInScaleMode) {
    Press(Qt::Key_0, Qt::KeypadModifier);
    ASSERT_EQ(Globals::mode, Globals::Mode::Scale);
    // Taken after the mode switch, so only what the keys below do can make a difference.
    const Snapshot start = Take();
    const std::pair<int, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_F, Qt::NoModifier},
        {Qt::Key_S, Qt::NoModifier},
        {Qt::Key_A, Qt::NoModifier},
        {Qt::Key_Backspace, Qt::NoModifier},
        {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Up, Qt::NoModifier},
        {Qt::Key_Down, Qt::NoModifier},
        {Qt::Key_Left, Qt::NoModifier},
        {Qt::Key_Right, Qt::NoModifier},
        {Qt::Key_Shift, Qt::ShiftModifier},
        {Qt::Key_Control, Qt::ControlModifier},
    };
    // Nothing is reset between keys, because each should leave the state as it was. If one does
    // change something, the keys after it may fail as well, so the first failure is the one to
    // read.
    for (const auto& [key, mods] : keys) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        Press(key, mods);
        EXPECT_TRUE(Take() == start);
    }
}

// Runs in chord mode, where the fixture starts. Keypad 5 and Plus show that the keypad flag alone
// isn't enough to trigger an operation.
TEST_F(KeyMapWindowTest, KeysOutsideTheTablesDoNothing) {
    const Snapshot start = Take();
    const std::pair<int, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_0, Qt::NoModifier}, // the top row's 0 is not Numpad 0
        {Qt::Key_E, Qt::NoModifier},      {Qt::Key_Space, Qt::NoModifier},
        {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_F1, Qt::NoModifier},
        {Qt::Key_5, Qt::KeypadModifier},  {Qt::Key_Plus, Qt::KeypadModifier},
    };
    for (const auto& [key, mods] : keys) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        Press(key, mods);
        EXPECT_TRUE(Take() == start);
    }
}

// Everything the keys of the list and mode steps change, lists included.
struct StepState {
    // Holds no selected list rows and no tuning, which are exactly what the step keys move, hence
    // the extra fields below.
    Snapshot snapshot;
    int rootRow, chordRow, scaleRow, tuningRow;
    std::array<int, 7> tuning;
    bool operator==(const StepState&) const = default;
};

// Braced initialisers are evaluated left to right, so Take() has handled pending events before the
// list rows are read.
StepState TakeSteps() {
    return {Take(),
            SelectedIndex(Form1->ListBox1),
            SelectedIndex(Form1->ListBox2),
            SelectedIndex(Form1->ListBox3),
            SelectedIndex(Form1->ListBox4),
            Globals::tuning};
}

struct LaptopKey {
    const char* name;
    Qt::Key letter;
    Qt::Key original;
    // Needed for M, whose counterpart is a 0 that only counts as Numpad 0 with the keypad flag.
    Qt::KeyboardModifiers mods; // of the original
};

// Compares outcomes instead of fixed values: the same start state is built twice, the original key
// is pressed from one and the letter from the other, and both have to end in the same StepState.
// That makes 2 modes times 7 keys, 14 comparisons.
TEST_F(KeyMapWindowTest, LaptopLettersDoWhatTheKeysTheyStandForDo) {
    const LaptopKey keys[] = {
        {"U", Qt::Key_U, Qt::Key_Insert, Qt::NoModifier},
        {"J", Qt::Key_J, Qt::Key_Delete, Qt::NoModifier},
        {"I", Qt::Key_I, Qt::Key_Home, Qt::NoModifier},
        {"K", Qt::Key_K, Qt::Key_End, Qt::NoModifier},
        {"O", Qt::Key_O, Qt::Key_PageUp, Qt::NoModifier},
        {"L", Qt::Key_L, Qt::Key_PageDown, Qt::NoModifier},
        {"M", Qt::Key_M, Qt::Key_0, Qt::KeypadModifier},
    };
    // From a state where every step can go either way: root D, the second
    // chord, scale and tuning.
    auto start = [](Globals::Mode mode) {
        // The mode switch drops every choice made before.
        ToggleMode();
        // The switch above always happens, so old choices are dropped even when the mode is
        // already right: from chord to chord toggles twice, from chord to scale once.
        if (Globals::mode != mode) ToggleMode();
        // Two steps take the root from 1 to 3, which leaves room for Insert to go back and Delete
        // to go on.
        StepRoot(Logic::ListDirection::Down);
        StepRoot(Logic::ListDirection::Down);
        if (mode == Globals::Mode::Chord)
            StepChord(Logic::ListDirection::Down);
        else
            StepScale(Logic::ListDirection::Down);
        StepTuning(Logic::ListDirection::Down);
        Logic::ClearDiagrams();
    };
    for (Globals::Mode mode : {Globals::Mode::Chord, Globals::Mode::Scale})
        for (const LaptopKey& k : keys) {
            SCOPED_TRACE(std::string(k.name) +
                         (mode == Globals::Mode::Chord ? " in chord mode" : " in scale mode"));
            start(mode);
            const StepState before = TakeSteps();
            Press(k.original, k.mods);
            const StepState byOriginal = TakeSteps();
            // Without this, a letter and an original that both did nothing would count as equal.
            ASSERT_FALSE(byOriginal == before) << "the original key does something";
            start(mode);
            // Proves that the start state can be rebuilt exactly; otherwise a difference at the
            // end could come from the setup and not from the letter.
            ASSERT_TRUE(TakeSteps() == before);
            Press(k.letter);
            EXPECT_TRUE(TakeSteps() == byOriginal);
        }
}

TEST_F(KeyMapWindowTest, FilterKeyShowsItsStateInTheCaption) {
    EXPECT_EQ(Form1->windowTitle(), "Sorvanto 32");
    Press(Qt::Key_F);
    EXPECT_TRUE(Globals::filteron);
    EXPECT_EQ(Form1->windowTitle(), "Sorvanto 32 - filter ON");
    Press(Qt::Key_F, Qt::ShiftModifier); // letters act the same with Shift
    EXPECT_FALSE(Globals::filteron);
    EXPECT_EQ(Form1->windowTitle(), "Sorvanto 32");
}

// A key handled on both press and release would switch twice and end in chord mode again, so the
// check for scale mode also catches double handling. Only chosen fields are compared, as the
// switch may change others.
TEST_F(KeyMapWindowTest, Numpad0SwitchesTheModeOnceAndDoesNothingElse) {
    const Snapshot start = Take();
    Press(Qt::Key_0, Qt::KeypadModifier);
    Snapshot now = Take();
    EXPECT_EQ(now.mode, Globals::Mode::Scale);
    EXPECT_EQ(now.filteron, start.filteron);
    EXPECT_EQ(now.lines, start.lines);
    EXPECT_FALSE(now.timer);
    EXPECT_EQ(now.root, start.root);
    Press(Qt::Key_0, Qt::KeypadModifier);
    EXPECT_EQ(Globals::mode, Globals::Mode::Chord);
}

TEST_F(KeyMapWindowTest, ShiftWithALetterRunsShiftFirstThenTheLetter) {
    // Moves off the first fingering, so that the search run by Shift has something visible to
    // change.
    Logic::NextPosition(); // the board shows the second fingering
    // A copy of the array, which stays as it is when the board changes.
    const auto second = Globals::fret;
    Press(Qt::Key_D, Qt::ShiftModifier); // Shift goes down first, then D
    EXPECT_NE(Globals::fret, second) << "Shift searched the chord again";
    const auto written = Logic::diagramsText.Lines();
    // The diagram is the one of the fingering Shift brought up.
    Logic::ClearDiagrams();
    Logic::AddChordDiagram();
    // If D had run before Shift, the text written would show the second fingering and differ from
    // this one.
    EXPECT_EQ(Logic::diagramsText.Lines(), written);
}

TEST_F(KeyMapWindowTest, HeldKeyRepeats) {
    // Three steps up from position 1 end at 4, so fewer positions would leave no room to count
    // them.
    ASSERT_GE(Logic::browse.poscount(), 4);
    const int start = Logic::browse.posindex;
    for (int i = 0; i < 3; ++i) {
        // Built by hand because keyClick can't mark an event as auto-repeated. The first event is
        // a plain press and the next two are repeats, with no release between them, as when a key
        // is held.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), i > 0);
        // Sent to the list that holds the focus, not to the form, so the key has to find its way
        // from a child control to the map.
        QCoreApplication::sendEvent(Form1->ListBox5, &repeat);
    }
    EXPECT_EQ(Logic::browse.posindex, start + 3);
}

TEST_F(KeyMapWindowTest, AfterTheDiagramsWindowOpensTheNextKeyStillReachesTheMap) {
    ASSERT_FALSE(Form2->isVisible());
    Press(Qt::Key_D);
    EXPECT_TRUE(Form2->isVisible());
    // Showing the diagrams window must not take the keyboard away, or the player's next key would
    // go to the wrong window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    EXPECT_EQ(QApplication::focusWidget(), Form1->ListBox5);
    // A second diagram is placed beside the first, so it makes existing lines longer; the length
    // of one line shows it where the line count might not.
    const int lines = Logic::diagramsText.Lines().at(3).size();
    // The next key goes where the keyboard sends it: the focused control.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D);
    EXPECT_GT(int(Logic::diagramsText.Lines().at(3).size()), lines)
        << "a second diagram beside the first";
}

TEST_F(KeyMapWindowTest, KeysInTheAboutBoxDoNotReachTheMap) {
    // Stored in the global so that TearDown deletes it and the captureless lambdas below can read
    // it.
    AboutBox = new TAboutBox(Form1);
    AboutBox->show();
    // A dialog counts as active while its parent is: wait for the box itself.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == AboutBox; }));
    // Button1 is cast to QWidget pointer so that both sides of the comparison have the same type.
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(AboutBox->Button1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F);
    EXPECT_FALSE(Globals::filteron);
    // The menu item brings the box back after OK; keys then work again.
    QTest::keyClick(AboutBox, Qt::Key_Return);
    // OK hides the box without deleting it, so the pointer can still be used here and the box can
    // be shown again.
    EXPECT_TRUE(AboutBox->isHidden());
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == Form1; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F);
    EXPECT_TRUE(Globals::filteron);
    Form1->Help1->trigger();
    // A second trigger while the box is open has to leave it open, not toggle it away.
    Form1->Help1->trigger();
    EXPECT_TRUE(AboutBox->isVisible());
}

TEST_F(KeyMapWindowTest, MainWindowHasTheProgramIcon) {
    EXPECT_FALSE(Form1->windowIcon().isNull());
}

} // namespace
