// SPDX-License-Identifier: GPL-3.0-or-later
// How often the first reading of `sorvanto-cli readings --frets` names the
// root a hand-made chord book names, over every guitar fingering of the npm
// package @tombatossals/chords-db (installed by scripts/checkers.sh).
// Usage: node chordbook_agreement.js SORVANTO_CLI CHORDS_DB_GUITAR_JSON [--list]
'use strict';
const { execFile } = require('child_process');

const [cli, dbpath, list] = process.argv.slice(2);
const db = require(dbpath);

const natural = { C: 0, D: 2, E: 4, F: 5, G: 7, A: 9, B: 11 };
function pitchClass(name) {
  const m = /^([A-G])([#b]*)/.exec(name);
  if (!m) return -1;
  let pc = natural[m[1]];
  for (const c of m[2]) pc += c === '#' ? 1 : -1;
  return ((pc % 12) + 12) % 12;
}

// What the fingering sounds, moved to C: the pitch classes above the bass.
// The same shape filed under two roots cannot agree with both.
function shapeOf(pos) {
  const open = [4, 9, 2, 7, 11, 4]; // E A D G B E
  const pcs = [];
  pos.frets.forEach((f, i) => {
    if (f >= 0) pcs.push((open[i] + (f === 0 ? 0 : f + pos.baseFret - 1)) % 12);
  });
  const bass = pcs[0];
  return { bass, key: [...new Set(pcs.map((p) => (p - bass + 12) % 12))].sort((a, b) => a - b).join(',') };
}

// The book's symbol: C major is C, A minor is Am, C /E is C/E.
function bookName(key, suffix) {
  if (suffix === 'major') return key;
  if (suffix === 'minor') return key + 'm';
  return key + suffix;
}

function readings(frets) {
  return new Promise((resolve, reject) => {
    execFile(cli, ['readings', '--frets', frets.join(',')], { encoding: 'utf8' }, (err, out) => {
      if (err) reject(err);
      else resolve(out.split('\n').filter((l) => l).map((l) => l.split('\t')[0]));
    });
  });
}

async function main() {
  const jobs = [];
  for (const key of Object.keys(db.chords))
    for (const chord of db.chords[key])
      for (const pos of chord.positions) {
        const frets = pos.frets.map((f) => (f < 0 ? 'x' : f === 0 ? '0' : String(f + pos.baseFret - 1)));
        jobs.push({ frets, key: chord.key, book: bookName(chord.key, chord.suffix),
                    shape: shapeOf(pos) });
      }
  // Six tool runs at a time.
  let next = 0;
  async function worker() {
    while (next < jobs.length) {
      const job = jobs[next++];
      job.readings = await readings(job.frets);
    }
  }
  await Promise.all(Array.from({ length: 6 }, worker));

  let sameRoot = 0, sameName = 0, listed = 0;
  const differences = [];
  for (const job of jobs) {
    const first = job.readings[0] || '';
    const rootOk = pitchClass(first) === pitchClass(job.key);
    if (rootOk) ++sameRoot;
    if (first === job.book) ++sameName;
    if (job.readings.includes(job.book)) ++listed;
    if (!rootOk)
      differences.push(`${job.frets.join(' ')}\tbook ${job.book}\tfirst ${first}\tall ${job.readings.join(' ')}`);
  }
  const total = jobs.length;
  // The most any reader naming one root per shape could agree with the book.
  const byShape = new Map();
  for (const job of jobs) {
    const interval = (pitchClass(job.key) - job.shape.bass + 12) % 12;
    const counts = byShape.get(job.shape.key) || new Map();
    counts.set(interval, (counts.get(interval) || 0) + 1);
    byShape.set(job.shape.key, counts);
  }
  let ceiling = 0;
  for (const counts of byShape.values()) ceiling += Math.max(...counts.values());
  const pct = (n) => (100 * n / total).toFixed(1) + '%';
  console.log(`fingerings ${total}`);
  console.log(`first reading names the book's root: ${sameRoot} (${pct(sameRoot)}); a different root: ` +
              `${total - sameRoot} (${pct(total - sameRoot)}, one in ${(total / Math.max(1, total - sameRoot)).toFixed(1)})`);
  console.log(`first reading is the book's symbol as written: ${sameName} (${pct(sameName)}); ` +
              `the book's symbol among the readings: ${listed} (${pct(listed)})`);
  console.log(`the book files the same notes over the same bass under different roots: at most ` +
              `${ceiling} (${pct(ceiling)}) can agree; ours agrees on ${sameRoot}, ` +
              `${(100 * sameRoot / ceiling).toFixed(1)}% of what can`);
  if (list) for (const d of differences) console.log(d);
}

main().catch((e) => {
  console.error(e.message);
  process.exit(1);
});
