#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
// Development only: writes the guitar shapes of the two hand-made chord books
// that scripts/checkers.sh installs into .checkers/ (the npm packages
// @tombatossals/chords-db and jtab) as plain lines for the weight fit and its
// measure, one shape a line:
//
//   BOOK<TAB>SYMBOL<TAB>RANK<TAB>FRETS<TAB>FINGERS
//
// BOOK is chords-db or jtab, SYMBOL the chord as our symbol reader writes it,
// RANK the shape's place among the book's shapes for the chord (0 is its
// first), FRETS six tokens from string 6 to string 1 counted from the nut (x
// not played) and FINGERS six tokens (0 for no finger, T for the thumb).
// Nothing of the books is shipped or kept: the output goes to a pipe or a
// scratch file.
//
//   node tools/weights/books.mjs [CHECKERS_DIR]
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import vm from "node:vm";

const source = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const checkers = process.argv[2] ?? join(source, ".checkers");
const modules = join(checkers, "node_modules");
const lines = [];
const put = (book, symbol, rank, frets, fingers) =>
  lines.push([book, symbol, rank, frets.join(" "), fingers.join(" ")].join("\t"));

// chords-db: keys C, Csharp...; suffixes major, minor, m7b5, /E, m/B...; frets
// counted from baseFret.
{
  const db = JSON.parse(readFileSync(join(modules, "@tombatossals/chords-db/lib/guitar.json"), "utf8"));
  const keyName = { Csharp: "C#", Fsharp: "F#" };
  // Its "alt" shapes sound a major triad with a flat fifth; its one "7sg" is
  // a seventh over its fifth.
  const suffixName = { major: "", minor: "m", alt: "(b5)", "7sg": "7/G" };
  for (const [key, chords] of Object.entries(db.chords)) {
    for (const chord of chords) {
      const root = keyName[key] ?? key;
      const symbol = root + (suffixName[chord.suffix] ?? chord.suffix);
      chord.positions.forEach((p, rank) => {
        const frets = p.frets.map((f) => (f < 0 ? "x" : f === 0 ? "0" : String(f + p.baseFret - 1)));
        const fingers = (p.fingers ?? [0, 0, 0, 0, 0, 0]).map(String);
        put("chords-db", symbol, rank, frets, fingers);
      });
    }
  }
}

// jtab: the chord table is an object literal in its script (which needs a
// browser to load whole); each chord lists its positions as
// [base fret, [fret, finger] for strings 6 to 1], frets counted from the nut.
{
  const text = readFileSync(join(modules, "jtab/javascripts/jtab.js"), "utf8");
  const start = text.indexOf("{", text.indexOf("Chords : {"));
  let depth = 0, end = start;
  for (; end < text.length; ++end) {
    if (text[end] === "{") ++depth;
    else if (text[end] === "}" && --depth === 0) break;
  }
  const chords = vm.runInNewContext("(" + text.slice(start, end + 1) + ")");
  for (const [symbol, positions] of Object.entries(chords)) {
    positions.forEach((p, rank) => {
      if (!p || p.length < 7) return; // an empty second position
      const strings = p.slice(1);
      const frets = strings.map(([f]) => (f < 0 ? "x" : String(f)));
      const fingers = strings.map(([f, finger]) => (f > 0 && finger !== undefined && finger >= 0 ? String(finger) : "0"));
      put("jtab", symbol, rank, frets, fingers);
    });
  }
}
process.stdout.write(lines.join("\n") + "\n");
