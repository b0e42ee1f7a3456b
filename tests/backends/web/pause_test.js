// Pause in the page, as in the window: the Pause key, Ctrl+P, the pad's
// Start and losing the focus each stop play ticks and sound, with the
// PAUSED notice over the picture; a key or button pressed and let go goes
// on, and never reaches the game. With pause on focus loss off, losing the
// focus leaves the game running, and a hidden tab only waits until it is
// shown again.
'use strict';
const {withPage, waitFor, pressKey, run} = require('./browser');
const {fakePad} = require('./fake_pad');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Where the notice's white frame lies on the 320x200 picture.
const frame = {x0: 126, y0: 82, x1: 193, y1: 117};

run(async () => withPage(async ({url, open}) => {
  const page = await open(`${url}?trace=1&tap=1`, fakePad);
  await waitFor(page, () => window.mopster.ready, 'the game to start');
  await page.evaluate(() => { window.mopster.tapLimit = 48000 * 600; });
  await pressKey(page, 'Enter');
  await waitFor(page, () => window.mopster.trace.some((l) => l.includes('"event":"menu"')), 'the menu');

  // The title tune holds while paused, and plays on after.
  const loudestSince = (from) => page.evaluate((n) => {
    let peak = 0;
    for (let i = n; i < window.mopster.tap.length; i++) peak = Math.max(peak, Math.abs(window.mopster.tap[i]));
    return peak;
  }, from);
  const samples = () => page.evaluate(() => window.mopster.tap.length);
  await waitFor(page, () => window.mopster.tap.some((s) => Math.abs(s) > 0.01), 'the title tune');
  await pressKey(page, 'Pause');
  await sleep(200);
  const heldFrom = await samples();
  await sleep(600);
  const heldPeak = await loudestSince(heldFrom);
  const heldSamples = (await samples()) - heldFrom;
  await pressKey(page, 'KeyX');
  const playedFrom = await samples();
  await sleep(300);
  const playedPeak = await loudestSince(playedFrom);
  console.log(`the title tune: peak ${heldPeak} over ${heldSamples} samples paused, ${playedPeak.toFixed(3)} after`);
  if (heldSamples === 0 || heldPeak !== 0) throw new Error(`the tune was heard while paused (peak ${heldPeak})`);
  if (playedPeak < 0.05) throw new Error(`the tune did not play on after the pause (peak ${playedPeak})`);

  await pressKey(page, 'KeyP');
  await pressKey(page, 'Digit1');
  await waitFor(page, () => window.mopster.trace.filter((l) => l.startsWith('{"scene":"play"')).length > 20,
      'play to begin');

  const look = () => page.evaluate((f) => {
    const m = window.mopster;
    const s = m.source;
    const d = s.getContext('2d').getImageData(0, 0, s.width, s.height).data;
    const at = (x, y) => (d[(y * s.width + x) * 4] << 16) | (d[(y * s.width + x) * 4 + 1] << 8) | d[(y * s.width + x) * 4 + 2];
    let frameWhite = true;
    for (let x = f.x0; x <= f.x1; x++) frameWhite = frameWhite && at(x, f.y0) === 0xffffff && at(x, f.y1) === 0xffffff;
    for (let y = f.y0; y <= f.y1; y++) frameWhite = frameWhite && at(f.x0, y) === 0xffffff && at(f.x1, y) === 0xffffff;
    let grey = 0;
    for (let y = f.y0; y <= f.y1; y++) for (let x = f.x0; x <= f.x1; x++) grey += at(x, y) === 0xaaaaaa ? 1 : 0;
    return {
      ticks: m.trace.filter((l) => l.startsWith('{"scene":"play"')).length,
      sounds: m.soundLog.length,
      samples: m.tap.length,
      frameWhite, grey,
    };
  }, frame);
  const expectPaused = async (why) => {
    await sleep(200);
    const before = await look();
    await sleep(600);
    const after = await look();
    const peak = await loudestSince(before.samples);
    console.log(`${why}: ${after.ticks - before.ticks} ticks, ${after.sounds - before.sounds} sounds, ` +
        `${after.samples - before.samples} samples up to ${peak} in 600 ms; notice frame ${after.frameWhite}, ` +
        `${after.grey} grey pixels`);
    if (after.ticks !== before.ticks) throw new Error(`${why}: play went on while paused`);
    if (after.sounds !== before.sounds) throw new Error(`${why}: sound was queued while paused`);
    if (after.samples === before.samples) throw new Error(`${why}: the speaker stopped playing samples at all`);
    if (peak !== 0) throw new Error(`${why}: the speaker was heard while paused (peak ${peak})`);
    if (!after.frameWhite || after.grey < 40) throw new Error(`${why}: no PAUSED notice with how to go on`);
  };
  const expectGoingOn = async (why) => {
    const before = await look();
    await sleep(400);
    const after = await look();
    if (after.ticks - before.ticks < 10) throw new Error(`${why}: play did not go on (${after.ticks - before.ticks} ticks)`);
    if (after.frameWhite) throw new Error(`${why}: the notice stayed`);
  };
  const tookX = () => page.evaluate(() => window.mopster.trace.some((l) => l.includes('"key":"x"')));

  await pressKey(page, 'Pause');
  await expectPaused('the Pause key');
  await pressKey(page, 'KeyX');
  await expectGoingOn('a key after the Pause key');

  await page.keyboard.down('Control');
  await page.keyboard.press('KeyP');
  await page.keyboard.up('Control');
  await expectPaused('Ctrl+P');
  // A key held goes on only when it is let go.
  await page.keyboard.down('KeyX');
  await sleep(300);
  if ((await look()).frameWhite !== true) throw new Error('a key held down went on before it was let go');
  await page.keyboard.up('KeyX');
  await expectGoingOn('a key let go after Ctrl+P');

  const button = (i, pressed) => page.evaluate((b, p) => {
    window.testPad.buttons[b] = {pressed: p, touched: p, value: p ? 1 : 0};
  }, i, pressed);
  await button(9, true);
  await sleep(100);
  await button(9, false);
  await expectPaused("the pad's Start");
  await button(1, true);
  await sleep(100);
  await button(1, false);
  await expectGoingOn('a button after Start');

  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await expectPaused('losing the focus');
  await pressKey(page, 'KeyX');
  await expectGoingOn('a key after losing the focus');
  if (await tookX()) throw new Error('a key that went on reached the game');

  await page.evaluate(() => {
    window.mopster.settings.pauseOnFocusLoss = false;
    window.mopster.saveSettings();
  });
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await expectGoingOn('losing the focus with pause on focus loss off');
  // A hidden tab still holds the game, and shown again it goes on by itself.
  const setHidden = (hidden) => page.evaluate((h) => {
    for (const [name, value] of [['hidden', h], ['visibilityState', h ? 'hidden' : 'visible']]) {
      Object.defineProperty(document, name, {configurable: true, get: () => value});
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await sleep(200);
  const hiddenAt = (await look()).ticks;
  await sleep(500);
  if ((await look()).ticks - hiddenAt > 1) throw new Error('the game went on in a hidden tab');
  await setHidden(false);
  await expectGoingOn('a hidden tab shown again with pause on focus loss off');
  console.log('with pause on focus loss off, losing the focus does not pause, and a hidden tab waits unpaused');
}));
