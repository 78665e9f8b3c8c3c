// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/playability.h"

#include "book/weights.h"
#include "model/globals.h"
#include "model/notes.h"

#include <algorithm>

namespace Book {
namespace {

using Globals::kStrings;
using namespace Weights;

// Rates how hard a fingering is to play and says why. RateFingering takes the measurements of the
// hand from AnalyseHand, collects the notes that sound, and turns each trait into a CostPart, a
// cost with its words. Position, fingers and bass come first in that order; the other parts
// follow, dearest first, and the total is the sum of them all. A shape that cannot be held, or
// that sounds no string, is returned before it is marked playable.
std::string Count(int n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

int Semitones(int note, int root) {
    // Takes one off so that the root is 0, the major third 4 and the fifth 7, the numbers
    // LeavingOut tests.
    return Notes::IntervalOf(note, root) - 1;
}

std::string SharpName(int note) {
    // The empty entry lets notes 1 to 12 index the table directly.
    static const char* const names[13] = {"",   "C", "C#", "D", "D#", "E", "F",
                                          "F#", "G", "G#", "A", "A#", "B"};
    return note >= 1 && note <= 12 ? names[note] : "?";
}

// The hand's place on the neck: open position near the nut with open
// strings ringing, else the barre or the lowest fret it stands at.
CostPart Position(const Hand& h, double& barrecostused) {
    // A hand from fret 10 to 14 pays for nine frets up and for two above the twelfth. The max
    // calls keep a hand at the nut from earning a negative cost.
    const double height = kPerFretUp * std::max(0, h.lowestfret - 1) +
                          kPerFretAboveTwelfth * std::max(0, h.highestfret - 12);
    // Comes before the barre test, so a barre held in open position leaves barrecostused alone and
    // RateFingering charges it with the extras.
    if (h.pressed == 0 || (h.open > 0 && h.lowestfret <= 3)) return {height, "open position"};
    if (!h.barres.empty() && h.barres.front().fret == h.lowestfret) {
        // Tells RateFingering that this barre is already paid for.
        barrecostused = kBarre;
        return {height + kBarre, "barre at fret " + std::to_string(h.lowestfret)};
    }
    return {height, "at fret " + std::to_string(h.lowestfret)};
}

// Whether a string below the bass string sounds the bass open, or at a
// fret the hand reaches without moving: its span stays within three frets.
bool LowerBassInReach(int bassstring, int bass, const std::array<int, 7>& opennotes,
                      const Hand& h) {
    for (int s = bassstring + 1; s <= kStrings; ++s) {
        for (int f = 0; f <= Globals::kFrets; ++f) {
            if (Notes::NoteAtFret(opennotes[s], f) != bass) continue;
            if (f == 0) return true;
            // With nothing pressed there is no lowest fret to compare, so the candidate fret
            // stands in. A hand on frets 5 to 7 reaches a bass at 5, 6 or 7, but 8 would make the
            // difference 3 and is refused.
            const int low = h.pressed ? std::min(h.lowestfret, f) : f;
            const int high = std::max(h.highestfret, f);
            if (high - low < 3) return true;
        }
    }
    return false;
}

} // namespace

// The bass: the root, the slash chord's written bass, or another chord
// note taking the bass (an inversion).
CostPart Bass(int bass, const ChordToRank& chord) {
    if (bass == chord.root) return {0, "root in the bass"};
    if (bass == chord.bass)
        return {0, (chord.bassname.empty() ? SharpName(bass) : chord.bassname) + " in the bass"};
    // Cuts off the "no " with which each text of LeavingOut begins, so those texts must keep that
    // form.
    std::string role = LeavingOut(bass, chord).words.substr(3); // "fifth"
    if (role.size() <= 2) role = SharpName(bass);
    return {Weights::kInversion, role + " in the bass"};
}

CostPart LeavingOut(int note, const ChordToRank& chord) {
    const int i = Semitones(note, chord.root);
    const auto has = [&](int semitones) {
        return chord.notes.has(Notes::Wrap12(chord.root + semitones));
    };
    if (i == 7) return {kNoFifth, "no fifth"};
    // Three semitones count as the third only when the chord has no major third. In a C chord
    // holding both E and D#, a missing D# falls through to the last line and is named as a note.
    if (i == 4 || (i == 3 && !has(4))) return {kNoThirdOrSeventh, "no third"};
    if (i == 10 || i == 11) return {kNoThirdOrSeventh, "no seventh"};
    if (i == 2) return {kNoInnerExtension, "no ninth"};
    if (i == 5) return {kNoInnerExtension, "no eleventh"};
    // Takes what has no name above, such as a sixth or an altered fifth, at the cost of a missing
    // third.
    return {kNoThirdOrSeventh, "no " + SharpName(note)};
}

Playability RateFingering(const Logic::Fingering& frets, const ChordToRank& chord,
                          const std::array<int, 7>& opennotes) {
    Playability p;
    p.hand = AnalyseHand(frets);
    const Hand& h = p.hand;
    if (!h.playable) return p;

    NoteSet sounded;
    int bassstring = 0;
    for (int s = 1; s <= kStrings; ++s) {
        if (frets[s] < 0) continue;
        sounded.add(Notes::NoteAtFret(opennotes[s], frets[s]));
        // The loop runs towards the bass, so this ends as the highest-numbered string played: 5
        // for the shape x 3 2 0 1 0.
        bassstring = s;
    }
    if (bassstring == 0) return p;
    p.playable = true;

    double barreused = 0;
    // These first three parts stay out of the sort below, and CostText relies on them leading the
    // reasons.
    p.parts.push_back(Position(h, barreused));
    p.parts.push_back({kFinger * h.fingers, h.fingers == 0
                                                ? "open strings only"
                                                : Count(h.fingers, "finger", "fingers")});
    const int bass = Notes::NoteAtFret(opennotes[bassstring], frets[bassstring]);
    p.parts.push_back(Bass(bass, chord));

    std::vector<CostPart> extra;
    for (const Barre& b : h.barres) {
        // Position has already added this barre to its own part; charging it here would count it
        // twice.
        if (barreused > 0 && b.fret == h.lowestfret) continue;
        extra.push_back({kBarre, "barre at fret " + std::to_string(b.fret)});
    }
    // Only the millimetres beyond the easy span cost anything, though the words give the stretch
    // in frets.
    if (h.stretchmm > kEasySpanMm)
        extra.push_back({kStretchPerMm * (h.stretchmm - kEasySpanMm),
                         "stretch of " + std::to_string(h.stretchfrets) + " frets"});
    if (h.innermuted > 0)
        extra.push_back({kMutedInside * h.innermuted,
                         Count(h.innermuted, "muted string inside", "muted strings inside")});
    // True for a chord with at most two notes it must have, when the shape sounds exactly two.
    // Such a shape is not charged for silent top strings and is measured against its own full
    // string count.
    const bool twonotes = chord.notes.count() - chord.optional.count() <= 2 && sounded.count() == 2;
    int top = 0; // unplayed strings above the highest played one
    // The loop has no body; it stops at the first string played, so silent strings further in are
    // not counted here.
    for (int s = 1; s <= kStrings && frets[s] < 0; ++s) ++top;
    if (top > 0 && !twonotes)
        extra.push_back(
            {kTopNotPlayed * top, top == 1 ? "top string not played"
                                           : "top " + std::to_string(top) + " strings not played"});
    const int full = twonotes ? kFullStringsTwoNotes : kFullStrings;
    if (h.strings < full)
        extra.push_back(
            {kThin * (full - h.strings), "only " + Count(h.strings, "string", "strings")});
    if (LowerBassInReach(bassstring, bass, opennotes, h))
        extra.push_back({kLowerBassInReach,
                         bass == chord.root ? "lower root in reach" : "lower bass in reach"});
    int openabove = h.open;
    // An open bass string is not counted among the open strings far from the hand.
    if (frets[bassstring] == 0) --openabove;
    if (h.pressed > 0 && h.highestfret >= kFarFromNut && openabove > 0)
        extra.push_back({kOpenFarFromHand * openabove, openabove == 1
                                                           ? "open string far from the hand"
                                                           : "open strings far from the hand"});
    for (int n = 1; n <= 12; ++n) {
        // Optional notes are charged too when they are missing, and they are recorded in leftout.
        if (!chord.notes.has(n) || sounded.has(n)) continue;
        p.leftout.add(n);
        extra.push_back(LeavingOut(n, chord));
    }
    // A stable sort keeps parts of equal cost in the order of the checks above.
    std::stable_sort(extra.begin(), extra.end(),
                     [](const CostPart& a, const CostPart& b) { return a.cost > b.cost; });
    p.parts.insert(p.parts.end(), extra.begin(), extra.end());
    for (const CostPart& part : p.parts) p.cost += part.cost;
    return p;
}

} // namespace Book
