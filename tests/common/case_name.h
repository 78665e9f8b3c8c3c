// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <string_view>

// Names for the cases of value-parameterised suites, so that a case keeps
// its name from build to build (ctest -R, test histories) and says what it is.
namespace Tests {

// text as a test name: letters and digits kept, '#' and '+' spelt out (C#,
// C+), every run of anything else one '_', at most 60 characters.
inline std::string NameOf(std::string_view text) {
    std::string name;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (c == '#')
            name += "sharp";
        else if (c == '+')
            name += "plus";
        else if (!name.empty() && name.back() != '_')
            name += '_';
        if (name.size() == 60) break;
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

// Bytes as C would write them: printable characters as they are, the rest
// as \n or \xNN, so that cases of unprintable text keep names of their own.
inline std::string Escaped(std::string_view bytes) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n')
            out += "\\n";
        else if (u >= 0x20 && u < 0x7F)
            out += c;
        else
            out += std::string("\\x") + kHex[u >> 4] + kHex[u & 15];
    }
    return out;
}

// The name generator of a suite whose cases print (PrintTo): each case is
// named as it prints. Cases that come out alike (C- and C as names) get _2,
// _3 after the first; GoogleTest names the cases of one suite in their order,
// from index 0, so the numbers stay put as long as the cases do.
struct PrintedName {
    template <class T> std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        static std::set<std::string> taken;
        if (info.index == 0) taken.clear();
        std::string name = NameOf(::testing::PrintToString(info.param));
        if (name.empty()) name = "case";
        const std::string base = name;
        for (int n = 2; !taken.insert(name).second; ++n) name = base + "_" + std::to_string(n);
        return name;
    }
};

} // namespace Tests
