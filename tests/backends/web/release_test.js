// The release for a static web host (scripts/web.sh --release): its zip,
// unpacked under a sub-path of a site (/games/mopster/), plays there, asks
// for nothing outside that folder, and keeps itself for playing offline
// there.
'use strict';
const fs = require('fs');
const path = require('path');
const {execFileSync} = require('child_process');
const {withPage, pageFolder, waitFor, pressKey, run} = require('./browser');
const {scratchFolder} = require('./scratch');

run(async () => {
  const built = pageFolder();
  const zips = fs.readdirSync(built).filter((f) => /^mopster-web-\d+\.\d+\.\d+\.zip$/.test(f));
  if (zips.length !== 1) throw new Error(`${built} holds ${zips.length} release zips: run scripts/web.sh --release`);
  const site = scratchFolder('mopster-site-');
  const folder = path.join(site, 'games', 'mopster');
  fs.mkdirSync(folder, {recursive: true});
  execFileSync('python3', ['-c', 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])',
    path.join(built, zips[0]), folder]);
  console.log(`${zips[0]}: ${fs.readdirSync(folder).sort().join(', ')}`);

  await withPage(async ({url, open, server}) => {
    const address = `${url}games/mopster/`;
    const page = await open(`${address}?trace=1`);
    await waitFor(page, () => window.mopster.ready, 'the game to start');
    await pressKey(page, 'Enter');
    await waitFor(page, () => window.mopster.trace.some((l) => l.includes('"event":"menu"')), 'the menu');
    await pressKey(page, 'KeyP');
    await pressKey(page, 'Digit1');
    await waitFor(page, () => window.mopster.trace.some((l) => l.startsWith('{"scene":"play"')), 'play to begin');
    console.log('the release plays under /games/mopster/');

    await waitFor(page, async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return r && r.active && r.active.state === 'activated';
    }, 'the service worker to be active');
    const scope = await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).scope);
    if (scope !== address) throw new Error(`the service worker's scope is ${scope}, not ${address}`);
    const outside = server.asked.filter((n) => !n.startsWith('games/mopster/'));
    if (outside.length > 0) throw new Error(`the page asked for ${outside.join(', ')}, outside its folder`);

    await page.setOfflineMode(true);
    await page.goto(`${address}?trace=1`, {waitUntil: 'load'});
    await waitFor(page, () => window.mopster.ready, 'the game to start offline');
    console.log(`its service worker keeps it there (scope ${scope})`);
  }, {pageDir: site});
});
