// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "book/symbols/spelling.h"
#include "logic/readings.h"

#include <string>

namespace Book {

// A reading's chord symbol spelt as s says: the root as a chord root (Bbm,
// C#m), the bass from the root when it is one of the chord's degrees (the
// b7 of C is Bb), else as a note of its own. Notes the user wrote keep
// their spelling.
std::string SpellReadingName(const Logic::Reading& reading, const Spelling& s);

// The readings of notes over bass with every note of their texts spelt as s says.
std::vector<Logic::Reading> SpelledReadings(NoteSet notes, int bass, const Spelling& s);

} // namespace Book
