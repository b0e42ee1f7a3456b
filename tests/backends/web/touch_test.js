// A phone player's whole game, with real touches only: the key strip's
// Continue, P and 1 lead from the instructions through the menu and the
// level question into room 1 under joystick control; the stick held right
// makes Rix walk; up and a second finger on Jump climb room 1's hidden
// ledge; Jump with the stick held right is a running jump over the special
// room's gap; the lives run out, the letter picker and the phone's own
// keyboard type the name and the table is saved; Esc ends the game. The game's input, recorded in the page,
// replays headless as the same game: every play line and every event equal.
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

// Waits, looking often, until Rix's last play line passes `test`.
async function heroAt(page, test, what) {
  try {
    await page.waitForFunction((source) => {
      const t = window.mopster.trace;
      for (let i = t.length - 1; i >= 0; i--) {
        if (t[i].startsWith('{"scene":"play"')) return new Function('h', `return (${source})(h);`)(JSON.parse(t[i]));
      }
      return false;
    }, {timeout: 30000, polling: 5}, test.toString());
  } catch (e) {
    throw new Error(`timed out waiting for ${what}: ${JSON.stringify(await lastPlay(page))}`);
  }
}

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
  const travel = stickBox.w / 3;
  const fingers = new Fingers(page);
  await fingers.press(1, sx, sy);
  for (let i = 1; i <= 4; i++) await fingers.move(1, sx + travel * i / 4, sy);
  await settle();
  const walking = await lastPlay(page);
  console.log(`stick right: heroX ${start.heroX} -> ${walking.heroX}, stick ${walking.stickX},${walking.stickY}`);
  if (walking.stickX !== 255 || walking.stickY !== 70) throw new Error(`the stick pushed right reads ${walking.stickX},${walking.stickY}`);
  if (!(walking.heroX > start.heroX + 5)) throw new Error('the stick held right did not make Rix walk');

  // Room 1's hidden ledge: the stick back to rest near the right wall, then
  // up, and a second finger taps Jump while the first holds the stick up.
  await heroAt(page, (h) => h.heroX >= 304, 'Rix near the right wall');
  await fingers.move(1, sx, sy);
  await fingers.move(1, sx, sy - travel);
  await settle(300);
  const [jx, jy] = await middle(page, '#jump');
  await fingers.press(2, jx, jy);
  await settle(250);
  await fingers.lift(2);
  await settle(3500);
  await fingers.move(1, sx + travel, sy);
  await waitFor(page, () => window.mopster.trace.some((l) => l.includes('"path":"special"')), 'the special room');

  // A running jump over the special room's gap: Jump tapped with the stick
  // held right, and the floor's keys taken on the far side.
  await heroAt(page, (h) => h.room === 6 && h.heroX >= 40, 'Rix at the gap');
  await fingers.press(2, jx, jy);
  await settle(80);
  await fingers.lift(2);
  await waitFor(page, () => window.mopster.trace.some((l) => l.includes('"event":"keyTaken"')), 'a key taken');
  const jumps = (await page.evaluate(() => window.mopster.trace))
      .filter((l) => l.includes('"room":6,') && l.includes('"heroState":2,')).map((l) => JSON.parse(l));
  if (!jumps.some((l) => l.heroDX > 0)) throw new Error('the jump with the stick held right is no running jump');
  console.log(`a running jump: ${jumps.length} ticks in the air, heroDX ${jumps[0].heroDX}`);

  // The stick still held right: Rix goes on until his lives are gone.
  await waitFor(page, () => window.mopster.trace.some((l) => l.includes('"event":"gameOver"')), 'the game to be over', 90000);
  await fingers.lift(1);
  const rest = await page.evaluate(() => window.mopster.touchStick());
  if (!rest || rest.x !== 0 || rest.y !== 0 || rest.jump) throw new Error(`the stick let go stands at ${JSON.stringify(rest)}`);

  // The name, typed with the letter picker, and the table kept.
  await waitFor(page, () => !!document.querySelector('#strip button[aria-label="Backspace"]'), 'the letter picker');
  const picker = await page.$$eval('#strip button', (l) => l.map((b) => b.getAttribute('aria-label')));
  for (const name of ['A', 'Z', '0', '9', 'Space', 'Backspace', 'Enter']) {
    if (!picker.includes(name)) throw new Error(`the letter picker has no ${name}: ${picker}`);
  }
  for (const name of ['T', 'O', 'X', 'Backspace', 'U']) await tapKey(page, name);
  // The rest from the phone's own keyboard, as one that names no keys
  // types: text put into the focused field.
  await tapKey(page, 'Keyboard');
  await waitFor(page, () => document.activeElement && document.activeElement.id === 'name-field', 'the name field to take the keyboard');
  await page.cdp.send('Input.insertText', {text: 'CH'});
  await tapKey(page, 'Enter');
  await waitFor(page, () => window.mopster.trace.some((l) => l.includes('"event":"scoresSaved"')), 'the table to be saved');
  const entered = await page.evaluate(() => JSON.parse(window.mopster.trace.find((l) => l.includes('"event":"highScore"'))));
  if (entered.name !== 'TOUCH') throw new Error(`the picker and the keyboard entered the name ${JSON.stringify(entered.name)}, not "TOUCH"`);
  await waitFor(page, () => window.mopster.savedCount > 0 && !window.mopster.saving, 'the table to be kept in the browser');
  const saved = await page.evaluate(() => Array.from(FS.readFile('/scores/HS.DAT')));
  if (!Buffer.from(saved).toString('latin1').includes('TOUCH')) throw new Error('HS.DAT does not hold the name TOUCH');
  console.log(`the name TOUCH in place ${entered.place}, the table saved`);

  // Esc at the menu ends the game.
  await waitFor(page, () => !!document.querySelector('#strip button[aria-label="P"]'), 'the menu keys again');
  await tapKey(page, 'Esc');
  await waitFor(page, () => window.mopster.exitCode !== null, 'the game to end');

  const result = await page.evaluate(() => ({trace: window.mopster.trace, recording: window.mopster.recordedInput}));
  const recording = result.recording.join('\n') + '\n';
  for (const command of ['control joystick', 'stick 255 70', 'stick 70 0', 'button 1', 'key T', 'key C', 'key Enter', 'key Esc']) {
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
