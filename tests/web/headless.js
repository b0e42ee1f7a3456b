// The same game played by `mopster --headless`, for the page to be held to.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');

// Runs `script` (a file) headless in a fresh folder; returns the folder, the
// trace lines and the sound log lines.
function playHeadless(binary, script, speed) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'mopster-headless-'));
  execFileSync(binary, ['--headless', '--script', script, '--trace', 'trace.txt',
    '--sound-log', 'sound.txt', '--speed', String(speed)], {cwd: dir, stdio: 'inherit'});
  const lines = (f) => fs.readFileSync(path.join(dir, f), 'utf8').split('\n').filter((l) => l !== '');
  return {dir, trace: lines('trace.txt'), soundLog: lines('sound.txt')};
}

// Scripts written for a test, in a folder served beside the page.
function scriptFolder(scripts) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'mopster-scripts-'));
  for (const [name, text] of Object.entries(scripts)) fs.writeFileSync(path.join(dir, name), text);
  return dir;
}

module.exports = {playHeadless, scriptFolder};
