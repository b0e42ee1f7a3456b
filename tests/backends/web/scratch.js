// Folders a browser test makes in the temporary folder, removed when the
// test ends however it ends: passing, failing, on an error thrown anywhere,
// or stopped by SIGINT, SIGTERM or SIGHUP. Only SIGKILL leaves them.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');

const made = new Set();
// What must stop before its folder goes (a browser writing its profile).
const closers = new Set();

function remove(dir) {
  try {
    fs.rmSync(dir, {recursive: true, force: true, maxRetries: 5});
  } catch (e) {
    console.error(`could not remove ${dir}: ${e.message}`);
  }
  made.delete(dir);
}

process.on('exit', () => {
  for (const dir of [...made]) remove(dir);
});

// A test stopped by a signal closes its browsers first, then exits as the
// signal would have ended it; the exit removes the folders.
for (const [signal, number] of [['SIGHUP', 1], ['SIGINT', 2], ['SIGTERM', 15]]) {
  process.on(signal, async () => {
    const closing = Promise.allSettled([...closers].map((close) => close()));
    await Promise.race([closing, new Promise((r) => setTimeout(r, 5000))]);
    process.exit(128 + number);
  });
}

// A fresh folder named `prefix` and six random characters.
function scratchFolder(prefix) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
  made.add(dir);
  return dir;
}

// `close` (async) is run before the folders go if a signal stops the test;
// returns what takes it off that list again.
function closeOnSignal(close) {
  closers.add(close);
  return () => closers.delete(close);
}

// Waits (up to 5 s) until no process's command line holds `text`.
async function processesGone(text) {
  const running = () => fs.readdirSync('/proc').some((pid) => {
    try {
      return /^\d+$/.test(pid) && fs.readFileSync(`/proc/${pid}/cmdline`, 'latin1').includes(text);
    } catch (e) {
      return false;
    }
  });
  for (const end = Date.now() + 5000; running() && Date.now() < end;) {
    await new Promise((r) => setTimeout(r, 50));
  }
}

module.exports = {scratchFolder, remove, closeOnSignal, processesGone};
