// The page as a player meets it: it loads with nothing on the console but
// the game, shows the instructions page the headless harness shows, and
// real key presses sent through the DevTools protocol reach the game: Enter
// past the instructions, P and 1 from the menu start a game under keyboard
// control (no pad is connected), the right arrow makes Rix walk, Esc leaves
// and C chooses the joystick; a hidden page pauses the game until a key. The keys the
// game takes are kept from the browser. The picture keeps its 4:3 box as
// the page's size changes, and goes full screen by Alt+Enter or the button.
'use strict';
const path = require('path');
const {withPage, waitFor, sourcePixels, pressKey, run} = require('./browser');
const {playHeadless, scriptFolder} = require('./headless');
const {readPng, firstDifference} = require('./png');

const [binary] = process.argv.slice(2);

const lastTick = (page) => page.evaluate(() => {
  const ticks = window.mopster.trace.filter((l) => l.startsWith('{"scene":"play"'));
  return ticks.length ? JSON.parse(ticks[ticks.length - 1]) : null;
});

const traced = (page, text, what) =>
  waitFor(page, (t) => window.mopster.trace.some((l) => l.includes(t)), what, 20000, text);

run(async () => {
  const reference = playHeadless(binary,
      path.join(scriptFolder({'first.txt': 'shot instructions.png\nquit\n'}), 'first.txt'), 100);

  await withPage(async ({url, open}) => {
    const page = await open(`${url}?trace=1`);
    await waitFor(page, () => window.mopster.ready, 'the game to start');
    await traced(page, '"event":"startup"', 'the instructions page');
    const start = Date.now();
    const difference = firstDifference(readPng(path.join(reference.dir, 'instructions.png')),
        await sourcePixels(page));
    if (difference) throw new Error(`the instructions page: ${difference}`);
    console.log('the instructions page is the headless one');
    console.log(`from the page's address to the instructions: ${(await page.evaluate(() => window.mopster.readyMs)).toFixed(0)} ms`);

    const caption = await page.$eval('#keys', (e) => e.textContent);
    if (!/Arrows/.test(caption) || !/Space/.test(caption)) throw new Error(`caption: ${caption}`);
    if (!(await page.$('#fullscreen'))) throw new Error('no full-screen button');

    // The picture sits in the largest 4:3 box of the canvas, black around it,
    // and follows the page's size.
    for (const [width, height] of [[1000, 500], [500, 800]]) {
      await page.setViewport({width, height});
      await waitFor(page, (w) => document.getElementById('screen').width === w, 'the canvas to follow the page', 5000, width);
      await new Promise((r) => setTimeout(r, 100));
      const box = await page.evaluate(() => {
        const c = document.getElementById('screen');
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        let x0 = c.width, y0 = c.height, x1 = -1, y1 = -1;
        for (let y = 0; y < c.height; y++) {
          for (let x = 0; x < c.width; x++) {
            const i = (y * c.width + x) * 4;
            if (d[i] || d[i + 1] || d[i + 2]) {
              x0 = Math.min(x0, x); x1 = Math.max(x1, x); y0 = Math.min(y0, y); y1 = Math.max(y1, y);
            }
          }
        }
        return {w: c.width, h: c.height, x0, y0, x1, y1};
      });
      // The lit pixels of the instructions page reach close to the box's edges.
      const boxW = Math.min(box.w, Math.round((box.h * 4) / 3));
      const boxH = Math.min(box.h, Math.round((box.w * 3) / 4));
      const left = Math.floor((box.w - boxW) / 2), top = Math.floor((box.h - boxH) / 2);
      if (box.x0 < left || box.x1 >= left + boxW || box.y0 < top || box.y1 >= top + boxH ||
          box.x1 - box.x0 < boxW * 0.9 || box.y1 - box.y0 < boxH * 0.9) {
        throw new Error(`canvas ${box.w}x${box.h}: the picture lies in ${box.x0}..${box.x1} x ${box.y0}..${box.y1}, ` +
            `not in the 4:3 box ${left},${top} ${boxW}x${boxH}`);
      }
    }
    await page.setViewport({width: 800, height: 600});

    // Full screen by Alt+Enter and by the button, and back.
    const fullscreen = () => page.evaluate(() => document.fullscreenElement !== null);
    const altEnter = async () => {
      await page.keyboard.down('Alt');
      await page.keyboard.press('Enter');
      await page.keyboard.up('Alt');
    };
    await altEnter();
    await waitFor(page, () => document.fullscreenElement !== null, 'Alt+Enter to go full screen', 5000);
    await altEnter();
    await waitFor(page, () => document.fullscreenElement === null, 'Alt+Enter to leave full screen', 5000);
    await page.click('#fullscreen');
    await waitFor(page, () => document.fullscreenElement !== null, 'the button to go full screen', 5000);
    await altEnter();
    await waitFor(page, () => document.fullscreenElement === null, 'Alt+Enter to leave full screen', 5000);
    if (await fullscreen()) throw new Error('still full screen');
    if (await page.evaluate(() => window.mopster.trace.some((l) => l.includes('"event":"poll"')))) {
      throw new Error('Alt+Enter reached the game as a key');
    }

    // What the browser sees of each key after the game had it.
    await page.evaluate(() => {
      window.keptFromBrowser = {};
      window.addEventListener('keydown', (e) => { window.keptFromBrowser[e.key] = e.defaultPrevented; });
    });

    await pressKey(page, 'Enter');
    await traced(page, '"event":"menu"', 'the menu');
    const play = async (count) => {
      await pressKey(page, 'KeyP');
      await traced(page, '"key":"p"', 'P to reach the game');
      await pressKey(page, 'Digit1');
      await waitFor(page, (n) => window.mopster.trace.filter((l) => l.includes('"event":"level","level":1,')).length === n,
          '1 to start a game at level 1', 20000, count);
      // Play ticks are counted over the whole run: wait for one after the entry.
      await waitFor(page, (n) => {
        const t = window.mopster.trace;
        const entries = t.filter((l) => l.includes('"event":"roomEntry"')).length;
        return entries === n && t[t.length - 1].startsWith('{"scene":"play"');
      }, 'play to begin', 20000, count);
      return lastTick(page);
    };

    // Without a pad the page starts under keyboard control.
    const before = await play(1);
    if (before.joystickMode !== false) throw new Error('the page did not start under keyboard control');
    await pressKey(page, 'ArrowRight');
    await traced(page, '"event":"poll","key":"\\u0000M"', 'the right arrow to reach the game');
    await new Promise((r) => setTimeout(r, 500));
    const after = await lastTick(page);
    console.log(`heroX ${before.heroX} -> ${after.heroX} after the right arrow`);
    if (!(after.heroX > before.heroX + 5)) throw new Error(`Rix did not walk right (${before.heroX} -> ${after.heroX})`);
    await pressKey(page, 'Escape');
    await traced(page, '"event":"escape"', 'Esc to leave the game');

    await pressKey(page, 'KeyC');
    await traced(page, '"key":"c"', 'C to reach the menu');
    if ((await play(2)).joystickMode !== true) throw new Error('C did not choose joystick control');

    // A hidden page pauses the game, as a window that loses focus does: it
    // stays paused when shown again, until a key goes on.
    const ticks = () => page.evaluate(() => window.mopster.trace.filter((l) => l.startsWith('{"scene":"play"')).length);
    const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
    const setHidden = (hidden) => page.evaluate((h) => {
      for (const [name, value] of [['hidden', h], ['visibilityState', h ? 'hidden' : 'visible']]) {
        Object.defineProperty(document, name, {configurable: true, get: () => value});
      }
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await sleep(200);
    const hiddenAt = await ticks();
    await sleep(600);
    const hiddenTicks = (await ticks()) - hiddenAt;
    await setHidden(false);
    await sleep(300);
    const pausedTicks = (await ticks()) - hiddenAt - hiddenTicks;
    await pressKey(page, 'KeyX');
    await sleep(300);
    const shownTicks = (await ticks()) - hiddenAt - hiddenTicks - pausedTicks;
    console.log(`ticks: ${hiddenTicks} in 600 ms hidden, ${pausedTicks} in 300 ms shown again, ` +
        `${shownTicks} in 300 ms after a key`);
    if (hiddenTicks > 1) throw new Error(`the game went on for ${hiddenTicks} ticks while the page was hidden`);
    if (pausedTicks > 0) throw new Error(`the game went on for ${pausedTicks} ticks shown again, before a key`);
    if (shownTicks < 4) throw new Error(`the game did not go on after a key (${shownTicks} ticks)`);

    const kept = await page.evaluate(() => window.keptFromBrowser);
    for (const key of ['Enter', 'ArrowRight', 'c', 'p', '1', 'Escape']) {
      if (kept[key] !== true) throw new Error(`the browser also acted on the key ${JSON.stringify(key)}`);
    }
    if (await page.evaluate(() => window.scrollY) !== 0) throw new Error('the page scrolled');
    console.log(`keys reached the game in ${Date.now() - start} ms`);
  });
});
