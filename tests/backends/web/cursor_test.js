// The name entry's cursor in the page, as the window draws it: grabs of the
// picture half a second apart differ, and only in the cursor's cell, where
// an underline blinks in its bottom two pixel rows; with it off, the picture
// is the headless shot of that moment.
'use strict';
const fs = require('fs');
const path = require('path');
const {withPage, waitFor, sourcePixels, run} = require('./browser');
const {playHeadless, scriptFolder} = require('./headless');
const {readPng, firstDifference} = require('./png');

const [binary] = process.argv.slice(2);
const speed = 400;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The whole game's script up to the new high score's name, two letters typed.
const wholeGame = fs.readFileSync(path.join(__dirname, 'scripts', 'whole_game.txt'), 'utf8');
const upToName = wholeGame.slice(0, wholeGame.indexOf('type WEB')) + 'type WE\n';

// The pixels where two grabs differ, as {x, y}.
function differences(a, b) {
  const pa = Buffer.from(a.rgba, 'base64');
  const pb = Buffer.from(b.rgba, 'base64');
  const out = [];
  for (let i = 0; i < pa.length; i += 4) {
    if (pa[i] !== pb[i] || pa[i + 1] !== pb[i + 1] || pa[i + 2] !== pb[i + 2]) {
      out.push({x: (i / 4) % a.width, y: Math.floor(i / 4 / a.width)});
    }
  }
  return out;
}

run(async () => {
  const reference = playHeadless(binary, path.join(scriptFolder({
    'entry.txt': `${upToName}wait 1000\nshot entry.png\nquit\n`}), 'entry.txt'), speed);
  const dir = scriptFolder({'name.txt': `${upToName}wait 100000\nquit\n`});

  await withPage(async ({url, open}) => {
    const page = await open(`${url}?script=name.txt&speed=${speed}`);
    await waitFor(page, () => window.mopster.trace.some((l) => l.includes('"key":"E"')),
        'the name entry with two letters typed', 120000);
    await sleep(300);
    // Grabs a tenth of a second apart over more than a whole blink.
    const grabs = [];
    for (let i = 0; i < 8; i++) {
      grabs.push(await sourcePixels(page));
      await sleep(100);
    }
    const first = grabs[0];
    const halfASecond = grabs[5];
    const changed = grabs.map((g) => differences(first, g));
    const cells = new Set();
    for (const d of changed.flat()) cells.add(`${Math.floor(d.x / 8)},${Math.floor(d.y / 8)}`);
    console.log(`pixels differing from the first grab: ${changed.map((d) => d.length).join(' ')}; cells ${[...cells].join(' ')}`);
    if (!changed.some((d) => d.length > 0)) throw new Error('the picture never changed: no blinking cursor');
    if (cells.size !== 1) throw new Error(`the picture changed in ${cells.size} cells, not only the cursor's`);
    for (const d of changed.flat()) {
      if (d.y % 8 < 6) throw new Error(`a pixel changed at ${d.x},${d.y}, above the cursor's bottom two rows`);
    }
    if (!changed.some((d) => d.length === 16)) throw new Error('the cursor is not a whole 8x2 underline');
    const [column, row] = [...cells][0].split(',').map(Number);
    console.log(`the cursor blinks in row ${row + 1}, column ${column + 1}; ` +
        `grabs half a second apart differ in ${differences(grabs[0], halfASecond).length} pixels`);

    // The grab with the cursor off is the game's own picture.
    const off = grabs.find((g) => {
      const p = Buffer.from(g.rgba, 'base64');
      const i = ((row * 8 + 7) * g.width + column * 8) * 4;
      return p[i] === 0 && p[i + 1] === 0 && p[i + 2] === 0;
    });
    if (!off) throw new Error('no grab with the cursor off');
    const difference = firstDifference(readPng(path.join(reference.dir, 'entry.png')), off);
    if (difference) throw new Error(`the name entry with the cursor off: ${difference}`);
    console.log('with the cursor off the picture is the headless shot');
  }, {extraDir: dir});
});
