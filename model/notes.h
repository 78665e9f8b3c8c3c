// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>

// Note arithmetic shared by every module. Notes are 1..12 (1 = C), and every
// result wraps by twelve back into that range.
namespace Notes {

// The names of the notes 1..12 with a sharp for each black key; [0] is empty.
constexpr std::array<const char*, 13> kSharpNames{"",   "C", "C#", "D", "D#", "E", "F",
                                                  "F#", "G", "G#", "A", "A#", "B"};

// The seven letters and the notes they name, letter 0..6 for C D E F G A B.
constexpr char kLetters[] = "CDEFGAB";
constexpr std::array<int, 7> kNaturalNotes{1, 3, 5, 6, 8, 10, 12};

// The note (1..12) a letter A..G names, in either case; 0 for any other character.
constexpr int NoteOfLetter(char c) {
    if (c >= 'a' && c <= 'g') c = static_cast<char>(c - 'a' + 'A');
    for (int l = 0; l < 7; ++l)
        if (kLetters[l] == c) return kNaturalNotes[static_cast<std::size_t>(l)];
    return 0;
}

// n brought into 1..12 by adding or taking twelve as often as needed.
constexpr int Wrap12(int n) {
    while (n > 12) n -= 12;
    while (n < 1) n += 12;
    return n;
}

// Interval value of note p read against root r: 1 is the root itself.
constexpr int IntervalOf(int p, int r) {
    int k = p - r + 1;
    return k < 1 ? k + 12 : k;
}

// Note of interval value v over root r.
constexpr int NoteOfInterval(int v, int r) {
    int n = v + r - 1;
    return n > 12 ? n - 12 : n;
}

// Note n moved by d semitones, |d| at most 11.
constexpr int Transpose(int n, int d) {
    int m = n + d;
    if (m < 1) m += 12;
    if (m > 12) m -= 12;
    return m;
}

// Note of keyboard key k (key 1 is the lowest C).
constexpr int NoteOfKey(int k) {
    return (k - 1) % 12 + 1;
}

// Note sounded by a string tuned to `open` and stopped at fret f (0 = open).
constexpr int NoteAtFret(int open, int f) {
    return Wrap12(open + f);
}

} // namespace Notes
