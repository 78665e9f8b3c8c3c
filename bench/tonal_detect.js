// SPDX-License-Identifier: GPL-3.0-or-later
// tonal's Chord.detect over note lines, as a whole process beside
// `sorvanto-cli name`: one line of space-separated notes in (the bass first),
// the names tonal detects out, space-separated, one line each.
// Usage: node tonal_detect.js NODE_MODULES_DIR LINES_FILE
'use strict';
const path = require('path');
const fs = require('fs');

const [modules, file] = process.argv.slice(2);
const { Chord } = require(path.join(modules, 'tonal'));
const lines = fs.readFileSync(file, 'utf8').split('\n');
if (lines[lines.length - 1] === '') lines.pop();
const out = [];
for (const line of lines) out.push(Chord.detect(line.split(' ').filter(Boolean)).join(' '));
process.stdout.write(out.join('\n') + '\n');
