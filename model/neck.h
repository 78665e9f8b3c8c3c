// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>

// The guitar the window program shows: six strings of 24 frets, tuned as
// standard unless a tuning is chosen. Arrays over the strings are indexed
// 1..6 from the highest string (element 0 is unused).
namespace Neck {

constexpr int kStrings = 6;
constexpr int kFrets = 24;
constexpr std::array<int, kStrings + 1> kStandardTuning{0, 5, 12, 8, 3, 10, 5}; // E B G D A E

} // namespace Neck
