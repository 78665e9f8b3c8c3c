// SPDX-License-Identifier: GPL-3.0-or-later
// Reads chord symbols with the independent parser chord-symbol, one a line
// from the file named first, and writes for each to the file named second a
// line "MASK BASS": the pitch classes it sounds (bit 0 = C) and the pitch
// class of its bass, or "ERR" when the parser cannot read it.
// Development only: run by the test that compares our reader with it.
'use strict';
const fs = require('fs');
const path = require('path');

const modules = process.env.SORVANTO_CHECKERS_MODULES;
const { chordParserFactory } = require(
  path.join(modules, 'chord-symbol', 'lib', 'chord-symbol.js'));

const natural = { C: 0, D: 2, E: 4, F: 5, G: 7, A: 9, B: 11 };
function pitchClass(name) {
  const m = /^([A-G])(.*)$/.exec(name);
  if (!m) return -1;
  let pc = natural[m[1]];
  for (const c of m[2]) pc += c === '#' ? 1 : c === 'x' ? 2 : c === 'b' ? -1 : 0;
  return ((pc % 12) + 12) % 12;
}

const parse = chordParserFactory();
const out = [];
for (const line of fs.readFileSync(process.argv[2], 'utf8').split('\n')) {
  if (line === '') continue;
  const chord = parse(line);
  if (chord.error || !chord.normalized) {
    out.push('ERR');
    continue;
  }
  let mask = 0;
  for (const n of chord.normalized.notes) mask |= 1 << pitchClass(n);
  const bass = chord.normalized.bassNote
    ? pitchClass(chord.normalized.bassNote) : pitchClass(chord.normalized.rootNote);
  mask |= 1 << bass;
  out.push(mask + ' ' + bass);
}
fs.writeFileSync(process.argv[3], out.join('\n') + '\n');
