// A game pad in the page, through the Gamepad API: connected when the page
// starts, the game starts under joystick control and the caption names the
// pad's controls; the stick held right makes Rix walk, the bottom face
// button makes him jump, and letting go stops him.
'use strict';
const {withPage, waitFor, pressKey, run} = require('./browser');
const {fakePad} = require('./fake_pad');

const lastTick = (page) => page.evaluate(() => {
  const ticks = window.mopster.trace.filter((l) => l.startsWith('{"scene":"play"'));
  return ticks.length ? JSON.parse(ticks[ticks.length - 1]) : null;
});

const settle = () => new Promise((r) => setTimeout(r, 400));

run(async () => withPage(async ({url, open}) => {
  const page = await open(`${url}?trace=1`, fakePad);
  await waitFor(page, () => window.mopster.ready, 'the game to start');
  const caption = await page.$eval('#keys', (e) => e.textContent);
  if (!/pad/i.test(caption)) throw new Error(`the caption does not name the pad: ${caption}`);

  await pressKey(page, 'Enter');
  await waitFor(page, () => window.mopster.trace.some((l) => l.includes('"event":"menu"')), 'the menu');
  await pressKey(page, 'KeyP');
  await pressKey(page, 'Digit1');
  await waitFor(page, () => {
    const t = window.mopster.trace;
    return t.some((l) => l.includes('"event":"roomEntry"')) && t[t.length - 1].startsWith('{"scene":"play"');
  }, 'play to begin');
  await settle();
  const start = await lastTick(page);
  if (start.joystickMode !== true) throw new Error('with a pad connected the game is not under joystick control');
  if (start.stickX !== 70 || start.stickY !== 70) {
    throw new Error(`the pad at rest reads ${start.stickX},${start.stickY}, not 70,70`);
  }

  await page.evaluate(() => { window.testPad.axes[0] = 1; });
  await settle();
  const walked = await lastTick(page);
  console.log(`stick right: heroX ${start.heroX} -> ${walked.heroX}, stick ${walked.stickX},${walked.stickY}`);
  if (walked.stickX !== 255) throw new Error(`the stick held right reads ${walked.stickX}, not 255`);
  if (!(walked.heroX > start.heroX + 5)) throw new Error('the stick held right did not make Rix walk');

  await page.evaluate(() => { window.testPad.axes[0] = 0; });
  await settle();
  const stopped = await lastTick(page);
  await settle();
  if ((await lastTick(page)).heroX !== stopped.heroX) throw new Error('Rix walks on with the stick let go');

  await page.evaluate(() => { window.testPad.buttons[0] = {pressed: true, touched: true, value: 1}; });
  await waitFor(page, () => window.mopster.trace.slice(-20).some((l) => l.includes('"heroState":2,')),
      'the button to make Rix jump');
  console.log('the button made Rix jump');
}));
