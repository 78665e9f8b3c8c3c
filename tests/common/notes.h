// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Notes written by name in the tests, as the program names them.
#include "model/globals.h"
#include "model/noteset.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

// The number (1..12) of a note name such as "C#"; a test failure for another text.
inline int NoteNumber(const std::string& name) {
    for (int n = 1; n <= 12; ++n)
        if (Globals::notename[n] == name) return n;
    ADD_FAILURE() << "no note " << name;
    return 0;
}

// The notes of a text such as "C E G".
inline NoteSet NotesOf(const std::string& text) {
    NoteSet set;
    std::istringstream in(text);
    for (std::string n; in >> n;) set.add(NoteNumber(n));
    return set;
}
