// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/naming.h"

#include "gfx/gfx.h"
#include "model/globals.h"
#include "model/notes.h"

#include <bit>

namespace Logic {
namespace {

// The interval values (1..12) of every note of `notes` read against `root`:
// the value of note p is p - root + 1, wrapped, so the twelve bits of the set
// only turn round by root - 1.
NoteSet IntervalsOf(NoteSet notes, int root) {
    if (root < 1 || root > 12) {
        NoteSet intervals;
        for (int p = 1; p <= 12; ++p)
            if (notes.has(p)) intervals.add(Notes::IntervalOf(p, root));
        return intervals;
    }
    const unsigned pitches = notes.mask() >> 1u, turn = static_cast<unsigned>(root - 1);
    const unsigned values = (pitches >> turn | pitches << (12u - turn)) & 0xFFFu;
    return NoteSet::FromMask(static_cast<std::uint16_t>(values << 1u));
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

std::optional<ChordParts> ChordPartsOf(NoteSet notes, int root, NameKind kind) {
    ChordParts parts{root, NoteSet(), notes.count(), 0};
    if (parts.notecount < 3) return std::nullopt;
    if (kind != NameKind::OverBass) {
        parts.intervals = IntervalsOf(notes, root);
    } else {
        // Over the bass: the bass comes off and the rest is named from the
        // next note up from it (by note number, not by thirds).
        parts.bass = root;
        NoteSet working = notes;
        working.remove(root);
        --parts.notecount;
        if (working.empty()) return std::nullopt;
        // The lowest note above the bass, else the lowest of all.
        const unsigned rest = working.mask();
        const unsigned above = root >= 0 && root < 12 ? rest & ~((2u << root) - 1u) : 0u;
        const int next = std::countr_zero(above ? above : rest);
        parts.root = next;
        parts.intervals = IntervalsOf(working, next);
    }
    return parts;
}

std::optional<std::string> ChordQuality(NoteSet iv, int notecount) {
    std::string third, number, fifth, sus, extension;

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
    if (notecount < 3 || iv.count() != 1) return std::nullopt;

    const std::string quality = third + number + fifth + sus + extension;
    if (quality == "#5") return "aug";
    if (quality == "mb5") return "dim";
    if (quality == "m6b5") return "\xBA"; // the diminished-seventh sign
    return quality;
}

std::string ChordName(NoteSet notes, int root, NameKind kind) {
    static const std::string kNone = "None";
    const auto parts = ChordPartsOf(notes, root, kind);
    if (!parts) return kNone;
    const auto quality = ChordQuality(parts->intervals, parts->notecount);
    if (!quality) return kNone;
    std::string name = NoteName(parts->root) + *quality;
    if (kind == NameKind::OverBass) name += "/" + NoteName(parts->bass);
    return name;
}

void NameChord(NameKind kind) {
    using namespace Globals;
    std::string name = ChordName(chordset, root, kind);
    if (kind == NameKind::FromRoot) {
        Gfx::WriteChordBox(name);
        chordname = name;
    } else {
        Gfx::WriteInversionBox(name);
    }
}

} // namespace Logic
