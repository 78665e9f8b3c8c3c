// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/entry.h"

#include "gfx/gfx.h"
#include "logic/naming.h"
#include "logic/openstring.h"
#include "logic/scale.h"
#include "logic/search.h"
#include "model/globals.h"
#include "model/notes.h"

#include <array>

namespace Logic {
namespace {

constexpr int kKeyboardLeft = 31;
constexpr int kOctaveWidth = 189;
// Below this row only the white keys reach; above it the black keys lie between them.
constexpr int kBlackKeyBottom = 290;

// Zones of one octave: the last pixel offset (from the keyboard's left edge)
// of each key, with its note number.
struct Zone {
    int last;
    int note;
};
constexpr std::array<Zone, 12> kUpperZones{{{18, 1},
                                            {34, 2},
                                            {45, 3},
                                            {61, 4},
                                            {80, 5},
                                            {99, 6},
                                            {115, 7},
                                            {126, 8},
                                            {142, 9},
                                            {153, 10},
                                            {169, 11},
                                            {188, 12}}};
constexpr std::array<Zone, 7> kLowerZones{
    {{26, 1}, {53, 3}, {80, 5}, {107, 6}, {134, 8}, {161, 10}, {188, 12}}};

template <std::size_t N> int ZoneNote(const std::array<Zone, N>& zones, int r) {
    for (const Zone& z : zones)
        if (r <= z.last) return z.note;
    return zones.back().note;
}

bool ValidString(int s) {
    return s >= 1 && s <= Globals::kStrings;
}

void DarkenKeyboard() {
    using namespace Globals;
    for (int k = 1; k <= kKeys; ++k) {
        if (keyon[k]) Gfx::UnlightKey(k);
        keyon[k] = 0;
    }
}

// Takes string s off the board picture: its dot, or its open-string name.
void HideString(int s) {
    int f = Globals::fret[s];
    if (f > 0)
        Gfx::EraseDot(f, s);
    else if (f == 0)
        BlankOpenStringName(s);
}

// Mutes every string (the right button on the board or the nut).
void ClearFretboard() {
    using namespace Globals;
    for (int s = 1; s <= kStrings; ++s) {
        if (fret[s] > 0)
            Gfx::EraseDot(fret[s], s);
        else
            BlankOpenStringName(s);
        fret[s] = -1;
    }
    ChordFromFrets();
}

void WriteTuningName(int s) {
    Gfx::WriteText(685, StringRow(s), Globals::notename[Globals::tuning[s]]);
}
void BlankTuningName(int s) {
    Gfx::WriteText(685, StringRow(s), "  ");
}

// Left tunes the string a semitone up, right a semitone down, middle leaves it.
void Retune(int s, Button button) {
    int& t = Globals::tuning[s];
    if (button == Button::Left) t = t == 12 ? 1 : t + 1;
    if (button == Button::Right) t = t == 1 ? 12 : t - 1;
}

} // namespace

int KeyAt(int x, int y) {
    int r = x - kKeyboardLeft;
    if (x < kKeyboardLeft || x > 677) return 0;
    int octave = r / kOctaveWidth;
    r %= kOctaveWidth;
    int note = y <= kBlackKeyBottom ? ZoneNote(kUpperZones, r) : ZoneNote(kLowerZones, r);
    int key = note + 12 * octave;
    return key <= Globals::kKeys ? key : 0;
}

int FretAt(int x) {
    return (x - 31) / 27 + 1;
}
int StringAt(int y) {
    return (y - 31) / 23 + 1;
}

void KeyboardClick(int x, int y, Button button) {
    using namespace Globals;
    if (button == Button::Right) {
        DarkenKeyboard();
    } else {
        int k = KeyAt(x, y);
        if (k == 0) return;
        if (keyon[k]) {
            Gfx::UnlightKey(k);
            keyon[k] = 0;
        } else {
            Gfx::LightKey(k);
            keyon[k] = 1;
        }
    }

    if (mode == 1) {
        ChordFromKeys();
        return;
    }
    // Scale mode: the lit keys, read against the root, become the user scale;
    // the root itself always belongs to it.
    scalerecord& user = scales[0];
    for (int j = 1; j <= 12; ++j) user.notes[j] = 1;
    for (int k = 1; k <= kKeys; ++k) {
        if (!keyon[k]) continue;
        int j = Notes::Wrap12(k - root + 1);
        user.notes[j] = j;
    }
    userscale = true;
    ShowScale();
}

void FretboardClick(int x, int y, Button button) {
    using namespace Globals;
    if (button == Button::Right) {
        ClearFretboard();
        return;
    }
    int f = FretAt(x);
    int s = StringAt(y);
    if (f < 1 || f > kFrets || !ValidString(s)) return;
    if (fret[s] == -1) {
        Gfx::DrawDot(f, s);
        fret[s] = f;
    } else {
        HideString(s);
        if (f == fret[s]) {
            fret[s] = -1;
        } else {
            Gfx::DrawDot(f, s);
            fret[s] = f;
        }
    }
    ChordFromFrets();
}

void NutClick(int, int y, Button button) {
    using namespace Globals;
    if (button == Button::Right) {
        ClearFretboard();
        return;
    }
    int s = StringAt(y);
    if (!ValidString(s)) return;
    if (fret[s] == 0) {
        BlankOpenStringName(s);
        fret[s] = -1;
    } else {
        if (fret[s] > 0) Gfx::EraseDot(fret[s], s);
        WriteOpenStringName(s);
        fret[s] = 0;
    }
    ChordFromFrets();
}

void PegClick(int, int y, Button button) {
    using namespace Globals;
    int s = StringAt(y);
    if (!ValidString(s)) return;
    if (mode == 1) {
        HideString(s);
        BlankTuningName(s);
        Retune(s, button);
        if (fret[s] > 0)
            Gfx::DrawDot(fret[s], s);
        else if (fret[s] == 0)
            WriteOpenStringName(s);
        WriteTuningName(s);
        ChordFromFrets();
        return;
    }
    // Scale mode: ShowScale rewrites the open-string name in its full two-cell
    // field, so a name shortened by the retune (F# to G) leaves nothing behind.
    BlankTuningName(s);
    Retune(s, button);
    WriteTuningName(s);
    ShowScale();
}

void ChordFromKeys() {
    using namespace Globals;
    chordset.clear();
    int taken = 0;
    for (int k = 1; k <= kKeys && taken < 6; ++k) {
        if (!keyon[k]) continue;
        int n = Notes::NoteOfKey(k);
        chordset.add(n);
        if (taken == 0) root = n;
        ++taken;
    }
    chordready = false;
    NameChord(1);
    NameChord(2);
}

void ChordFromFrets() {
    using namespace Globals;
    chordset.clear();
    // The last string played, the lowest in pitch order, gives the root.
    for (int s = 1; s <= kStrings; ++s) {
        if (fret[s] == -1) continue;
        int n = Notes::NoteAtFret(tuning[s], fret[s]);
        chordset.add(n);
        root = n;
    }
    chordready = false;
    NameChord(1);
    NameChord(2);
}

void ShowChordOnKeyboard() {
    using namespace Globals;
    bool full = chordset.count() >= 3;
    if (full) chordready = true;
    DarkenKeyboard();
    if (!full) return;
    for (int p = 1; p <= 12; ++p) {
        if (!chordset.has(p)) continue;
        int key = p >= root ? p + 12 : p + 24;
        Gfx::LightKey(key);
        keyon[key] = 1;
    }
}

void NextBass() {
    using namespace Globals;
    int next = 0;
    for (int p = root + 1; p <= 12 && next == 0; ++p)
        if (chordset.has(p)) next = p;
    for (int p = 1; p < root && next == 0; ++p)
        if (chordset.has(p)) next = p;
    if (next != 0) root = next;
    NameChord(1);
    NameChord(2);
    ShowChordOnFretboard();
    ShowChordOnKeyboard();
}

} // namespace Logic
