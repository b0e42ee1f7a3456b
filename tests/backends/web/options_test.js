// The options screen in the page: the Options button and F2 open it over the
// game, which stands still; keys and a click change its lines, each change
// in force (the palette's colours) and in the browser's storage at once;
// sound turned off on it is the game's own, and a key bound on it moves Rix.
'use strict';
const {withPage, waitFor, pressKey, run} = require('./browser');

const key = 'mopster.settings';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const traced = (page, text, what) =>
  waitFor(page, (t) => window.mopster.trace.some((l) => l.includes(t)), what, 20000, text);
const stored = async (page) => JSON.parse(await page.evaluate((k) => localStorage.getItem(k) || '{}', key));
const lastTick = (page) => page.evaluate(() => {
  const ticks = window.mopster.trace.filter((l) => l.startsWith('{"scene":"play"'));
  return ticks.length ? JSON.parse(ticks[ticks.length - 1]) : null;
});

// The options box in the picture the canvas shows: its frame (white, as
// the palette shows white) along the top, black inside.
const optionsShown = (page) => page.evaluate(() => {
  const s = window.mopster.source;
  const d = s.getContext('2d').getImageData(0, 0, s.width, s.height).data;
  const sx = s.width / 320;
  const rgb = (x, y) => {
    const i = (y * s.width + x * sx) * 4;
    return (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
  };
  for (let x = 12; x < 308; x += 8) {
    if (rgb(x, 2) === 0 || rgb(x, 4) !== 0) return false;
  }
  return true;
});

const cyanPixels = (page) => page.evaluate(() => {
  const s = window.mopster.source;
  const d = s.getContext('2d').getImageData(0, 0, s.width, s.height).data;
  let n = 0;
  for (let i = 0; i < d.length; i += 4) n += d[i] === 0x55 && d[i + 1] === 0xff && d[i + 2] === 0xff ? 1 : 0;
  return n;
});

// A click on line `line` of the screen, through the canvas's 4:3 box.
async function clickLine(page, line) {
  const at = await page.evaluate((n) => {
    const c = document.getElementById('screen');
    const r = c.getBoundingClientRect();
    const w = c.width, h = c.height;
    const bw = Math.min(w, Math.floor((h * 4 + 1) / 3));
    const bh = Math.min(h, Math.floor((bw * 3 + 2) / 4));
    const bx = (w - bw) / 2, by = (h - bh) / 2;
    const px = bx + 100 * bw / 320, py = by + (19 + 8 * n + 4) * bh / 200;
    return {x: r.left + px * r.width / w, y: r.top + py * r.height / h};
  }, line);
  await page.mouse.click(at.x, at.y);
}

run(async () => {
  await withPage(async ({url, open}) => {
    const page = await open(`${url}?trace=1`);
    await waitFor(page, () => window.mopster.ready, 'the game to start');
    await traced(page, '"event":"startup"', 'the instructions page');
    await pressKey(page, 'Enter');
    await traced(page, '"event":"menu"', 'the menu');
    await sleep(200);
    if (await optionsShown(page)) throw new Error('the options screen shows before it is opened');
    if ((await cyanPixels(page)) === 0) throw new Error('the menu has no cyan to begin with');

    await page.click('#options');
    await waitFor(page, () => true, 'a turn');
    await sleep(200);
    if (!(await optionsShown(page))) throw new Error('the Options button did not open the options screen');
    const lines = await page.evaluate(() => window.mopster.trace.length);
    await sleep(600);
    if (await page.evaluate(() => window.mopster.trace.length) !== lines) {
      throw new Error('the title went on moving behind the options screen');
    }

    // Sound (line 1) off, volume (line 2) down to 90, by keys.
    for (const k of ['ArrowDown', 'Enter', 'ArrowDown', 'ArrowLeft']) await pressKey(page, k);
    await sleep(200);
    let s = await stored(page);
    if (s.sound !== false || s.volume !== 90) throw new Error(`after sound and volume the browser keeps ${JSON.stringify(s)}`);
    // Palette (line 5: the page has no full-screen line) by a click.
    await clickLine(page, 5);
    await sleep(200);
    s = await stored(page);
    if (s.palette !== 'alternate') throw new Error(`a click on the palette line left ${JSON.stringify(s)}`);
    // Key Left (line 6): A; then the game's own Right is refused for Up.
    for (const k of ['ArrowDown', 'Enter', 'KeyA', 'ArrowDown', 'ArrowDown', 'Enter', 'ArrowRight', 'Escape']) {
      await pressKey(page, k);
    }
    await sleep(200);
    s = await stored(page);
    if (JSON.stringify(s.keys) !== '{"A":"Left"}') throw new Error(`the keys kept are ${JSON.stringify(s.keys)}`);
    if (!(await optionsShown(page))) throw new Error('Esc while awaiting a key closed the screen');
    await pressKey(page, 'Escape');
    await sleep(200);
    if (await optionsShown(page)) throw new Error('Esc did not close the options screen');
    if (JSON.stringify(await page.evaluate(() => window.mopster.settings.keys)) !== '{"A":"Left"}') {
      throw new Error('page.settings does not hold the bound key');
    }
    // The menu in the alternate palette: none of the game's cyan shows.
    const cyanLeft = await cyanPixels(page);
    if (cyanLeft !== 0) throw new Error(`the alternate palette does not show: ${cyanLeft} cyan pixels, palette ${(await stored(page)).palette}`);

    await pressKey(page, 'F2');
    await sleep(200);
    if (!(await optionsShown(page))) throw new Error('F2 did not open the options screen');
    await pressKey(page, 'F2');
    await sleep(200);
    if (await optionsShown(page)) throw new Error('F2 did not close the options screen');

    // In play: the sound is off as the game's own, and A walks left.
    await pressKey(page, 'KeyP');
    await pressKey(page, 'Digit1');
    await waitFor(page, () => window.mopster.trace.some((l) => l.startsWith('{"scene":"play"')), 'play');
    await sleep(300);
    const before = await lastTick(page);
    if (before.soundOn !== false) throw new Error('the game did not take sound off');
    await page.keyboard.down('KeyA');
    await sleep(600);
    await page.keyboard.up('KeyA');
    const after = await lastTick(page);
    console.log(`A: heroX ${before.heroX} -> ${after.heroX}`);
    if (!(after.heroX < before.heroX)) throw new Error('A bound to Left did not walk Rix left');
  });
});
