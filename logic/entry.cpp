// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/entry.h"

#include "gfx/board.h"
#include "gfx/gfx.h"
#include "logic/keys.h"
#include "logic/naming.h"
#include "logic/scale.h"
#include "logic/search.h"
#include "logic/strings.h"
#include "model/globals.h"
#include "model/notes.h"

#include <array>

namespace Logic {
namespace {

// Takes the first zone whose last offset reaches r, so the zones must be sorted by rising last.
// The array must not be empty.
template <std::size_t N> int ZoneNote(const std::array<Board::KeyZone, N>& zones, int r) {
    for (const Board::KeyZone& z : zones)
        if (r <= z.last) return z.note;
    // An r past the final zone still gets a note, that of the last zone.
    return zones.back().note;
}

bool ValidString(int s) {
    return s >= 1 && s <= Globals::kStrings;
}

// Mutes every string (the right button on the board or the nut).
void ClearFretboard() {
    using namespace Globals;
    for (int s = 1; s <= kStrings; ++s) {
        // The old fret value decides what to wipe: a dot above 0, otherwise the open-string name.
        // It must be read before -1 overwrites it.
        if (fret[s] > 0)
            Gfx::EraseDot(fret[s], s);
        else
            BlankOpenStringName(s);
        fret[s] = -1;
    }
    // With every string at -1 the chord comes out empty, while root keeps its value.
    ChordFromFrets();
}

// Left tunes the string a semitone up, right a semitone down, middle leaves it.
void Retune(int s, Button button) {
    // A reference, so the steps below change the tuning itself. Notes stay in 1..12: up from 12
    // gives 1, down from 1 gives 12.
    int& t = Globals::tuning[s];
    if (button == Button::Left) t = t == 12 ? 1 : t + 1;
    if (button == Button::Right) t = t == 1 ? 12 : t - 1;
}

} // namespace

// Splits the offset into an octave and a place within it, then looks the place up in the zones for
// that height. Returns 0 when no key is hit.
int KeyAt(int x, int y) {
    int r = x - Board::kKeyZonesLeft;
    if (x < Board::kKeyZonesLeft || x > Board::kKeyZonesRight) return 0;
    int octave = r / Board::kOctaveWidth;
    r %= Board::kOctaveWidth;
    int note = y <= Board::kKeySeamY ? ZoneNote(Board::kUpperKeyZones, r)
                                     : ZoneNote(Board::kLowerKeyZones, r);
    int key = note + 12 * octave;
    // The last octave is incomplete: note 5 in octave 3 gives 5 + 36 = 41, a key, but note 6 gives
    // 42 and counts as a miss.
    return key <= Globals::kKeys ? key : 0;
}

int FretAt(int x) {
    return Board::FretAt(x);
}
int StringAt(int y) {
    return Board::StringAt(y);
}

FrettedChord ChordOfFrets(const std::array<int, 7>& frets, const std::array<int, 7>& tuning) {
    FrettedChord chord;
    for (int s = 1; s <= Globals::kStrings; ++s) {
        // Only negative frets are skipped; 0 is an open string and sounds.
        if (frets[s] < 0) continue;
        // Each played string overwrites bass, so the highest-numbered one is left at the end.
        chord.bass = Notes::NoteAtFret(tuning[s], frets[s]);
        chord.notes.add(chord.bass);
    }
    return chord;
}

void KeyboardClick(int x, int y, Button button) {
    using namespace Globals;
    if (button == Button::Right) {
        // No return here: the chord or scale below is rebuilt from the now dark keys.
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

    if (mode == Mode::Chord) {
        ChordFromKeys();
        return;
    }
    // Scale mode: the lit keys, read against the root, become the user scale;
    // the root itself always belongs to it.
    scalerecord& user = scales[0];
    // Slots left at 1 just repeat the root, so nothing of an earlier user scale remains.
    for (int j = 1; j <= 12; ++j) user.notes[j] = 1;
    for (int k = 1; k <= kKeys; ++k) {
        if (!keyon[k]) continue;
        // Semitones above the root, counted from 1: with root 5, key 5 gives 1 and key 12 gives 8.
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
    // A silent string just gains a dot. Otherwise the old mark goes first, then the same fret
    // mutes the string and another fret replaces it, also when the string was open.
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
    // A click on an open string mutes it; a muted or fretted string becomes open.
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
    if (mode == Mode::Chord) {
        // The string and its tuning name are taken off before Retune changes the note they stand
        // for, and put back afterwards.
        HideString(s);
        BlankTuningName(s);
        Retune(s, button);
        ShowString(s);
        WriteTuningName(s);
        // The frets stay, but the retuned string sounds another note, so chord and root are worked
        // out again.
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
    // Goes up from the lowest key and stops after six lit keys. Keys are counted, not distinct
    // notes, so octave doubles use up places too.
    for (int k = 1; k <= kKeys && taken < 6; ++k) {
        if (!keyon[k]) continue;
        int n = Notes::NoteOfKey(k);
        chordset.add(n);
        // The lowest lit key sets the root; with no key lit the old root stays.
        if (taken == 0) root = n;
        ++taken;
    }
    chordready = false;
    NameChord(NameKind::FromRoot);
    NameChord(NameKind::OverBass);
}

void ChordOfTheBoard() {
    const FrettedChord chord = ChordOfFrets(Globals::fret, Globals::tuning);
    Globals::chordset = chord.notes;
    // Nothing played leaves the root as it was.
    if (chord.bass) Globals::root = chord.bass;
}

void ChordFromFrets() {
    using namespace Globals;
    // Must come first, as it sets the chordset and root to be named.
    ChordOfTheBoard();
    chordready = false;
    NameChord(NameKind::FromRoot);
    NameChord(NameKind::OverBass);
}

void ShowChordOnKeyboard() {
    using namespace Globals;
    bool full = chordset.count() >= 3;
    if (full) chordready = true;
    // Done before the size test, so a chord of fewer than three notes leaves the keyboard dark.
    DarkenKeyboard();
    if (!full) return;
    for (int p = 1; p <= 12; ++p) {
        if (!chordset.has(p)) continue;
        // Puts the root lowest and the other notes above it within an octave: root 8 lights key
        // 20, note 12 key 24, note 3 key 27. The highest possible key is 35.
        int key = p >= root ? p + 12 : p + 24;
        Gfx::LightKey(key);
        keyon[key] = 1;
    }
}

void NextBass() {
    using namespace Globals;
    int next = 0;
    // Looks for the next chord note above the root, then from 1 up to it: in 1, 5, 8 the root 8 is
    // followed by 1. Without another note the root stays.
    for (int p = root + 1; p <= 12 && next == 0; ++p)
        if (chordset.has(p)) next = p;
    for (int p = 1; p < root && next == 0; ++p)
        if (chordset.has(p)) next = p;
    if (next != 0) root = next;
    NameChord(NameKind::FromRoot);
    NameChord(NameKind::OverBass);
    ShowChordOnFretboard();
    ShowChordOnKeyboard();
}

} // namespace Logic
