// The same game played by `mopster --headless`, for the page to be held to.
'use strict';
const fs = require('fs');
const path = require('path');
const {execFileSync} = require('child_process');
const {scratchFolder} = require('./scratch');

// Runs `script` (a file) headless in a fresh folder, with `files` (name:
// bytes) put there first; returns the folder, the trace lines and the sound
// log lines. The folder goes when the test ends.
function playHeadless(binary, script, speed, files = {}) {
  const dir = scratchFolder('mopster-headless-');
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), bytes);
  execFileSync(binary, ['--headless', '--script', script, '--trace', 'trace.txt',
    '--sound-log', 'sound.txt', '--speed', String(speed)], {cwd: dir, stdio: 'inherit'});
  const lines = (f) => fs.readFileSync(path.join(dir, f), 'utf8').split('\n').filter((l) => l !== '');
  return {dir, trace: lines('trace.txt'), soundLog: lines('sound.txt')};
}

// Scripts written for a test, in a folder served beside the page (and
// removed when the test ends).
function scriptFolder(scripts) {
  const dir = scratchFolder('mopster-scripts-');
  for (const [name, text] of Object.entries(scripts)) fs.writeFileSync(path.join(dir, name), text);
  return dir;
}

// A page's trace against the headless one: the same lines apart from the
// page's "wall" and the last digits of "t".
function compareTraces(page, headless) {
  const n = Math.min(page.length, headless.length);
  for (let i = 0; i < n; i++) {
    const a = JSON.parse(page[i]);
    const b = JSON.parse(headless[i]);
    if (!('wall' in a)) throw new Error(`trace line ${i + 1}: the page wrote no "wall"`);
    delete a.wall;
    if (Math.abs(a.t - b.t) > 0.001) throw new Error(`trace line ${i + 1}: t ${a.t} in the page, ${b.t} headless`);
    delete a.t;
    delete b.t;
    if (JSON.stringify(a) !== JSON.stringify(b)) {
      throw new Error(`trace line ${i + 1} differs:\n  page     ${JSON.stringify(a)}\n  headless ${JSON.stringify(b)}`);
    }
  }
  if (page.length !== headless.length) {
    throw new Error(`the page wrote ${page.length} trace lines, headless ${headless.length}`);
  }
}

module.exports = {playHeadless, scriptFolder, compareTraces};
