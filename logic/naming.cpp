// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/naming.h"

#include "gfx/gfx.h"
#include "model/globals.h"
#include "model/notes.h"

namespace Logic {
namespace {

// The interval values (1..12) of every note of `notes` read against `root`.
NoteSet IntervalsOf(NoteSet notes, int root) {
    NoteSet intervals;
    for (int p = 1; p <= 12; ++p)
        if (notes.has(p)) intervals.add(Notes::IntervalOf(p, root));
    return intervals;
}

const std::string& NoteName(int n) {
    static const std::string none;
    return n >= 1 && n <= 12 ? Globals::notename[n] : none;
}

enum class Seventh { None, Minor, Major };
enum class Ext { None, Natural, Flat, Sharp };

// Takes interval k out of the set when it is there; says whether it was.
bool Take(NoteSet& intervals, int k) {
    if (!intervals.has(k)) return false;
    intervals.remove(k);
    return true;
}

} // namespace

std::string ChordName(NoteSet notes, int root, int kind) {
    static const std::string kNone = "None";
    int notecount = notes.count();
    if (notecount < 3) return kNone;

    NoteSet working = notes;
    int rootinuse = root;
    NoteSet iv = IntervalsOf(working, rootinuse);
    std::string rootname = NoteName(rootinuse);
    std::string third, number, fifth, sus, extension, slash;

    if (kind == 2) {
        // Over the bass: the bass comes off and the rest is named from the
        // next note up from it (by note number, not by thirds).
        slash = "/" + NoteName(rootinuse);
        working.remove(rootinuse);
        --notecount;
        int next = 0;
        for (int p = rootinuse + 1; p <= 12 && !next; ++p)
            if (working.has(p)) next = p;
        for (int p = 1; p <= 12 && !next; ++p)
            if (working.has(p)) next = p;
        if (!next) return kNone;
        rootinuse = next;
        iv = IntervalsOf(working, rootinuse);
        rootname = NoteName(rootinuse);
    }

    // The third, or what stands in for it.
    if (Take(iv, 5)) {
    } else if (Take(iv, 4)) {
        third = "m";
    } else if (Take(iv, 6)) {
        sus = "sus4";
    } else if (Take(iv, 3)) {
        sus = "sus2";
    } else if (iv.has(7) || iv.has(8) || iv.has(9)) {
        fifth = "-3";
    } else {
        notecount = 0;
    }

    // The fifth.
    if (Take(iv, 8)) {
    } else if (Take(iv, 7)) {
        fifth += "b5";
    } else if (Take(iv, 9)) {
        fifth += "#5";
    } else {
        fifth += "-5";
    }

    // A sixth is a sixth only in a chord without a seventh.
    if (!iv.has(11) && !iv.has(12)) {
        if (Take(iv, 10))
            number = "6";
        else if (Take(iv, 9))
            number = "b6";
    }

    Seventh seventh = Take(iv, 12) ? Seventh::Major : Take(iv, 11) ? Seventh::Minor : Seventh::None;
    Ext ninth = Take(iv, 3)   ? Ext::Natural
                : Take(iv, 2) ? Ext::Flat
                : Take(iv, 4) ? Ext::Sharp
                              : Ext::None;
    Ext eleventh = Take(iv, 6) ? Ext::Natural : Take(iv, 7) ? Ext::Sharp : Ext::None;
    Ext thirteenth = Take(iv, 10)   ? Ext::Natural
                     : Take(iv, 9)  ? Ext::Flat
                     : Take(iv, 11) ? Ext::Sharp
                                    : Ext::None;

    if (seventh == Seventh::Major) number += "maj";
    const bool has7 = seventh != Seventh::None;
    const bool nat9 = ninth == Ext::Natural;
    int chordnumber = 0;
    if (has7 && nat9 && eleventh == Ext::Natural)
        chordnumber = 11;
    else if (has7 && nat9 && thirteenth == Ext::Natural)
        chordnumber = 13;
    else if (has7 && nat9)
        chordnumber = 9;
    else if (has7)
        chordnumber = 7;

    auto addEleventh = [&] {
        if (eleventh == Ext::Natural) extension += "add11";
        if (eleventh == Ext::Sharp) extension += "add#11";
    };
    auto addThirteenth = [&] {
        if (thirteenth == Ext::Natural) extension += "add13";
        if (thirteenth == Ext::Flat) extension += "addb13";
        if (thirteenth == Ext::Sharp) extension += "add#13";
    };
    if (chordnumber == 7) {
        if (ninth == Ext::Flat) extension += "b9";
        if (ninth == Ext::Sharp) extension += "#9";
        addEleventh();
        addThirteenth();
    } else if (chordnumber == 9) {
        if (eleventh == Ext::Sharp) extension += "#11";
        if (thirteenth == Ext::Flat) extension += "b13";
        if (thirteenth == Ext::Sharp) extension += "#13";
    } else if (chordnumber == 0) {
        if (ninth == Ext::Natural) extension += "add9";
        if (ninth == Ext::Flat) extension += "addb9";
        if (ninth == Ext::Sharp) extension += "add#9";
        addEleventh();
        addThirteenth();
    }
    // An 11 or a 13 names nothing more: what is left of it is taken as implied.

    if (chordnumber) number += std::to_string(chordnumber);

    // Anything but the root left unexplained, or too few notes: no name.
    if (notecount < 3 || iv.count() != 1) return kNone;

    const std::string quality = third + number + fifth + sus + extension;
    if (quality == "#5") return rootname + "aug" + slash;
    if (quality == "mb5") return rootname + "dim" + slash;
    if (quality == "m6b5") return rootname + "\xBA" + slash; // the diminished-seventh sign
    return rootname + quality + slash;
}

void NameChord(int kind) {
    using namespace Globals;
    std::string name = ChordName(chordset, root, kind);
    if (kind == 1) {
        Gfx::WriteChordBox(name);
        chordname = name;
    } else {
        Gfx::WriteInversionBox(name);
    }
}

} // namespace Logic
