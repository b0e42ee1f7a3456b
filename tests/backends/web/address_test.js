// The page's ?script= option plays only a script lying beside the page, and
// refuses everything else with one short line on the console: a name that is
// not a plain file name (another site's address) is not fetched at all; a
// same-site name the server redirects elsewhere is not followed, whatever
// the other site allows; a script with a NUL or bytes that are not UTF-8 is
// refused with the native build's own message, as the native build refuses
// it, and so is one larger than any script. The name in every message is
// quoted short, control bytes escaped. Nothing is played after a refusal.
'use strict';
const path = require('path');
const {spawnSync} = require('child_process');
const {withPage, serve, pageFolder, waitFor, run} = require('./browser');
const {scriptFolder} = require('./headless');
const {scratchFolder} = require('./scratch');

const binary = path.resolve(process.argv[2]);

const scripts = scriptFolder({
  'nul.txt': 'key Enter\n\0quit\n',
  'bytes.txt': Buffer.from('wait 10\nfly\xff\xfe\n', 'latin1'),
  'large.txt': Buffer.alloc((16 << 20) + 1, '\n'),
});
// Another site's script, offered to any page that asks.
const elsewhere = scriptFolder({'away.txt': 'key Enter\nwait 100\nquit\n'});

// What `mopster --headless --script FILE` says of FILE, after its name.
function nativeRefusal(file) {
  // Run beside the script, so that the name it quotes is short and whole.
  const name = path.basename(file);
  const result = spawnSync(binary, ['--headless', '--score-dir', scratchFolder('mopster-headless-'), '--script', name],
                           {cwd: path.dirname(file)});
  const said = result.stderr.toString('latin1').trim();
  const prefix = `mopster: '${name}': `;
  if (result.status !== 2 || !said.startsWith(prefix)) {
    throw new Error(`the native build takes ${file}: exit ${result.status}, ${JSON.stringify(said)}`);
  }
  return said.slice(prefix.length);
}

// A message stays one short line of printable ASCII whatever it quotes.
function checkShort(line) {
  if (line.length > 200 || /[^\x20-\x7e]/.test(line)) throw new Error(`not a short plain line: ${JSON.stringify(line.slice(0, 300))}`);
}

run(async () => {
  const other = await serve([elsewhere], {headers: {'Access-Control-Allow-Origin': '*'}});
  const otherSite = `http://127.0.0.1:${other.address().port}`;
  const longName = '\x1b[2J' + 'a'.repeat(100000) + '\x07';
  const cases = [
    // The browser reports the redirect it refused to follow; the other site
    // is not asked (checked at the end).
    {what: 'a same-site name redirected to another site', name: 'away.txt', causes: [`${otherSite}/away.txt`],
      says: "mopster: cannot read the script 'away.txt': the site sends it to another address, " +
          'and the page plays only a file beside it'},
    {what: "another site's address", name: `${otherSite}/away.txt`,
      says: (l) => l.startsWith("mopster: the page plays only a script beside it, named with letters, digits, " +
          `'.', '_' and '-', not 'http://127.0.0.1:`)},
    {what: 'a long name with terminal escapes', name: longName,
      says: (l) => l.startsWith('mopster: the page plays only a script beside it') &&
          l.includes("not '\\x1b[2Jaaaa") && l.endsWith("'...")},
    {what: 'a long plain name the site does not have', name: `${'b'.repeat(5000)}.txt`, causes: ['bbbbbbbbbb.txt', 'status of 404'],
      says: (l) => /^mopster: cannot read the script 'b{30,}'\.\.\.: the site answers 404$/.test(l)},
    // The page stops reading it there, and the browser reports that.
    {what: 'a script larger than any script', name: 'large.txt', causes: ['large.txt'],
      says: "mopster: cannot read the script 'large.txt': it is larger than 16 MB, more than any script needs"},
    {what: 'a script with a NUL', name: 'nul.txt',
      says: `mopster: 'nul.txt': ${nativeRefusal(path.join(scripts, 'nul.txt'))}`},
    {what: 'the page\'s own program', name: 'mopster.wasm',
      says: `mopster: 'mopster.wasm': ${nativeRefusal(path.join(pageFolder(), 'mopster.wasm'))}`},
    {what: 'bytes that are not UTF-8', name: 'bytes.txt',
      says: `mopster: 'bytes.txt': ${nativeRefusal(path.join(scripts, 'bytes.txt'))}`},
  ];

  try {
    await withPage(async ({url, open, problems, server}) => {
      for (const c of cases) {
        const page = await open(`${url}?script=${encodeURIComponent(c.name)}`);
        await waitFor(page, () => window.mopster.exitCode !== null, `the page to end (${c.what})`);
        const result = await page.evaluate(() => ({
          code: window.mopster.exitCode, trace: window.mopster.trace, soundLog: window.mopster.soundLog,
        }));
        const said = page.said.filter((l) => l.startsWith('mopster:'));
        const fits = typeof c.says === 'function' ? c.says : (l) => l === c.says;
        if (result.code !== 2 || said.length !== 1 || !fits(said[0])) {
          throw new Error(`${c.what}: exit ${result.code}, the page said ${JSON.stringify(said.map((l) => l.slice(0, 300)))}` +
              (typeof c.says === 'string' ? `, not ${JSON.stringify(c.says)}` : ''));
        }
        checkShort(said[0]);
        if (result.trace.length > 0 || result.soundLog.length > 0) {
          throw new Error(`${c.what}: the page played ${result.trace.length} trace lines after refusing it`);
        }
        console.log(`${c.what}: ${said[0]}`);
        await page.close();
        const caused = (p) => (c.causes || []).some((text) => p.includes(text));
        problems.splice(0, problems.length, ...problems.filter((p) => !caused(p)));
      }
      const fetched = server.asked.filter((n) => n !== 'index.html' && !n.startsWith('mopster.'));
      if (fetched.some((n) => n.startsWith('http') || n.includes('\x1b'))) {
        throw new Error(`the page asked its site for a refused name: ${JSON.stringify(fetched.map((n) => n.slice(0, 60)))}`);
      }
    }, {extraDir: scripts, redirects: {'away.txt': `${otherSite}/away.txt`}});
    if (other.asked.length > 0) throw new Error(`the page fetched ${other.asked.join(', ')} from another site`);
  } finally {
    other.close();
  }
});
