// A phone player, with real touches only: the key strip's Continue, P and 1
// lead from the instructions through the menu and the level question into
// room 1 under joystick control; the stick held right makes Rix walk, and a
// second finger on Jump while the stick is held makes a running jump. The
// game's input, recorded in the page, replays headless as the same game:
// every play line and every event equal.
'use strict';
const fs = require('fs');
const path = require('path');
const {withPage, waitFor, run} = require('./browser');
const {playHeadless} = require('./headless');
const {scratchFolder} = require('./scratch');
const {openTouchPage, Fingers, middle, tapKey} = require('./touch');

const [binary] = process.argv.slice(2);

const plays = (trace) => trace.filter((l) => l.startsWith('{"scene":"play"'));
const lastPlay = (page) => page.evaluate(() => {
  const t = window.mopster.trace.filter((l) => l.startsWith('{"scene":"play"'));
  return t.length ? JSON.parse(t[t.length - 1]) : null;
});
const settle = (ms = 400) => new Promise((r) => setTimeout(r, ms));

// Play lines and events, without the clocks, which differ between a page
// and a headless run only where the page waited for the player.
function heldLines(trace) {
  return trace.filter((l) => l.startsWith('{"scene":"play"') || l.startsWith('{"event"')).map((l) => {
    const o = JSON.parse(l);
    delete o.t;
    delete o.wall;
    return JSON.stringify(o);
  });
}

run(async () => withPage(async ({browser, url, problems}) => {
  const page = await openTouchPage(browser, `${url}?trace=1&record=1`, problems);
  await waitFor(page, () => window.mopster.ready, 'the game to start');

  await waitFor(page, () => !document.getElementById('strip').hidden, 'the key strip to show on a touch device');
  await tapKey(page, 'Continue');
  await waitFor(page, () => window.mopster.trace.some((l) => l.includes('"event":"menu"')), 'the menu');
  await waitFor(page, () => !!document.querySelector('#strip button[aria-label="P"]'), 'the menu keys');
  const menuKeys = await page.$$eval('#strip button', (l) => l.map((b) => b.getAttribute('aria-label')));
  for (const name of ['P', 'S', 'C', 'V', 'Esc']) {
    if (!menuKeys.includes(name)) throw new Error(`the menu's strip has no ${name}: ${menuKeys}`);
  }
  await tapKey(page, 'P');
  await waitFor(page, () => !!document.querySelector('#strip button[aria-label="5"]'), 'the level keys');
  await tapKey(page, '1');
  await waitFor(page, () => window.mopster.trace.some((l) => l.includes('"event":"roomEntry"')), 'room 1');
  await waitFor(page, () => getComputedStyle(document.getElementById('stick')).display !== 'none', 'the stick');
  await settle();
  const start = await lastPlay(page);
  if (start.joystickMode !== true) throw new Error('on a touch device the game is not under joystick control');
  if (start.stickX !== 70 || start.stickY !== 70) throw new Error(`the stick at rest reads ${start.stickX},${start.stickY}`);

  // One finger pressed on the stick and dragged right by its whole travel.
  const [sx, sy, stickBox] = await middle(page, '#stick');
  const fingers = new Fingers(page);
  await fingers.press(1, sx, sy);
  for (let i = 1; i <= 4; i++) await fingers.move(1, sx + (stickBox.w / 3) * i / 4, sy);
  await settle();
  const walking = await lastPlay(page);
  console.log(`stick right: heroX ${start.heroX} -> ${walking.heroX}, stick ${walking.stickX},${walking.stickY}`);
  if (walking.stickX !== 255 || walking.stickY !== 70) throw new Error(`the stick pushed right reads ${walking.stickX},${walking.stickY}`);
  if (!(walking.heroX > start.heroX + 5)) throw new Error('the stick held right did not make Rix walk');

  // A second finger taps Jump while the first still holds the stick right.
  const [jx, jy] = await middle(page, '#jump');
  await fingers.press(2, jx, jy);
  await settle(100);
  await fingers.lift(2);
  await waitFor(page, () => window.mopster.trace.slice(-60).some((l) => l.includes('"heroState":2,')),
      'Jump to make Rix jump');
  await settle();
  const jumped = (await page.evaluate(() => window.mopster.trace))
      .filter((l) => l.includes('"heroState":2,')).map((l) => JSON.parse(l));
  if (!jumped.some((l) => l.heroDX > 0)) throw new Error('the jump with the stick held right is no running jump');
  console.log(`a running jump: ${jumped.length} ticks in the air, heroDX ${jumped[0].heroDX}`);
  await fingers.lift(1);
  await settle();
  const stopped = await lastPlay(page);
  if (stopped.stickX !== 70) throw new Error(`the stick let go reads ${stopped.stickX}`);

  // Esc from the strip leaves the room for the menu, and Esc there ends the game.
  await tapKey(page, 'Esc');
  await waitFor(page, () => window.mopster.trace.filter((l) => l.includes('"event":"menu"')).length >= 2, 'the menu again');
  await waitFor(page, () => !!document.querySelector('#strip button[aria-label="P"]'), 'the menu keys again');
  await tapKey(page, 'Esc');
  await waitFor(page, () => window.mopster.exitCode !== null, 'the game to end');

  const result = await page.evaluate(() => ({trace: window.mopster.trace, recording: window.mopster.recording}));
  const recording = result.recording.join('\n') + '\n';
  for (const command of ['control joystick', 'stick 255 70', 'button 1', 'key Esc']) {
    if (!result.recording.some((l) => l.startsWith(command))) {
      throw new Error(`the recording has no "${command}" line:\n${recording}`);
    }
  }
  const dir = scratchFolder('mopster-touch-');
  const script = path.join(dir, 'touch_game.txt');
  fs.writeFileSync(script, recording);
  const headless = playHeadless(binary, script, 100);
  const page_ = heldLines(result.trace);
  const other = heldLines(headless.trace);
  for (let i = 0; i < Math.max(page_.length, other.length); i++) {
    if (page_[i] !== other[i]) {
      throw new Error(`line ${i + 1} of the play lines and events differs:\n  page     ${page_[i]}\n  headless ${other[i]}`);
    }
  }
  console.log(`the recorded touch game replays headless: ${plays(result.trace).length} play lines and all events equal`);
}));
