// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/noteset.h"

#include <array>
#include <string>
#include <vector>

// The text outputs written into the Diagrams window: chord diagrams side by
// side in bands of six lines, the scales that hold a chord, and scale charts.
namespace Logic {

// D in chord mode: the fingering on the board as a diagram in the current band.
void AddChordDiagram();
// A in chord mode: every fingering of every bass placement of the chord.
void AddAllDiagrams();
// S in chord mode: every listed scale on every root that holds the chord.
void AddScalesForChord();
// D in scale mode: the current scale over the whole neck.
void AddScaleChart();

// The layouts, apart from the text they go into.

// The chord name centred over the string columns; at least 10 characters.
std::string TitleField(const std::string& name);
// The fret of the first fret row of a diagram of frets (indexed 1..6).
int DiagramStartFret(const std::array<int, 7>& frets);
// The two characters before the first fret row.
std::string StartLabel(int start);
// The six pieces of a diagram, title first, all of the title field's width.
std::array<std::string, 6> ChordDiagramPieces(const std::array<int, 7>& frets,
                                              const std::string& name);
// Adds a diagram's pieces to the band at diagline, opening a new band 8
// lines further down when the title line is already longer than 65 characters.
void AddDiagramToBand(const std::array<std::string, 6>& pieces);

// "root scale" for every listed scale on every root that holds all of notes.
std::vector<std::string> ScalesForChordLines(NoteSet notes);
// The title line of a scale chart: the root's name and the scale's.
std::string ScaleChartTitle();
// The chart's first ten lines: title, empty line, fret numbers, empty line
// and the six strings from string 1, marking the notes of scale.
std::vector<std::string> ScaleChartLines(const std::string& title,
                                         const std::array<int, 7>& opennotes, NoteSet scale);

} // namespace Logic
