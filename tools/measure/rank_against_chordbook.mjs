#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
// Development only: how often a hand-made chord book's first shape for a
// chord is the first fingering `sorvanto-cli best` prints, and how often it
// is among the first three, per chord quality. The book is the npm package
// @tombatossals/chords-db that scripts/checkers.sh installs into .checkers/;
// nothing of it is shipped, and its shapes never set the weights.
//
//   node tools/measure/rank_against_chordbook.mjs [--notes] [--instrument ukulele] [path/to/sorvanto-cli]
//
// --notes asks for each chord by its notes (the bass first) rather than by
// its symbol. --instrument ukulele measures the book's ukulele half with
// `best --instrument ukulele`, and also whether the shapes a ukulele teacher
// gives first for the commonest chords come first (the listed shapes below). A book shape that sounds a note outside its chord (a slip in
// the book: Cmaj13 as x 3 2 2 0 1 sounds an F) can never be our answer; it
// is counted apart and left out of the figures. The book lists its shapes
// for a chord in the neck's order, so its first is its lowest; the last
// column says how often our best is any of the book's shapes for the chord.
// SHOW_MISSES=1 lists the chords whose book shape is not among the first
// three; KEYS=C,Db,D measures only the chords of those keys.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const source = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const args = process.argv.slice(2);
const byNotes = args.includes("--notes");
const at = args.indexOf("--instrument");
const instrument = at >= 0 ? args[at + 1] : "guitar";
const cli = args.find((a, i) => !a.startsWith("--") && (at < 0 || i !== at + 1)) ??
  join(source, "build", "bin", "sorvanto-cli");
const book = JSON.parse(
  readFileSync(join(source, `.checkers/node_modules/@tombatossals/chords-db/lib/${instrument}.json`), "utf8"));
const instrumentArgs = instrument === "guitar" ? [] : ["--instrument", instrument];

// How the book names its keys, as chord symbols.
const keyName = { Csharp: "C#", Fsharp: "F#" };
// The book's suffixes as chord symbols. Its "alt" shapes sound a major
// triad with a flat fifth; its one "7sg" is a seventh over its fifth (C7/G).
const symbolSuffix = { major: "", minor: "m", alt: "(b5)", "7sg": "7/G", b13b9: "7b9b13", "b13#9": "7#9b13" };

// The notes of each quality in semitones over the root, for --notes.
const semitones = {
  major: [0, 4, 7], minor: [0, 3, 7], dim: [0, 3, 6], dim7: [0, 3, 6, 9], sus2: [0, 2, 7],
  sus4: [0, 5, 7], "7sus4": [0, 5, 7, 10], "7sg": [0, 4, 7, 10], alt: [0, 4, 6], aug: [0, 4, 8],
  6: [0, 4, 7, 9], 69: [0, 4, 7, 9, 2], 7: [0, 4, 7, 10], "7b5": [0, 4, 6, 10],
  aug7: [0, 4, 8, 10], 9: [0, 4, 7, 10, 2], "9b5": [0, 4, 6, 10, 2], aug9: [0, 4, 8, 10, 2],
  "7b9": [0, 4, 7, 10, 1], "7#9": [0, 4, 7, 10, 3], 11: [0, 4, 7, 10, 2, 5],
  "9#11": [0, 4, 7, 10, 2, 6], 13: [0, 4, 7, 10, 2, 9], maj7: [0, 4, 7, 11],
  maj7b5: [0, 4, 6, 11], "maj7#5": [0, 4, 8, 11], maj9: [0, 4, 7, 11, 2],
  maj11: [0, 4, 7, 11, 2, 5], maj13: [0, 4, 7, 11, 2, 9], m6: [0, 3, 7, 9],
  m69: [0, 3, 7, 9, 2], m7: [0, 3, 7, 10], m7b5: [0, 3, 6, 10], m9: [0, 3, 7, 10, 2],
  m11: [0, 3, 7, 10, 2, 5], mmaj7: [0, 3, 7, 11], mmaj7b5: [0, 3, 6, 11],
  mmaj9: [0, 3, 7, 11, 2], mmaj11: [0, 3, 7, 11, 2, 5], add9: [0, 4, 7, 2], madd9: [0, 3, 7, 2],
  // The ukulele half's own.
  "7b9#5": [0, 4, 8, 10, 1], "13b9": [0, 4, 7, 10, 1, 9], "13b5b9": [0, 4, 6, 10, 1, 9],
  b13b9: [0, 4, 7, 10, 1, 8], "b13#9": [0, 4, 7, 10, 3, 8], m9b5: [0, 3, 6, 10, 2],
};
const names = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"];
const flat = { Db: "C#", Eb: "D#", Gb: "F#", Ab: "G#", Bb: "A#" };
const number = (name) => names.indexOf(flat[name] ?? name);

function notesOf(key, suffix) {
  const root = number(keyName[key] ?? key);
  let quality = suffix, bass = null;
  const slash = suffix.indexOf("/");
  if (slash >= 0) {
    quality = suffix.slice(0, slash) === "m" ? "minor" : "major";
    bass = number(suffix.slice(slash + 1));
  }
  if (quality === "7sg") bass = (root + 7) % 12; // the book's seventh over its fifth
  const notes = semitones[quality].map((i) => (root + i) % 12);
  const ordered = bass === null ? notes : [bass, ...notes.filter((n) => n !== bass)];
  return ordered.map((n) => names[n]);
}

