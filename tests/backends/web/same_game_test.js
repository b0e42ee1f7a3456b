// The page is the same game: a whole scripted game played in the page gives
// the trace `mopster --headless` gives with the same script (apart from the
// page's "wall" and the last digits of "t"), the canvas holds the headless
// shot's picture pixel for pixel at every `shot`, and the high score it
// saves has the bytes of HS.DAT on disk and is still there after a reload.
'use strict';
const path = require('path');
const fs = require('fs');
const {withPage, waitFor, pressKey, run} = require('./browser');
const {playHeadless, compareTraces} = require('./headless');
const {readPng, firstDifference} = require('./png');

const [binary] = process.argv.slice(2);
const scripts = path.join(__dirname, 'scripts');
const script = 'whole_game.txt';
const speed = 400;

run(async () => {
  const headless = playHeadless(binary, path.join(scripts, script), speed);
  const shots = fs.readdirSync(headless.dir).filter((f) => f.endsWith('.png')).sort();
  if (shots.length === 0) throw new Error('the headless run took no shots');
  const savedOnDisk = fs.readFileSync(path.join(headless.dir, 'HS.DAT'));

  await withPage(async ({url, open}) => {
    const page = await open(`${url}?script=${script}&speed=${speed}`);
    await waitFor(page, () => window.mopster.exitCode !== null, 'the scripted game to end', 120000);
    const result = await page.evaluate(() => ({
      code: window.mopster.exitCode,
      trace: window.mopster.trace,
      soundLog: window.mopster.soundLog,
    }));
    if (result.code !== 0) throw new Error(`the page's game ended with code ${result.code}`);
    compareTraces(result.trace, headless.trace);
    console.log(`trace: ${result.trace.length} lines, the same as headless`);
    if (JSON.stringify(result.soundLog) !== JSON.stringify(headless.soundLog)) {
      throw new Error('the page queued other sounds than the headless run');
    }

    for (const shot of shots) {
      const picture = await page.evaluate((name) => window.mopster.shotBase64(name), shot);
      if (!picture) throw new Error(`the page kept no picture for ${shot}`);
      const difference = firstDifference(readPng(path.join(headless.dir, shot)), picture);
      if (difference) throw new Error(`${shot}: ${difference}`);
      console.log(`${shot}: the canvas equals the headless shot`);
    }

    // The high score: the same bytes as on disk, kept in the browser.
    const saved = async () => page.evaluate(() => Array.from(FS.readFile('/scores/HS.DAT')));
    if (Buffer.compare(Buffer.from(await saved()), savedOnDisk) !== 0) {
      throw new Error('HS.DAT in the page differs from HS.DAT on disk');
    }
    await waitFor(page, () => window.mopster.savedCount > 0 && !window.mopster.saving,
        'the table to be kept in the browser');

    await page.goto(`${url}?trace=1`, {waitUntil: 'load'});
    await waitFor(page, () => window.mopster.ready, 'the page to start again');
    if (Buffer.compare(Buffer.from(await saved()), savedOnDisk) !== 0) {
      throw new Error('after a reload HS.DAT is not the table the game saved');
    }
    await pressKey(page, 'Space');
    await waitFor(page, () => window.mopster.trace.some((l) => l.includes('"event":"scoresLoaded"')),
        'the scores to be loaded');
    const loaded = await page.evaluate(() => window.mopster.trace.find((l) => l.includes('scoresLoaded')));
    if (!loaded.includes('"repaired":false')) throw new Error(`after a reload: ${loaded}`);
    console.log('the saved table is still there after a reload');
  }, {extraDir: scripts});
});
