// A browser test leaves nothing in the temporary folder, however it ends:
// passing, failing, when Chromium cannot start, or stopped by a signal. Each
// way is played by this file itself in a child process with a folder of its
// own as TMPDIR, which must be empty once the child, and all it started,
// has ended.
'use strict';
const fs = require('fs');
const path = require('path');
const {execFileSync, spawn} = require('child_process');
const {withPage, waitFor, run} = require('./browser');
const {playHeadless, scriptFolder} = require('./headless');
const {scratchFolder, processesGone} = require('./scratch');

const [binary, flag, way] = process.argv.slice(2);

// What the child does: everything that makes folders, then ends its way.
async function child() {
  playHeadless(binary, path.join(scriptFolder({'quit.txt': 'quit\n'}), 'quit.txt'), 100);
  await withPage(async ({url, open}) => {
    const page = await open(`${url}?trace=1`);
    await waitFor(page, () => window.mopster.ready, 'the game to start');
    if (way === 'fail') throw new Error('failing on purpose');
    if (way === 'stopped') {
      console.log('playing');
      await new Promise(() => setInterval(() => {}, 1000));
    }
  });
}

// A Chromium that cannot start at all, or one that dies as it starts (its
// socket path too long) with its helpers still running for a moment.
function brokenBrowserPath(how) {
  const bin = scratchFolder('mopster-cleanup-bin-');
  let body = '#!/bin/sh\necho "no display" >&2\nexit 1\n';
  if (how === 'dying') {
    const real = execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser']).toString().trim();
    const deep = path.join(scratchFolder('mopster-cleanup-deep-'), 'x'.repeat(100));
    fs.mkdirSync(deep);
    body = `#!/bin/sh\nTMPDIR='${deep}' exec '${real}' "$@"\n`;
  }
  for (const name of ['chromium', 'chromium-browser']) {
    fs.writeFileSync(path.join(bin, name), body, {mode: 0o755});
  }
  return `${bin}:${process.env.PATH}`;
}

function playChild(c) {
  // Chromium's socket path under it must stay short.
  const tmp = scratchFolder('mopster-cleanup-');
  const env = {...process.env, TMPDIR: tmp};
  if (c.browser) env.PATH = brokenBrowserPath(c.browser);
  return new Promise((resolve, reject) => {
    const proc = spawn(process.execPath, [__filename, binary, '--as', c.way], {env, stdio: ['ignore', 'pipe', 'pipe']});
    let said = '';
    const listen = (chunk) => {
      said += chunk;
      if (c.signal && said.includes('playing')) proc.kill(c.signal);
    };
    proc.stdout.on('data', listen);
    proc.stderr.on('data', listen);
    proc.on('error', reject);
    // Whatever the child started ends too before the folder is looked at.
    proc.on('exit', async (code, signal) => {
      await processesGone(tmp);
      resolve({code, signal, said, left: fs.readdirSync(tmp)});
    });
  });
}

const ways = [
  {what: 'a test that passes', way: 'pass', code: 0},
  {what: 'a test that fails', way: 'fail', code: 1},
  {what: 'Chromium failing to start', way: 'pass', browser: 'missing', code: 1},
  {what: 'Chromium dying as it starts', way: 'pass', browser: 'dying', code: 1},
  {what: 'SIGTERM while the page plays', way: 'stopped', signal: 'SIGTERM', code: 143},
  {what: 'Ctrl+C while the page plays', way: 'stopped', signal: 'SIGINT', code: 130},
];

if (flag === '--as') {
  run(child);
} else {
  run(async () => {
    for (const c of ways) {
      const result = await playChild(c);
      if (result.code !== c.code) {
        throw new Error(`${c.what}: the test ended with ${result.code ?? result.signal}, not ${c.code}; it said:\n${result.said}`);
      }
      if (result.left.length > 0) throw new Error(`${c.what}: left ${result.left.join(', ')} in the temporary folder`);
      console.log(`${c.what}: ended with ${c.code}, nothing left`);
    }
  });
}
