// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <bit>
#include <cstdint>

// A set of note numbers 1..12, kept as bits 1..12 of one word.
class NoteSet {
  public:
    constexpr NoteSet() = default;
    static constexpr NoteSet FromMask(std::uint16_t m) {
        NoteSet s;
        // Bits 0 and 13..15 are dropped, so count, empty and equality see notes alone.
        s.bits = m & kAll;
        return s;
    }
    // The range is tested before the shift, since shifting by a negative or too large count is
    // undefined.
    constexpr bool has(int n) const { return n >= 1 && n <= 12 && (bits >> n & 1u) != 0; }
    constexpr void add(int n) {
        // Note n is bit n: 1, 5 and 8 make 2 + 32 + 256 = 290. Other numbers are ignored.
        if (n >= 1 && n <= 12) bits |= static_cast<std::uint16_t>(1u << n);
    }
    constexpr void remove(int n) {
        if (n >= 1 && n <= 12) bits &= static_cast<std::uint16_t>(~(1u << n));
    }
    constexpr void clear() { bits = 0; }
    constexpr int count() const { return std::popcount(bits); }
    constexpr bool empty() const { return bits == 0; }
    constexpr std::uint16_t mask() const { return bits; }
    constexpr bool operator==(const NoteSet&) const = default;

  private:
    static constexpr std::uint16_t kAll = 0x1FFE; // bits 1..12
    std::uint16_t bits = 0;
};
