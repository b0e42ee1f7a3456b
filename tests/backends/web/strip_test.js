// The key strip's other ways, with real touches: the Code key at the menu
// opens the letter picker, and the code typed on it starts the game in
// room 2; with the page's choice of buttons and keyboard control, the
// direction buttons and Jump type the arrows and Space; a real key press puts the strip and the controls away, and a touch
// brings them back.
'use strict';
const {withPage, waitFor, run} = require('./browser');
const {openTouchPage, Fingers, middle, tapKey} = require('./touch');

const stripNames = (page) => page.$$eval('#strip button', (l) => l.map((b) => b.getAttribute('aria-label')));
const hasKey = (page, name, what) => waitFor(page,
    (n) => !!document.querySelector(`#strip button[aria-label="${n}"]`), what, 20000, name);
const polled = (page) => page.evaluate(() => window.mopster.trace
    .filter((l) => l.includes('"event":"poll"')).map((l) => JSON.parse(l).key));

run(async () => withPage(async ({browser, url, problems}) => {
  // The room-start code from the picker.
  {
    const page = await openTouchPage(browser, `${url}?trace=1`, problems);
    await waitFor(page, () => window.mopster.ready, 'the game to start');
    await hasKey(page, 'Continue', 'the strip');
    await tapKey(page, 'Continue');
    await hasKey(page, 'Code', 'the menu keys');
    await tapKey(page, 'Code');
    await hasKey(page, 'R', 'the letter picker');
    for (const name of ['R', 'I', 'X', '2']) await tapKey(page, name);
    await tapKey(page, 'Code');
    await hasKey(page, 'P', 'the menu keys after the code');
    await tapKey(page, 'P');
    await hasKey(page, '1', 'the level keys');
    await tapKey(page, '1');
    await waitFor(page, () => window.mopster.trace.some((l) => l.includes('"event":"roomEntry"')), 'a room');
    const entry = await page.evaluate(() => JSON.parse(window.mopster.trace.find((l) => l.includes('"event":"roomEntry"'))));
    if (entry.room !== 2) throw new Error(`the code RIX2 from the picker started in room ${entry.room}`);
    console.log('the code typed on the picker started the game in room 2');

    // A key on a real keyboard puts the strip and the stick away; a touch
    // brings them back.
    await page.keyboard.press('Shift');
    await waitFor(page, () => document.getElementById('strip').hidden &&
        getComputedStyle(document.getElementById('stick')).display === 'none', 'the strip to go at a key press');
    const fingers = new Fingers(page);
    await fingers.press(1, 5, 5);
    await fingers.lift(1);
    await waitFor(page, () => !document.getElementById('strip').hidden &&
        getComputedStyle(document.getElementById('stick')).display !== 'none', 'the strip to come back at a touch');
    console.log('a key press puts the strip away and a touch brings it back');

    // A tap on Jump while the page is busy: the finger goes down and up in
    // one of the page's tasks, with no look of the game's between them (no
    // protocol touch can be that quick, so the page's own pointer events
    // stand in), and the game still gets its jump.
    await waitFor(page, () => getComputedStyle(document.getElementById('jump')).display !== 'none', 'Jump');
    await page.evaluate(() => {
      const jump = document.getElementById('jump');
      const finger = {pointerId: 77, pointerType: 'touch', bubbles: true, isPrimary: false};
      jump.dispatchEvent(new PointerEvent('pointerdown', finger));
      const end = performance.now() + 150;
      while (performance.now() < end) { /* the page at work */ }
      jump.dispatchEvent(new PointerEvent('pointerup', finger));
    });
    await waitFor(page, () => window.mopster.trace.slice(-40).some((l) => l.includes('"heroState":2,')),
        'a quick tap on Jump to make Rix jump');
    console.log('a tap on Jump while the page was busy made Rix jump');
    await page.close();
  }

  // Direction buttons, chosen on the page, with keyboard control chosen
  // at the menu by C.
  {
    const page = await openTouchPage(browser, `${url}?trace=1`, problems);
    await waitFor(page, () => window.mopster.ready, 'the game to start');
    await hasKey(page, 'Continue', 'the strip');
    const [cx, cy] = await middle(page, '#touch-mode');
    const choose = new Fingers(page);
    await choose.press(1, cx, cy);
    await choose.lift(1);
    await waitFor(page, () => window.mopster.settings && window.mopster.settings.touch === 'buttons', 'the buttons chosen');
    await tapKey(page, 'Continue');
    await hasKey(page, 'C', 'the menu keys');
    await tapKey(page, 'C');
    await tapKey(page, 'P');
    await hasKey(page, '1', 'the level keys');
    await tapKey(page, '1');
    await waitFor(page, () => getComputedStyle(document.getElementById('directions')).display !== 'none', 'the buttons');
    await waitFor(page, () => window.mopster.trace.some((l) => l.startsWith('{"scene":"play"')), 'play');
    const first = await page.evaluate(() => JSON.parse(window.mopster.trace.find((l) => l.startsWith('{"scene":"play"'))));
    if (first.joystickMode !== false) throw new Error('after C at the menu the game is still under joystick control');
    if (await page.evaluate(() => window.mopster.touchStick() !== null)) throw new Error('with buttons chosen the stick still gives joystick A');
    const fingers = new Fingers(page);
    for (const name of ['Right', 'Jump']) {
      const [x, y] = await middle(page, name === 'Jump' ? '#jump' : `#directions [aria-label="${name}"]`);
      await fingers.press(1, x, y);
      await fingers.lift(1);
      await new Promise((r) => setTimeout(r, 300));
    }
    const keys = await polled(page);
    if (!keys.includes('\u0000M') || !keys.includes(' ')) {
      throw new Error(`Right and Jump typed ${JSON.stringify(keys)}, not the right arrow and Space`);
    }
    console.log('the direction buttons and Jump type the arrows and Space');
  }
}));
