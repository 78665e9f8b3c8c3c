// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>
#include <vector>

// Scale names as musicians write them ("natural minor", "aeolian", "minor
// pentatonic") over the short names a chord library gives its scales
// ("Nat. minor", "Minor pent").
namespace Book {

// The library scales (indices into names, UTF-8) that wanted could mean, in
// the library's order. A name the library holds, or a musician's name for
// one it holds, in any case, means that scale alone; otherwise every scale
// whose name, or one of whose musician's names, begins with wanted in any
// case ("harm" could be the harmonic minor or the harmonic major). Empty
// when nothing fits.
std::vector<int> ScaleCandidates(const std::vector<std::string>& names, std::string_view wanted);

} // namespace Book
