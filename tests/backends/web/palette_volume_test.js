// The page's look and sound, changed while it runs through the page's calls
// (Module._mopster_set_palette, Module._mopster_set_volume): the canvas is
// drawn again at once in the palette chosen, and the samples Web Audio plays
// follow the volume.
'use strict';
const {withPage, waitFor, sourcePixels, pressKey, run} = require('./browser');

// How the canvas's picture stands: its lit pixels, and those with any blue.
async function look(page) {
  const {rgba} = await sourcePixels(page);
  const d = Buffer.from(rgba, 'base64');
  let lit = 0;
  let blue = 0;
  for (let i = 0; i < d.length; i += 4) {
    if (d[i] || d[i + 1] || d[i + 2]) lit++;
    if (d[i + 2]) blue++;
  }
  return {lit, blue};
}

const setPalette = (page, n) => page.evaluate((v) => Module._mopster_set_palette(window.mopster.backend, v), n);

run(async () => {
  await withPage(async ({url, open}) => {
    const page = await open(`${url}?tap=1`);
    await waitFor(page, () => window.mopster.ready, 'the game to start');
    await waitFor(page, () => window.mopster.source.width === 640, 'the instructions page');
    const standard = await look(page);
    if (standard.lit === 0 || standard.blue !== standard.lit) {
      throw new Error(`the instructions are not grey: ${JSON.stringify(standard)}`);
    }
    // Amber (the fourth palette) has no blue at all, and it shows at once,
    // with the game waiting for a key and drawing nothing new.
    await setPalette(page, 3);
    const amber = await look(page);
    console.log(`instructions: ${standard.lit} lit pixels; in amber ${amber.lit}, ${amber.blue} with blue`);
    if (amber.lit !== standard.lit || amber.blue !== 0) {
      throw new Error(`the amber palette shows ${JSON.stringify(amber)} of ${JSON.stringify(standard)}`);
    }
    await setPalette(page, 99);  // no such palette: nothing changes
    if ((await look(page)).blue !== 0) throw new Error('a palette number out of range changed the look');
    await setPalette(page, 0);
    const back = await look(page);
    if (back.blue !== standard.blue) throw new Error(`back to standard: ${JSON.stringify(back)}`);

    // Volume 50, set before the sound starts: the first note's peak is half
    // the voice's full level of 0.2.
    await page.evaluate(() => Module._mopster_set_volume(window.mopster.backend, 50));
    await pressKey(page, 'Space');
    await waitFor(page, () => window.mopster.audio && window.mopster.audio.state === 'running',
        'the audio to start after the key press');
    await waitFor(page, () => window.mopster.tap.some((s) => Math.abs(s) > 0.01), 'sound in the samples');
    await waitFor(page, () => {
      const t = window.mopster.tap;
      const start = t.findIndex((s) => Math.abs(s) > 0.01);
      return t.length > start + 0.12 * window.mopster.audio.sampleRate;
    }, 'a tenth of a second of the first note');
    const peak = await page.evaluate(() => {
      const t = window.mopster.tap;
      const start = t.findIndex((s) => Math.abs(s) > 0.01);
      return Math.max(...t.slice(start, start + Math.round(0.1 * window.mopster.audio.sampleRate)).map(Math.abs));
    });
    console.log(`first note's peak at volume 50: ${peak.toFixed(4)}`);
    if (Math.abs(peak - 0.1) > 0.002) throw new Error(`at volume 50 the first note peaks at ${peak}, not 0.1`);
  });
});
