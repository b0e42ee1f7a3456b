// The same game played by `mopster --headless`, for the page to be held to.
'use strict';
const fs = require('fs');
const path = require('path');
const {execFileSync} = require('child_process');
const {scratchFolder} = require('./scratch');

// Runs `script` (a file) headless in a fresh folder; returns the folder, the
// trace lines and the sound log lines. The folder goes when the test ends.
function playHeadless(binary, script, speed) {
  const dir = scratchFolder('mopster-headless-');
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

module.exports = {playHeadless, scriptFolder};
