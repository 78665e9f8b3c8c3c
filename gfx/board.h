// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>

// The geometry of the main window's picture, in client pixels: where the
// drawing puts each part, where a mouse press finds it, and what the Help
// picture sketches. The only place these numbers are written.
namespace Board {

constexpr int kWidth = 708;
constexpr int kHeight = 536;

// A rectangle: x = left..right-1, y = top..bottom-1.
struct Box {
    int left, top, right, bottom;
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool Contains(int x, int y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
};

// The fretboard: fret f spans x = 27f+3 .. 27f+30, string s runs along
// y = 23s+19, and the board's outline encloses frets 1 to 24.
constexpr int kFretWidth = 27;
constexpr int kStringSpacing = 23;
constexpr Box kFretboard{30, 30, 679, 170};
constexpr int FretLeft(int f) {
    return kFretWidth * f + 3;
}
constexpr int StringY(int s) {
    return kStringSpacing * s + 19;
}
// The row of text on string s: the note names in its dots, its open-string
// name left of the nut and its tuning name right of the board.
constexpr int TextRow(int s) {
    return kStringSpacing * s + 12;
}
// The fret numbers above the board: a two-digit number starts half a
// character further left, so both kinds stand over the middle of their fret.
constexpr int kFretNumberY = 8;
constexpr int FretNumberX(int f) {
    return f < 10 ? kFretWidth * f + 13 : kFretWidth * f + 9;
}
// The disc of a dot: 22 x 21 pixels inside the fret cell, centred on the string.
constexpr Box DotBox(int f, int s) {
    return {FretLeft(f) + 3, StringY(s) - 10, FretLeft(f) + 25, StringY(s) + 11};
}
// Where a dot's note name is written.
constexpr int DotTextX(int f) {
    return FretLeft(f) + 6;
}
// The open-string names (a field two cells wide) and the tuning names.
constexpr int kOpenStringX = 7;
constexpr int kTuningX = 685;

// The fret (1..24 on the board) and the string (1..6) under a point.
constexpr int FretAt(int x) {
    return (x - 31) / kFretWidth + 1;
}
constexpr int StringAt(int y) {
    return (y - 31) / kStringSpacing + 1;
}

// The keyboard: three octaves and a part-octave ending on D#, 41 keys.
constexpr Box kKeyboard{30, 200, 679, 340};
constexpr int kOctaveWidth = 189;
// Where a white key's upper part meets its lower part; the black keys end here.
constexpr int kKeySeamY = 290;
// The row of key names above the keyboard.
constexpr int kKeyNameY = 178;

enum class KeyShape { LeftWhite, MiddleWhite, RightWhite, Black };
struct KeyPlace {
    int offset; // from the octave's left edge
    KeyShape shape;
};
// Notes 1..12 of an octave, C first (element 0 repeats C).
constexpr KeyPlace kKeyPlaces[13] = {
    {0, KeyShape::LeftWhite},    {0, KeyShape::LeftWhite},     {14, KeyShape::Black},
    {27, KeyShape::MiddleWhite}, {41, KeyShape::Black},        {54, KeyShape::RightWhite},
    {81, KeyShape::LeftWhite},   {95, KeyShape::Black},        {108, KeyShape::MiddleWhite},
    {122, KeyShape::Black},      {135, KeyShape::MiddleWhite}, {149, KeyShape::Black},
    {162, KeyShape::RightWhite}};
// From one white key to the next, a white key's width, and a black key's
// part of its cell.
constexpr int kWhiteKeyStep = 27;
constexpr int kWhiteKeyWidth = 28;
constexpr int kBlackKeyInset = 5, kBlackKeyEnd = 22;

// The key zones a press is read by: the last pixel offset (from x = 31) of
// each key within an octave, with its note. Above the seam the black keys
// lie between the white ones; below it only the white keys reach.
struct KeyZone {
    int last;
    int note;
};
constexpr int kKeyZonesLeft = 31;
constexpr int kKeyZonesRight = 677; // the last pixel read
constexpr std::array<KeyZone, 12> kUpperKeyZones{{{18, 1},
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
constexpr std::array<KeyZone, 7> kLowerKeyZones{
    {{26, 1}, {53, 3}, {80, 5}, {107, 6}, {134, 8}, {161, 10}, {188, 12}}};

// The three name boxes and where their text starts.
constexpr Box kChordBox{408, 370, 679, 401};
constexpr Box kInversionBox{408, 423, 679, 454};
constexpr Box kScaleBox{408, 476, 679, 507};
constexpr int kBoxTextLeft = 8, kBoxTextTop = 4;

// The four selection lists, and the hidden list that keeps the keyboard focus.
constexpr Box kRootList{30, 370, 71, 507};
constexpr Box kChordList{84, 370, 179, 507};
constexpr Box kScaleList{192, 370, 287, 507};
constexpr Box kTuningList{300, 370, 395, 507};
constexpr Box kFocusList{15, 370, 15, 372};

// The captions above the lists and the name boxes.
struct Caption {
    int x, y;
    const char* text;
};
constexpr Caption kCaptions[] = {
    {33, 358, "Root"},           {87, 358, "Basic Chords"}, {195, 358, "Basic Scales"},
    {304, 358, "Basic Tunings"}, {411, 358, "Chord"},       {411, 411, "Inversion"},
    {411, 464, "Scale"},
};

// Where a mouse press reaches the keyboard, the fretboard, the nut and the
// tuning pegs.
constexpr Box kKeyboardPress{31, 201, 678, 339};
constexpr Box kFretboardPress{31, 31, 678, 169};
constexpr Box kNutPress{1, 31, 30, 169};
constexpr Box kPegPress{679, 31, 708, 169};

} // namespace Board
