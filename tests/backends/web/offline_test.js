// The page as an installed game: its manifest parses with no errors and
// names icons of the sizes it says, its service worker is registered on the
// first visit, and with the network off a reload still starts the game with
// the high-score table it had saved. A new build served at the same address
// replaces the kept one whole at the next visits, and the table stays.
'use strict';
const fs = require('fs');
const path = require('path');
const {withPage, pageFolder, waitFor, pressKey, run} = require('./browser');
const {playHeadless} = require('./headless');
const {scratchFolder} = require('./scratch');

const [binary] = process.argv.slice(2);

// The width and height a PNG's header gives.
function pngSize(bytes) {
  const b = Buffer.from(bytes);
  if (b.length < 24 || b.toString('latin1', 1, 4) !== 'PNG') return null;
  return `${b.readUInt32BE(16)}x${b.readUInt32BE(20)}`;
}

// The build a page's worker keeps, as its caches name it, and each kept
// file's bytes as base64.
const kept = (page) => page.evaluate(async () => {
  const names = (await caches.keys()).filter((n) => n.startsWith('mopster '));
  const files = {};
  for (const name of names) {
    const cache = await caches.open(name);
    for (const request of await cache.keys()) {
      const bytes = new Uint8Array(await (await cache.match(request)).arrayBuffer());
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      files[`${name.split(' ').pop()} ${new URL(request.url).pathname.slice(1)}`] = btoa(text);
    }
  }
  return {builds: names.map((n) => n.split(' ').pop()), files};
});

const workerReady = (page) => waitFor(page, async () => {
  const r = await navigator.serviceWorker.getRegistration();
  return r && r.active && r.active.state === 'activated' && navigator.serviceWorker.controller !== null;
}, 'the service worker to control the page');

// The game started, and its table is the one saved: Space leaves the
// instructions, and the scores load unrepaired.
async function startsWithTable(page, table, when) {
  await waitFor(page, () => window.mopster.ready, `the game to start ${when}`);
  const saved = Buffer.from(await page.evaluate(() => Array.from(FS.readFile('/scores/HS.DAT'))));
  if (Buffer.compare(saved, table) !== 0) throw new Error(`${when}, HS.DAT is not the table saved`);
  await pressKey(page, 'Space');
  await waitFor(page, () => window.mopster.trace.some((l) => l.includes('"event":"scoresLoaded"')),
      `the scores to load ${when}`);
  const loaded = await page.evaluate(() => window.mopster.trace.find((l) => l.includes('scoresLoaded')));
  if (!loaded.includes('"repaired":false')) throw new Error(`${when}: ${loaded}`);
}

