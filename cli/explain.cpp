// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/explain.h"

#include "book/fingering/hand.h"
#include "model/neck.h"

#include <algorithm>
#include <charconv>

namespace Cli {
namespace {

using Neck::kStrings;

// to_chars adds no terminating null, so the string is cut at the pointer it returns. One decimal
// is kept: 91.84 gives "91.8 mm".
std::string Millimetres(double mm) {
    // Written alike in every locale: 103.1 mm, never 103,1 mm.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, mm, std::chars_format::fixed, 1).ptr;
    return std::string(text, end) + " mm";
}

} // namespace

Explanation Explain(const Logic::Fingering& frets, int bassstring, int bassfret) {
    Explanation e;
    Logic::Fingering f = frets;
    // Strings numbered above the bass string are silenced before the hand is analysed: with the
    // bass on string 5, string 6 becomes -1. A negative bassstring counts as 0, which silences all
    // strings and keeps the index from going below 1.
    for (int s = std::max(bassstring, 0) + 1; s <= kStrings; ++s) f[s] = -1;
    const Book::Hand hand = Book::AnalyseHand(f);
    e.holdable = hand.playable;
    e.fingers = hand.fingers;
    for (const Book::Barre& b : hand.barres) e.barres.push_back(b.fret);
    e.strings = hand.strings;
    e.stretchfrets = hand.stretchfrets;
    e.stretchmm = hand.stretchmm;
    const int fretted = hand.pressed, open = hand.open;
    const int lowest = fretted > 0 ? hand.lowestfret : Neck::kFrets;

    // The filter's rules, each put in words; together they drop exactly what
    // FingeringIsPoor drops.
    e.dropped = Logic::FingeringIsPoor(frets, bassstring, bassfret);
    // Counts the strings pressed beyond the lowest fret, those a barre there would not hold. For 1
    // 3 3 2 1 1 six strings are pressed and three lie above fret 1, so the first rule below, which
    // needs more than three, does not apply.
    int above = 0;
    for (int s = 1; s <= kStrings; ++s)
        if (f[s] > lowest) ++above;
    // An open bass string is not counted: 0 2 2 1 0 0 has three open strings, two of them upper
    // ones.
    const bool openupper = open - (bassfret == 0 ? 1 : 0) >= 1;
    if (fretted == 0) {
        e.rules.push_back("no string pressed");
    } else {
        // The first two rules can both apply, and both are then listed. The second and third
        // exclude each other, as one needs the lowest fret under 7 and the other at 7 or higher.
        if (fretted > 4 && above > 3)
            e.rules.push_back(std::to_string(fretted) + " strings pressed with " +
                              std::to_string(above) + " above fret " + std::to_string(lowest));
        if (fretted > 4 && openupper && lowest < 7)
            e.rules.push_back(std::to_string(fretted) + " strings pressed beside an open string");
        if (lowest >= 7 && openupper)
            e.rules.push_back("an open string with the hand at fret " + std::to_string(lowest));
    }
    return e;
}

std::string ExplanationText(const Explanation& e) {
    std::string out = e.holdable ? "fingers " + std::to_string(e.fingers)
                                 : std::string("no four-finger hand holds it");
    if (!e.barres.empty()) {
        out += " (";
        for (std::size_t i = 0; i < e.barres.size(); ++i)
            out += (i ? ", " : "") + std::string("barre at fret ") + std::to_string(e.barres[i]);
        out += ")";
    }
    out += "; stretch " + std::to_string(e.stretchfrets) +
           (e.stretchfrets == 1 ? " fret (" : " frets (") + Millimetres(e.stretchmm) + ")";
    out += "; " + std::to_string(e.strings) + (e.strings == 1 ? " string" : " strings");
    if (!e.dropped) return out + "; filter keeps it";
    out += "; filter drops it:";
    // Several rules are joined with "and", so the line stays one sentence.
    for (std::size_t i = 0; i < e.rules.size(); ++i) out += (i ? " and " : " ") + e.rules[i];
    return out;
}

} // namespace Cli
