// The page's settings in the browser's storage: the menu's S and C are kept
// and still in force when the page is opened again, an extra key set in page.settings moves
// Rix, the scaling places the picture as the window does, and a broken or
// foreign record is ignored with one console warning and the defaults.
'use strict';
const {withPage, waitFor, pressKey, run} = require('./browser');
const {fakePad} = require('./fake_pad');

const key = 'mopster.settings';
const defaults = {
  version: 1, control: 'auto', sound: true, scaling: 'sharp', pauseOnFocusLoss: true, volume: 100,
  palette: 'standard', screenshot: 'aspect', touch: 'stick', keys: {},
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const traced = (page, text, what) =>
  waitFor(page, (t) => window.mopster.trace.some((l) => l.includes(t)), what, 20000, text);
const lastTick = (page) => page.evaluate(() => {
  const ticks = window.mopster.trace.filter((l) => l.startsWith('{"scene":"play"'));
  return ticks.length ? JSON.parse(ticks[ticks.length - 1]) : null;
});
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

async function toPlay(page) {
  await pressKey(page, 'KeyP');
  await pressKey(page, 'Digit1');
  await waitFor(page, () => {
    const t = window.mopster.trace;
    return t.some((l) => l.includes('"event":"roomEntry"')) && t[t.length - 1].startsWith('{"scene":"play"');
  }, 'play to begin');
  return lastTick(page);
}

// Where the lit pixels lie on the canvas, and how many of its colours the
// picture itself does not have (a smooth step blends them).
const canvasLook = (page) => page.evaluate(() => {
  const s = window.mopster.source;
  const sd = s.getContext('2d').getImageData(0, 0, s.width, s.height).data;
  const own = new Set();
  for (let i = 0; i < sd.length; i += 4) own.add((sd[i] << 16) | (sd[i + 1] << 8) | sd[i + 2]);
  const c = document.getElementById('screen');
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let x0 = c.width, y0 = c.height, x1 = -1, y1 = -1, blended = 0;
  for (let y = 0; y < c.height; y++) {
    for (let x = 0; x < c.width; x++) {
      const i = (y * c.width + x) * 4;
      if (!own.has((d[i] << 16) | (d[i + 1] << 8) | d[i + 2])) blended += 1;
      if (d[i] || d[i + 1] || d[i + 2]) {
        x0 = Math.min(x0, x); x1 = Math.max(x1, x); y0 = Math.min(y0, y); y1 = Math.max(y1, y);
      }
    }
  }
  return {w: c.width, h: c.height, litW: x1 - x0 + 1, litH: y1 - y0 + 1, blended};
});

run(async () => {
  await withPage(async ({url, open}) => {
    const page = await open(`${url}?trace=1`);
    await waitFor(page, () => window.mopster.ready, 'the game to start');
    const first = await page.evaluate(() => window.mopster.settings);
    if (!same(first, defaults)) throw new Error(`a new browser's settings: ${JSON.stringify(first)}`);

    // The scaling: integer takes whole multiples only (the text screen's
    // pixels twice as tall as wide, as the window shows them), nearest
    // fills the 4:3 box with the picture's own colours only, sharp blends.
    await traced(page, '"event":"startup"', 'the instructions page');
    const looks = {};
    for (const scaling of ['integer', 'nearest', 'sharp']) {
      await page.evaluate((s) => {
        window.mopster.settings.scaling = s;
        window.mopster.saveSettings();
      }, scaling);
      await sleep(100);
      looks[scaling] = await canvasLook(page);
      console.log(`${scaling}: canvas ${looks[scaling].w}x${looks[scaling].h}, lit ${looks[scaling].litW}x${looks[scaling].litH}, ` +
          `${looks[scaling].blended} blended pixels`);
    }
    const k = Math.floor(Math.min(looks.integer.w / 640, looks.integer.h / 400));
    if (k < 1 || looks.integer.litW > 640 * k || looks.integer.litW < 0.9 * 640 * k ||
        looks.integer.litH > 400 * k || looks.integer.litH < 0.9 * 400 * k || looks.integer.blended !== 0) {
      throw new Error(`integer scaling: not the 640x200 text screen at ${k}x${2 * k}`);
    }
    if (looks.nearest.blended !== 0) throw new Error('nearest scaling blends colours');
    if (looks.sharp.blended === 0) throw new Error('sharp scaling has no smooth last step');
    if (Math.abs(looks.nearest.litH - looks.sharp.litH) > 2) throw new Error('nearest does not fill the 4:3 box');

    // The menu's S and C, kept and in force after a reload; S keeps a
    // control the page set before it.
    const storedNow = async () => JSON.parse(await page.evaluate((k) => localStorage.getItem(k), key));
    await page.evaluate(() => {
      window.mopster.settings.control = 'keyboard';
      window.mopster.saveSettings();
    });
    await pressKey(page, 'Enter');
    await traced(page, '"event":"menu"', 'the menu');
    await pressKey(page, 'KeyS');
    await traced(page, '"key":"s"', 'S to reach the menu');
    await sleep(200);
    const afterS = await storedNow();
    if (afterS.sound !== false || afterS.control !== 'keyboard') {
      throw new Error(`after S the browser keeps ${JSON.stringify(afterS)}`);
    }
    // C twice: joystick, then keyboard again.
    for (const control of ['joystick', 'keyboard']) {
      const cs = await page.evaluate(() => window.mopster.trace.filter((l) => l.includes('"key":"c"')).length);
      await pressKey(page, 'KeyC');
      await waitFor(page, (n) => window.mopster.trace.filter((l) => l.includes('"key":"c"')).length > n,
          'C to reach the menu', 20000, cs);
      await sleep(200);
      const stored = await storedNow();
      if (stored.sound !== false || stored.control !== control) {
        throw new Error(`after S and C the browser keeps ${JSON.stringify(stored)}, not control ${control}`);
      }
    }
    // An extra key, as [keys] of mopster.ini has them.
    await page.evaluate(() => {
      window.mopster.settings.keys = {W: 'Right', 'Keypad 8': 'Up'};
      window.mopster.saveSettings();
    });
    await page.close();

    // Opened again, with a pad connected: control = auto would take the
    // pad; the kept keyboard control is in force.
    const again = await open(`${url}?trace=1`, fakePad);
    await waitFor(again, () => window.mopster.ready, 'the page to start again');
    const kept = await again.evaluate(() => window.mopster.settings);
    const expected = {...defaults, control: 'keyboard', sound: false, keys: {W: 'Right', 'Keypad 8': 'Up'}};
    if (!same(kept, expected)) throw new Error(`after a reload the settings are ${JSON.stringify(kept)}`);
    await pressKey(again, 'Enter');
    await traced(again, '"event":"menu"', 'the menu');
    const before = await toPlay(again);
    if (before.soundOn !== false) throw new Error('after a reload the sound is on again');
    if (before.joystickMode !== false) throw new Error('after a reload the kept keyboard control is not in force');
    await again.keyboard.press('KeyW');
    await traced(again, '"event":"poll","key":"\\u0000M"', 'W to reach the game as the right arrow');
    await sleep(500);
    const after = await lastTick(again);
    console.log(`W: heroX ${before.heroX} -> ${after.heroX}`);
    if (!(after.heroX > before.heroX + 5)) throw new Error('the extra key W did not make Rix walk right');
    if (await again.evaluate(() => window.mopster.trace.some((l) => l.includes('"key":"w"')))) {
      throw new Error('W reached the game as itself too');
    }
  });

  // A broken or foreign record: one warning, the defaults, and the game plays.
  for (const record of ['{"version":1,"sound":fals', '{"version":1,"volume":55}', '{"game":"other","version":3}', '[]']) {
    await withPage(async ({url, open}) => {
      const page = await open(`${url}?trace=1`, (k, r) => localStorage.setItem(k, r), key, record);
      await waitFor(page, () => window.mopster.ready, 'the game to start');
      const settings = await page.evaluate(() => window.mopster.settings);
      const warned = page.said.filter((l) => l.includes('settings'));
      console.log(`${record}: ${JSON.stringify(warned)}`);
      if (!same(settings, defaults)) throw new Error(`${record}: the settings are ${JSON.stringify(settings)}`);
      if (warned.length !== 1) throw new Error(`${record}: ${warned.length} warnings, not one`);
      await traced(page, '"event":"startup"', 'the instructions page');
    });
  }
});