run(async () => {
  const built = pageFolder();
  const table = fs.readFileSync(path.join(
      playHeadless(binary, path.join(__dirname, 'scripts', 'whole_game.txt'), 400).dir, 'HS.DAT'));
  // The site: a copy of the page, which the test takes away and rebuilds.
  const site = scratchFolder('mopster-site-');
  const files = fs.readdirSync(built).filter((f) => fs.statSync(path.join(built, f)).isFile() && !f.endsWith('.zip'));
  for (const f of files) fs.copyFileSync(path.join(built, f), path.join(site, f));

  await withPage(async ({url, open, server}) => {
    const page = await open(`${url}?trace=1`);
    const client = await page.createCDPSession();
    const manifest = await client.send('Page.getAppManifest');
    if (manifest.errors.length > 0) {
      throw new Error(`the manifest: ${manifest.errors.map((e) => `${e.line}:${e.column} ${e.message}`).join('; ')}`);
    }
    if (manifest.url !== `${url}manifest.webmanifest`) throw new Error(`the page names the manifest ${manifest.url}`);
    const fields = JSON.parse(manifest.data);
    const want = {name: 'mopster', short_name: 'mopster', display: 'fullscreen', orientation: 'landscape',
      theme_color: '#000000', background_color: '#000000', start_url: './', scope: './'};
    for (const [key, value] of Object.entries(want)) {
      if (fields[key] !== value) throw new Error(`the manifest's ${key} is ${JSON.stringify(fields[key])}, not ${value}`);
    }
    if (JSON.stringify(fields.display_override) !== '["fullscreen","standalone"]') {
      throw new Error(`display_override: ${JSON.stringify(fields.display_override)}`);
    }
    const purposes = new Set();
    for (const icon of fields.icons) {
      const size = pngSize(fs.readFileSync(path.join(site, icon.src)));
      if (size !== icon.sizes) throw new Error(`${icon.src} is ${size}, the manifest says ${icon.sizes}`);
      purposes.add(`${icon.purpose} ${icon.sizes}`);
    }
    for (const p of ['any 192x192', 'any 512x512', 'maskable 512x512']) {
      if (!purposes.has(p)) throw new Error(`the manifest has no ${p} icon`);
    }
    console.log(`the manifest parses with no errors: ${fields.icons.length} icons`);

    await workerReady(page);
    const first = await kept(page);
    if (first.builds.length !== 1) throw new Error(`the worker keeps the builds ${first.builds}`);
    for (const f of files) {
      const copy = first.files[`${first.builds[0]} ${f}`];
      if (f !== 'sw.js' && copy !== fs.readFileSync(path.join(site, f)).toString('base64')) {
        throw new Error(`the worker keeps no copy of ${f} as served`);
      }
    }
    console.log(`the service worker is registered and keeps build ${first.builds[0]}`);

    // A table saved in the page goes to the site's database.
    const savedBefore = await page.evaluate((bytes) => {
      // A new file, not the one start-up wrote: the page notices a table by
      // its file's node, size and time, and the time counts whole seconds.
      if (FS.analyzePath('/scores/HS.DAT').exists) FS.unlink('/scores/HS.DAT');
      FS.writeFile('/scores/HS.DAT', new Uint8Array(bytes));
      return window.mopster.savedCount;
    }, [...table]);
    await waitFor(page, (n) => window.mopster.savedCount > n && !window.mopster.saving,
        'the table to be kept in the browser', 20000, savedBefore);

    // No network: the site is gone and the browser is offline.
    for (const f of files) fs.renameSync(path.join(site, f), path.join(site, `${f}.away`));
    await page.setOfflineMode(true);
    const askedBefore = server.asked.length;
    await page.goto(`${url}?trace=1`, {waitUntil: 'load'});
    await startsWithTable(page, table, 'offline');
    const asked = server.asked.slice(askedBefore).filter((n) => n !== 'sw.js');
    if (asked.length > 0) throw new Error(`offline, the page still asked the site for ${asked.join(', ')}`);
    console.log('offline, a reload starts the game with the saved table');

    // A new build at the same address: another page and another worker.
    await page.setOfflineMode(false);
    for (const f of files) fs.renameSync(path.join(site, `${f}.away`), path.join(site, f));
    const index = path.join(site, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>', '<meta name="build" content="two">\n<title>'));
    const worker = path.join(site, 'sw.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const build = '[^']*'/, "const build = 'two'"));
    await page.goto(`${url}?trace=1`, {waitUntil: 'load'});
    await waitFor(page, async () => {
      const names = (await caches.keys()).filter((n) => n.startsWith('mopster '));
      return names.length === 1 && names[0].endsWith(' two');
    }, 'the new build to replace the kept one');
    const second = await kept(page);
    for (const f of files) {
      const copy = second.files[`two ${f}`];
      if (f !== 'sw.js' && copy !== fs.readFileSync(path.join(site, f)).toString('base64')) {
        throw new Error(`the new build's cache holds another ${f} than the site's`);
      }
    }
    await page.setOfflineMode(true);
    await page.goto(`${url}?trace=1`, {waitUntil: 'load'});
    if (!(await page.$('meta[name="build"][content="two"]'))) throw new Error('the next visit still shows the old page');
    await startsWithTable(page, table, 'after the new build');
    console.log('a new build replaces the kept one whole, and the table stays');
  }, {pageDir: site});
});
