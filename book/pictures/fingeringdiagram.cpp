// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/pictures/fingeringdiagram.h"

#include "book/fingering/hand.h"
#include "book/symbols/intervalnames.h"
#include "model/globals.h"
#include "model/notes.h"

namespace Book {

// Builds the chord box for a fingering, and reads the word that chooses what its dots say. Frets
// stay counted from the capo throughout, while the notes are taken from the instrument with the
// capo applied. Labels are written string by string first; the barres come after and clear the
// finger numbers they carry themselves. An unknown word gives nullopt, and matching is exact.
std::optional<DotLabels> ReadDotLabels(std::string_view text) {
    if (text == "fingers") return DotLabels::Fingers;
    if (text == "notes") return DotLabels::Notes;
    if (text == "intervals") return DotLabels::Intervals;
    if (text == "none") return DotLabels::None;
    return std::nullopt;
}

ChordDiagram DiagramOfFingering(const Logic::Fingering& frets, const std::string& name,
                                const FingeringView& view) {
    ChordDiagram d;
    d.name = name;
    d.tones = view.labels == DotLabels::Intervals;
    d.capo = view.capo;
    d.lefthanded = view.lefthanded;
    const Instruments::Instrument& instrument = view.instrument;
    d.strings = instrument.strings;
    for (int s = 1; s <= instrument.strings; ++s) d.frets[s] = frets[s];

    const Instruments::Instrument capoed = Instruments::WithCapo(instrument, view.capo);
    const auto sounding = [&](int s) { return capoed.NoteAt(s, frets[s]); };
    NoteSet chord; // the chord's intervals over its root
    const int root = view.root;
    // Open strings count as well, though they get no dot. The set must be complete before any
    // label is written, because ChordToneName names an interval in view of the whole chord.
    // Without a root it stays empty.
    for (int s = 1; s <= instrument.strings; ++s)
        if (frets[s] >= 0 && root) chord.add(Notes::IntervalOf(sounding(s), root));

    const Hand hand = AnalyseHand(frets, instrument.strings, instrument.scalemm);
    for (int s = 1; s <= instrument.strings; ++s) {
        if (frets[s] <= 0) continue;
        switch (view.labels) {
        case DotLabels::Fingers:
            // A string without a finger number keeps an empty label, so its dot is drawn blank.
            if (hand.finger[s] > 0) d.labels[s] = std::to_string(hand.finger[s]);
            break;
        case DotLabels::Notes:
            if (view.rootname && root) {
                const int interval = Notes::IntervalOf(sounding(s), root);
                const int degree = DegreeNumber(ChordToneName(interval, chord));
                // Intervals count from 1 at the root, so one less is the distance above it.
                d.labels[s] = SpellDegree(*view.rootname, degree, interval - 1).Text();
            } else {
                d.labels[s] = view.notenames[sounding(s)];
            }
            break;
        case DotLabels::Intervals:
            if (!root) break;
            {
                const int interval = Notes::IntervalOf(sounding(s), root);
                d.labels[s] = interval == 1 ? "R" : ChordToneName(interval, chord);
            }
            break;
        case DotLabels::None:
            break;
        }
    }
    for (const auto& b : hand.barres) {
        DiagramBarre bar{b.fret, b.lowstring, b.highstring, {}};
        if (view.labels == DotLabels::Fingers) {
            // In 133211 the bar at fret 1 takes the number from strings 6, 2 and 1, while strings
            // pressed higher within its span keep theirs.
            bar.label = std::to_string(b.finger);
            // The bar carries the finger; the strings it holds need no number of their own.
            for (int s = b.highstring; s <= b.lowstring; ++s)
                if (frets[s] == b.fret) d.labels[s].clear();
        }
        d.barres.push_back(bar);
    }

    // Takes the open notes from the instrument without the capo. In the usual tuning the entries
    // stay empty, and LayOut then reserves no room for them.
    if (!Instruments::IsUsualTuning(instrument))
        for (int s = 1; s <= instrument.strings; ++s)
            d.tuning[s] = view.notenames[instrument.OpenNote(s)];
    // A string that starts up the neck shows where.
    for (int s = 1; s <= instrument.strings; ++s) d.firstfret[s] = instrument.firstfret[s];
    return d;
}

} // namespace Book
