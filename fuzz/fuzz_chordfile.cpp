// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the chord library reader. Besides the sanitizers'
// own checks it traps when a load that succeeds leaves a value outside 1..12
// or a count out of range, or when a fault comes without one of its messages.
#include "model/chordfile.h"
#include "model/globals.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool KnownMessage(const std::string& m) {
    static constexpr std::string_view kWhole[] = {
        "Chords.cfg not found !", "No chords in chords.cfg !", "No scales in chords.cfg !",
        "No tunings in chords.cfg !", "Chords.cfg is larger than 1 MiB !"};
    static constexpr std::string_view kNamed[] = {
        "Invalid amount of data ! Chord: ",  "Invalid value ! Chord: ",
        "Invalid amount of data ! Scale: ",  "Invalid value ! Scale: ",
        "Invalid amount of data ! Tuning: ", "Invalid value ! Tuning: "};
    for (auto w : kWhole)
        if (m == w) return true;
    for (auto n : kNamed)
        if (m.starts_with(n)) return true;
    return false;
}

template <typename Record> bool ValuesInRange(const Record& r, int count) {
    for (int k = 1; k <= count; ++k)
        if (r.notes[k] < 1 || r.notes[k] > 12) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Globals;
    ClearAll();
    auto err = LoadChordText(std::string(reinterpret_cast<const char*>(data), size));
    if (err) {
        if (!KnownMessage(*err)) __builtin_trap();
        return 0;
    }
    if (chordcount < 1 || chordcount > kTableSize || scalecount < 0 || scalecount > kTableSize ||
        tuningcount < 1 || tuningcount > kTableSize)
        __builtin_trap();
    for (int i = 1; i <= chordcount; ++i)
        if (!ValuesInRange(chords[i], 6)) __builtin_trap();
    for (int j = 0; j <= scalecount; ++j)
        if (!ValuesInRange(scales[j], 12)) __builtin_trap();
    for (int k = 1; k <= tuningcount; ++k)
        if (!ValuesInRange(tunings[k], 6)) __builtin_trap();
    return 0;
}
