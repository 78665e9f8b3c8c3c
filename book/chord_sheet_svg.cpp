// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/chord_sheet_svg.h"

#include "book/chorddiagram.h"
#include "book/fingeringdiagram.h"
#include "model/globals.h"

namespace Book {

std::string ChordSheetSvg(const std::string& title, int capo,
                          const std::vector<SheetChord>& chords) {
    FingeringView view;
    view.capo = capo;
    view.tuning = Globals::kStandardTuning; // the song's tuning is not written under each box
    std::vector<ChordDiagram> diagrams;
    for (const auto& c : chords) diagrams.push_back(DiagramOfFingering(c.frets, c.name, view));
    return ChordSheetSvg(diagrams, title, capo > 0 ? "Capo " + std::to_string(capo) : "");
}

} // namespace Book
