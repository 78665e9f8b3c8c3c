// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/symbols/spelling.h"

#include "model/notes.h"

namespace Book {
namespace {

using Notes::kLetters;
constexpr const std::array<int, 7>& kNatural = Notes::kNaturalNotes; // C D E F G A B
constexpr int kFifths[7] = {0, 2, 4, -1, 1, 3, 5};    // places on the circle of fifths from C
constexpr int kSharpOrder[7] = {3, 0, 4, 1, 5, 2, 6}; // F C G D A E B
constexpr int kFlatOrder[7] = {6, 2, 5, 1, 4, 0, 3};  // B E A D G C F

// The accidental a key signature of sig sharps gives letter.
int SignatureAccidental(int letter, int sig) {
    const int* order = sig >= 0 ? kSharpOrder : kFlatOrder;
    const int count = sig >= 0 ? sig : -sig;
    for (int i = 0; i < 7; ++i) {
        if (order[i] != letter) continue;
        // A letter is altered once when the count passes its place in the order, and a second time
        // seven places later: with 8 sharps F, at place 0, gets two and C, at place 1, gets one.
        const int times = (count > i) + (count > i + 7);
        return sig >= 0 ? times : -times;
    }
    return 0;
}

// The letter whose natural note is pitch, or -1.
int NaturalLetter(int pitch) {
    for (int l = 0; l < 7; ++l)
        if (kNatural[l] == pitch) return l;
    return -1;
}

// Distance from a to b in semitones, folded into -6..5.
int Folded(int a, int b) {
    // The remainder keeps its sign, so d starts within -11..11: from 12 to 1 gives -11, then 1. A
    // tritone comes out as -6, never 6.
    int d = (b - a) % 12;
    if (d < -6) d += 12;
    if (d > 5) d -= 12;
    return d;
}

// Slot 0 is a filler, as pitches start at 1. The major and minor tables differ only at 2 (Db, C#)
// and 9 (Ab, G#).
constexpr NoteName kMajorRoots[13] = {{},     {0, 0}, {1, -1}, {1, 0}, {2, -1}, {2, 0}, {3, 0},
                                      {3, 1}, {4, 0}, {5, -1}, {5, 0}, {6, -1}, {6, 0}};
constexpr NoteName kMinorRoots[13] = {{},     {0, 0}, {0, 1}, {1, 0}, {2, -1}, {2, 0}, {3, 0},
                                      {3, 1}, {4, 0}, {4, 1}, {5, 0}, {6, -1}, {6, 0}};
// C and A minor write their black keys as most lead sheets do.
constexpr NoteName kNeutralKey[13] = {{},     {0, 0}, {0, 1},  {1, 0}, {2, -1}, {2, 0}, {3, 0},
                                      {3, 1}, {4, 0}, {5, -1}, {5, 0}, {6, -1}, {6, 0}};

} // namespace

int NoteName::Pitch() const {
    // The wrap is needed at the octave's ends: Cb gives 0 and becomes 12, B# gives 13 and becomes
    // 1.
    return Notes::Wrap12(kNatural[letter] + accidental);
}

std::string NoteName::Text() const {
    std::string t(1, kLetters[letter]);
    switch (accidental) {
    case -2:
        t += "bb";
        break;
    case -1:
        t += "b";
        break;
    case 1:
        t += "#";
        break;
    case 2:
        t += "x";
        break;
    default:
        break;
    }
    return t;
}

std::size_t ReadNoteNamePrefix(std::string_view text, NoteName& out) {
    if (text.empty()) return 0;
    int letter = -1;
    for (int l = 0; l < 7; ++l)
        if (text[0] == kLetters[l]) letter = l;
    if (letter < 0) return 0;
    // out is written only once a letter is found, so a return of 0 leaves it untouched.
    out = {letter, 0};
    // The double flat must be tested before the single one, or "Ebb" would stop after two
    // characters. For a one-letter text substr starts at the very end, which is allowed and gives
    // an empty view.
    if (text.substr(1, 2) == "bb") {
        out.accidental = -2;
        return 3;
    }
    if (text.size() > 1) {
        if (text[1] == 'b') out.accidental = -1;
        if (text[1] == '#') out.accidental = 1;
        if (text[1] == 'x') out.accidental = 2;
    }
    return out.accidental ? 2 : 1;
}

std::optional<NoteName> ReadNoteName(std::string_view text) {
    NoteName n;
    if (text.empty() || ReadNoteNamePrefix(text, n) != text.size()) return std::nullopt;
    return n;
}

int Key::Signature() const {
    // Each accidental moves the tonic seven fifths, and a minor key has the signature of the major
    // key three fifths back: C# minor is 0 + 7 - 3 = 4.
    return kFifths[tonic.letter] + 7 * tonic.accidental - (minor ? 3 : 0);
}

std::optional<Key> ReadKey(std::string_view text) {
    Key key;
    const std::size_t n = ReadNoteNamePrefix(text, key.tonic);
    if (!n) return std::nullopt;
    std::string_view mode = text.substr(n);
    // Just one space may stand before the mode; a second stays in it and makes the key unreadable.
    if (!mode.empty() && mode.front() == ' ') mode.remove_prefix(1);
    if (mode == "m" || mode == "min" || mode == "minor")
        key.minor = true;
    else if (!mode.empty() && mode != "maj" && mode != "major")
        return std::nullopt;
    // The test needs the mode read first: G# major comes to 8 and is refused, G# minor to 5 and is
    // kept.
    if (key.Signature() > 7 || key.Signature() < -7) return std::nullopt;
    return key;
}

NoteName SpellInKey(int pitch, const Key& key) {
    const int sig = key.Signature();
    for (int l = 0; l < 7; ++l) {
        // The key's own notes go before the plain naturals, so Gb major writes pitch 12 as Cb, not
        // B.
        NoteName n{l, SignatureAccidental(l, sig)};
        if (n.Pitch() == pitch) return n;
    }
    if (key.minor) {
        const int leading = (key.tonic.letter + 6) % 7;
        // One semitone above the signature's seventh: in A minor G becomes G#, which the neutral
        // table would write as Ab.
        NoteName n{leading, SignatureAccidental(leading, sig) + 1};
        if (n.Pitch() == pitch && n.accidental <= 2) return n;
    }
    if (int l = NaturalLetter(pitch); l >= 0) return {l, 0};
    if (sig == 0) return kNeutralKey[pitch];
    return SpellSide(pitch, sig < 0);
}

NoteName SpellDegree(NoteName root, int number, int semitones) {
    // Degrees count letters from the root as 1, and the remainder folds the upper octave: 9 lands
    // on the letter of 2.
    const int letter = (root.letter + number - 1) % 7;
    const int target = Notes::Wrap12(root.Pitch() + semitones);
    const int accidental = Folded(kNatural[letter], target);
    // Some degrees would need a triple accidental: 9 semitones over Bbb as a seventh is three
    // below A, so it is written Gb instead.
    if (accidental < -2 || accidental > 2) return SpellSide(target, root.accidental < 0);
    return {letter, accidental};
}

NoteName SpellSide(int pitch, bool flats) {
    if (int l = NaturalLetter(pitch); l >= 0) return {l, 0};
    // A pitch without a natural letter has one on both sides, so neither lookup returns -1: pitch
    // 2 is Db from D or C# from C.
    return flats ? NoteName{NaturalLetter(Notes::Wrap12(pitch + 1)), -1}
                 : NoteName{NaturalLetter(Notes::Wrap12(pitch - 1)), 1};
}

void Spelling::Remember(NoteName name) {
    // A later name for the same pitch replaces the earlier one.
    written[static_cast<std::size_t>(name.Pitch())] = name;
}

NoteName SpellRoot(int pitch, bool minor, const Spelling& s) {
    // The order sets the precedence: key, forced side, the user's spelling, then the tables, the
    // one place where minor counts. The pitch indexes arrays and must be within 1..12.
    if (s.key) return SpellInKey(pitch, *s.key);
    if (s.side != Spelling::Side::Either) return SpellSide(pitch, s.side == Spelling::Side::Flats);
    if (const auto& w = s.written[static_cast<std::size_t>(pitch)]) return *w;
    return (minor ? kMinorRoots : kMajorRoots)[pitch];
}

NoteName SpellNote(int pitch, const Spelling& s) {
    if (s.key) return SpellInKey(pitch, *s.key);
    if (s.side != Spelling::Side::Either) return SpellSide(pitch, s.side == Spelling::Side::Flats);
    if (const auto& w = s.written[static_cast<std::size_t>(pitch)]) return *w;
    return SpellSide(pitch, false);
}

std::array<std::string, 13> NoteTexts(const Spelling& s) {
    // Slot 0 stays empty so that a pitch can index the array directly.
    std::array<std::string, 13> texts;
    for (int p = 1; p <= 12; ++p) texts[static_cast<std::size_t>(p)] = SpellNote(p, s).Text();
    return texts;
}

} // namespace Book
