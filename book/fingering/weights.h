// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What each thing that makes a fingering harder costs in the playability
// ranking, in one place. The unit is one finger put down on a string; the
// rest is weighed against it. Each comment says why the thing costs, as a
// guitar teacher would; the numbers are fitted, not set by hand:
// tools/weights/fit.sh rewrites them from two hand-made chord books and the
// table of shapes a teacher writes (tests/data/teacher-shapes.txt), so that
// the shape a book prints first costs less than the other candidates of its
// chord (its comment gives the objective). The thresholds (the easy span,
// the low strings, a full sound) are not fitted, nor is a weight of what
// no guitar shape has (the root left out on an instrument without a bass).
namespace Book::Weights {

// Each finger the hand puts down. A barre is one finger.
constexpr double kFinger = 1.00;

// A finger laid flat across strings, on top of the finger itself: it must
// press them all down at once, which tires the hand and buzzes for a
// beginner.
constexpr double kBarre = 0.92;

// The hand spans frets 1 to 3 at the nut (about 103 mm) without stretching;
// every millimetre beyond costs, so four frets at the nut cost more than
// four frets at fret 9, where they are shorter.
constexpr double kEasySpanMm = 105.0;
constexpr double kStretchPerMm = 0.08;

// The frets a hand at the nut reaches, a finger a fret; pressing higher
// moves the hand up the neck, and the height is paid, open strings or not.
constexpr int kFirstPositionFrets = 4;

// Each fret the hand sits above the first: the arm reaches further, and
// chord books show the shapes near the nut first.
constexpr double kPerFretUp = 0.73;
// Each fret pressed above the 12th, where the body meets the neck.
constexpr double kPerFretAboveTwelfth = 0.12;

// A string inside the shape that must not sound: a finger has to touch it
// to damp it, and a strum that hits it spoils the chord.
constexpr double kMutedInside = 2.94;
// More when an open string rings beside it: no fretting finger lies next
// to it to lean over and damp it (x 2 1 x 0 2 for B).
constexpr double kMutedBesideOpen = 2.37;

// Each string above the shape that is not played: the strumming hand has
// to stop short of it, and the chord loses its top.
constexpr double kTopNotPlayed = 2.64;

// The bass could sound an octave lower on a lower string within the
// hand's reach (Em on the open low E rather than on string 4): chord books
// give a chord its lowest bass.
constexpr double kLowerBassInReach = 2.85;

// A second between the bass and the note above it on the low strings
// (C with D just above it): so low, two notes that close blur together.
constexpr double kLowSecond = 1.89;
constexpr int kLowStrings = 3; // the three lowest: strings 6 to 4 of the guitar
// A fourth just over the bass on the low strings (A with D just above it in
// x 0 0 2 3 0): it sounds as a suspension over the root, where books put the
// fifth or the octave.
constexpr double kLowFourth = 2.46;

// Each string fewer than a full sound: four strings for a chord, three
// (root, fifth and octave) for a two-note shape.
constexpr double kThin = 3.34;
constexpr int kFullStrings = 4;
constexpr int kFullStringsTwoNotes = 3;
// In an open tuning (D A D G A D), made for chords that ring on every string.
constexpr int kFullStringsOpenTuning = 5;

// An open string above the bass while the hand presses fret 4 or higher:
// it rings on apart from the fretted notes, a colour most players avoid.
// Counted in frets on every instrument: the gap is one of pitch, a major
// third or more above the open string.
constexpr double kOpenFarFromHand = 2.47;
constexpr int kFarFromNut = 4;

// Another chord note than the root in the bass, for a chord written
// without a bass: it sounds as an inversion, which chord books give only
// where it lies much better under the hand.
constexpr double kInversion = 3.98;
// Less for the fifth with the root on the string just above it, as when
// the barre of an A shape lies across string 6 too: the root still sounds
// at once over a low fifth, and the ear hears the chord as it is named.
constexpr double kFifthUnderRoot = 2.75;

// An instrument whose lowest string lies above C3 (ukulele, mandolin,
// banjo, baritone ukulele) sounds no bass: its lowest note is not heard as
// an inversion, and chord books for it give inversions as freely as root
// positions. Another note than the root lowest then costs nothing.
constexpr int kBassBelowPitch = 48; // C3

// Notes of the chord left out. The fifth adds little colour and chord
// books drop it freely; a ninth or eleventh under a higher extension
// likewise (the books drop them as freely as the fifth); the third and the
// seventh say what the chord is, so leaving them out changes the chord.
// On an instrument that sounds no bass, with a string for every note of
// the chord, a fifth left out only doubles another note in its place and
// costs what the third does (A6 as 2 4 2 4, not 2 1 2 0).
constexpr double kNoFifth = 0.83;
// The root, on an instrument that sounds no bass and only for a chord of
// more notes than it has strings: the bass player has it, and ukulele and
// mandolin books leave it out of their ninths. A little more than the fifth,
// which goes first.
constexpr double kNoRoot = 0.50;
// Where no bass sounds, the chord is heard by its colour notes alone: a
// ninth or an eleventh left out there costs what the third or the seventh
// does, and the fifth and then the root go first.
constexpr double kNoInnerExtension = 0.41;
constexpr double kNoThirdOrSeventh = 5.24;

// Each string beyond two that the first finger lies flat over among open
// strings (x 0 2 2 2 4), where the hand does not sit at a barre: it must
// press them all at once beside strings it must not touch, and books give
// those strings a finger each where the hand has them.
constexpr double kBarreString = 0.93;
// Each string beyond three under a barre of the ring or little finger,
// which bend back at the joint to lie flat: three strings (the A shape) is
// what they hold.
constexpr double kRingBarreString = 1.90;

// A slash chord's added bass (the G of Am/G) sounding again higher up: the
// bass colours the chord from below; doubled, it becomes a note of the
// chord and blurs it.
constexpr double kAddedBassDoubled = 2.93;

// Each fret beyond one a finger between two fingers next to each other on
// the hand (3 1 0 0 3 3: the middle finger two frets past the first): the
// hand at rest lays a finger a fret, and neighbouring fingers spread apart
// tire it, however short the whole stretch.
constexpr double kFingerSpread = 1.55;

// Two fingers in one fret on either side of strings pressed higher, two
// strings or more between them (1 0 2 2 1 0): the finger on the bass side
// has to lie past the other's fingertip, cramped in the same fret.
constexpr double kStraddle = 1.00;

// Each low string a power chord leaves below its bass: a power chord is
// played on the bass strings, where its fifth sounds full; higher up it is
// a thin pair of notes.
constexpr double kPowerChordHigh = 0.76;

// Equal costs keep the lower hand position first, then more strings sounding.

} // namespace Book::Weights
