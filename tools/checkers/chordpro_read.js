#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a ChordPro song with the chordsheetjs library (installed by
// scripts/checkers.sh into .checkers/node_modules) and prints what it found:
//   used NAME                              a chord of a lyric line, in order of first use
//   define NAME BASE F6 F5 F4 F3 F2 F1 [fingers G6 G5 G4 G3 G2 G1]
//                                          a chord definition as the library reads it (x is -1),
//                                          with its fingers when it has them (x and 0 are 0)
//   unread-define TEXT                     a {define} the library did not take
// Exits with status 2 and a message when the library rejects the song.
'use strict';
const path = require('path');
const fs = require('fs');

const [modules, songfile] = process.argv.slice(2);
if (!modules || !songfile) {
  console.error('usage: chordpro_read.js NODE_MODULES SONG');
  process.exit(64);
}
const cs = require(path.resolve(modules, 'chordsheetjs'));

let song;
try {
  song = new cs.ChordProParser().parse(fs.readFileSync(songfile, 'utf8'));
} catch (e) {
  console.error('chordsheetjs rejects the song: ' + String(e.message).split('\n')[0]);
  process.exit(2);
}

const used = [];
const out = [];
for (const line of song.lines) {
  for (const item of line.items) {
    if (item instanceof cs.ChordLyricsPair) {
      if (item.chords && !used.includes(item.chords)) used.push(item.chords);
    } else if (item instanceof cs.Tag && (item.name === 'define' || item.name === 'chord')) {
      const d = item.chordDefinition;
      if (!d) {
        // A bare {chord: NAME} only shows a chord defined elsewhere.
        if (item.name === 'chord' && !/\bfrets\b/.test(item.value)) continue;
        out.push('unread-define ' + item.value);
        continue;
      }
      const frets = d.frets.map((f) => (typeof f === 'number' ? f : -1));
      const fingers = (d.fingers || []).map((f) => (typeof f === 'number' ? f : 0));
      const words = ['define', d.name, d.baseFret, ...frets];
      if (fingers.length > 0) words.push('fingers', ...fingers);
      out.push(words.join(' '));
    }
  }
}
for (const name of used) console.log('used ' + name);
for (const line of out) console.log(line);