function symbolOf(key, suffix) {
  const root = keyName[key] ?? key;
  if (suffix.startsWith("/")) return root + suffix;
  if (suffix.startsWith("m/")) return root + suffix;
  return root + (symbolSuffix[suffix] ?? suffix);
}

// The notes a shape sounds in the book's tuning, as numbers 0..11 from C,
// from the highest-numbered string to string 1 as the book lists them.
const openStrings = (book.tunings?.standard ?? ["E2", "A2", "D3", "G3", "B3", "E4"])
  .map((p) => number(p.replace(/[0-9]+$/, "")));
function soundedNotes(position) {
  return position.frets.flatMap((f, i) =>
    f < 0 ? [] : [(openStrings[i] + (f === 0 ? 0 : f + position.baseFret - 1)) % 12]);
}

// The book's frets are counted from its base fret; ours from the nut.
function shapeText(position) {
  return position.frets
    .map((f) => (f < 0 ? "x" : f === 0 ? "0" : String(f + position.baseFret - 1)))
    .join(" ");
}

function ourBest(chord) {
  try {
    const out = execFileSync(cli, ["best", ...instrumentArgs, "-n", "3", ...chord], { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
    return out.split("\n").filter(Boolean).map((line) => line.split("  ")[0]);
  } catch {
    return [];
  }
}

// Where the book's shape stands in our ranking, and why, for SHOW_MISSES=rank.
function bookRank(chord, wanted, ours) {
  let out = "";
  try {
    out = execFileSync(cli, ["positions", "--rank", ...instrumentArgs, ...chord], { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
  } catch { return "\n    not ranked"; }
  const lines = out.split("\n").filter(Boolean);
  const at = lines.findIndex((line) => line.split("  ")[0] === wanted);
  return `\n    ours: ${lines[0]}\n    book: ${at < 0 ? "not a candidate" : `#${at + 1} ${lines[at]}`}`;
}

const perQuality = new Map();
let total = 0, first = 0, three = 0, anyshape = 0;
const misses = [], slips = [];
// KEYS=C,Db,D measures the chords of those keys alone: the book in halves.
const onlyKeys = process.env.KEYS ? process.env.KEYS.split(",") : null;
for (const [key, chords] of Object.entries(book.chords)) {
  if (onlyKeys && !onlyKeys.includes(key)) continue;
  for (const chord of chords) {
    const symbol = symbolOf(key, chord.suffix);
    const wanted = shapeText(chord.positions[0]);
    const chordNotes = new Set(notesOf(key, chord.suffix).map(number));
    if (soundedNotes(chord.positions[0]).some((n) => !chordNotes.has(n))) {
      slips.push(`${symbol}: ${wanted}`);
      continue;
    }
    const ours = ourBest(byNotes ? notesOf(key, chord.suffix) : [symbol]);
    const quality = chord.suffix.startsWith("/") ? "/bass" : chord.suffix.startsWith("m/") ? "m/bass" : chord.suffix;
    const q = perQuality.get(quality) ?? { total: 0, first: 0, three: 0, anyshape: 0 };
    q.total++; total++;
    if (chord.positions.some((p) => shapeText(p) === ours[0])) { q.anyshape++; anyshape++; }
    if (ours[0] === wanted) { q.first++; first++; }
    if (ours.includes(wanted)) { q.three++; three++; }
    else misses.push(`${symbol}: book ${wanted}, ours ${ours.join(" | ") || "none"}` +
                     (process.env.SHOW_MISSES === "rank" ? bookRank(byNotes ? notesOf(key, chord.suffix) : [symbol], wanted, ours) : ""));
    perQuality.set(quality, q);
  }
}

const pct = (a, b) => `${((100 * a) / b).toFixed(0).padStart(3)}%`;
console.log("quality    chords  first  top 3  a book shape");
const row = (name, q) =>
  `${name.padEnd(10)} ${String(q.total).padStart(6)}  ${pct(q.first, q.total)}   ${pct(q.three, q.total)}   ${pct(q.anyshape, q.total)}`;
for (const [quality, q] of perQuality) console.log(row(quality, q));
console.log(row("all", { total, first, three, anyshape }));
console.log(`left out: ${slips.length} book shapes that sound a note outside the chord (${slips.join(", ")})`);
if (process.env.SHOW_MISSES) console.log(misses.join("\n"));

// The shapes a ukulele teacher gives first for the commonest chords, from
// string 4 (the G) to string 1. They are what the rules were checked
// against; the figures above hold the book's other chords too.
if (instrument === "ukulele") {
  const listed = { C: "0 0 0 3", Am: "2 0 0 0", F: "2 0 1 0", G: "0 2 3 2", D: "2 2 2 0", Em: "0 4 3 2",
    A: "2 1 0 0", Dm: "2 2 1 0", G7: "0 2 1 2", C7: "0 0 0 1", A7: "0 1 0 0", E7: "1 2 0 2",
    Bb: "3 2 1 1", Bm: "4 2 2 2", Cmaj7: "0 0 0 2", Am7: "0 0 0 0", D7: "2 2 2 3", Fm: "1 0 1 3" };
  let firsts = 0;
  const wrong = [];
  for (const [symbol, shape] of Object.entries(listed)) {
    const ours = ourBest([symbol]);
    if (ours[0] === shape) ++firsts;
    else wrong.push(`${symbol}: listed ${shape}, ours ${ours.join(" | ") || "none"}`);
  }
  console.log(`listed ukulele shapes first: ${firsts} of ${Object.keys(listed).length}`);
  if (wrong.length) console.log(wrong.join("\n"));
}
