// The page's layout on phones and tablets, held by the pixels of screenshots:
// at each size, at the instructions, with the letter picker open and in play, the 4:3 picture lies whole
// inside the screen and no control covers it (with the picture hidden, no
// pixel of the controls lies in its box), every control is inside the
// screen, and nothing scrolls.
'use strict';
const path = require('path');
const {withPage, waitFor, run} = require('./browser');
const {readPng} = require('./png');
const {scratchFolder} = require('./scratch');
const {openTouchPage, tapKey} = require('./touch');

const sizes = [[390, 844], [844, 390], [768, 1024], [1280, 800]];
const dir = scratchFolder('mopster-layout-');

// The picture's 4:3 box in the canvas as the game fits it, in CSS pixels.
const pictureBox = (page) => page.evaluate(() => {
  const r = window.mopster.canvas().getBoundingClientRect();
  const w = Math.min(r.width, (r.height * 4) / 3);
  const h = (w * 3) / 4;
  return {x: r.x + (r.width - w) / 2, y: r.y + (r.height - h) / 2, w, h};
});

const shot = async (page, name) => {
  const file = path.join(dir, name);
  await page.screenshot({path: file});
  return readPng(file);
};

// Where the lit pixels of a screenshot lie, and how many lie in `box`.
function litBounds(png, box = null) {
  let x0 = png.width, y0 = png.height, x1 = -1, y1 = -1, inside = 0;
  for (let y = 0; y < png.height; y++) {
    for (let x = 0; x < png.width; x++) {
      const i = (y * png.width + x) * 3;
      if (png.rgb[i] + png.rgb[i + 1] + png.rgb[i + 2] > 60) {
        x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
        if (box && x >= box.x0 && x <= box.x1 && y >= box.y0 && y <= box.y1) inside++;
      }
    }
  }
  return {x0, y0, x1, y1, inside};
}

async function check(page, width, height, moment) {
  const where = `${width}x${height} ${moment}`;
  await new Promise((r) => setTimeout(r, 500));
  const box = await pictureBox(page);
  if (box.x < -0.5 || box.y < -0.5 || box.x + box.w > width + 0.5 || box.y + box.h > height + 0.5) {
    throw new Error(`${where}: the picture ${JSON.stringify(box)} is not whole on the screen`);
  }
  const scroll = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]);
  if (scroll[0] > width || scroll[1] > height) throw new Error(`${where}: the page scrolls to ${scroll}`);
  const controls = await page.$$eval('.touch-panel button, #stick, #directions', (list) => list
      .filter((e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden')
      .map((e) => {
        const r = e.getBoundingClientRect();
        return {name: e.getAttribute('aria-label') || e.id || e.textContent, x: r.x, y: r.y, w: r.width, h: r.height};
      }));
  if (controls.length === 0) throw new Error(`${where}: no controls show`);
  for (const c of controls) {
    if (c.x < 0 || c.y < 0 || c.x + c.w > width + 0.5 || c.y + c.h > height + 0.5) {
      throw new Error(`${where}: ${c.name} ${JSON.stringify(c)} is outside the screen`);
    }
  }
  const x0 = Math.ceil(box.x), y0 = Math.ceil(box.y);
  const x1 = Math.floor(box.x + box.w) - 1, y1 = Math.floor(box.y + box.h) - 1;
  for (const c of controls) {
    if (c.x < x1 && c.x + c.w > x0 && c.y < y1 && c.y + c.h > y0) {
      throw new Error(`${where}: ${c.name} ${JSON.stringify(c)} lies on the picture ${JSON.stringify(box)}`);
    }
  }
  // The controls alone, the picture hidden: none of their pixels in its box.
  const hide = (selector) => page.addStyleTag({content: `${selector} { visibility: hidden !important; }`});
  const unhide = () => page.evaluate(() => document.querySelector('style:last-of-type').remove());
  await hide('#screen');
  const alone = litBounds(await shot(page, `${width}x${height}-${moment}-controls.png`), {x0, y0, x1, y1});
  await unhide();
  if (alone.inside > 0) throw new Error(`${where}: ${alone.inside} pixels of the controls lie on the picture`);
  if (alone.x1 < 0) throw new Error(`${where}: the controls draw nothing`);
  // The picture alone, the controls hidden: all of it inside its box.
  await hide('.touch-panel');
  const without = await shot(page, `${width}x${height}-${moment}-picture.png`);
  await unhide();
  const lit = litBounds(without);
  if (lit.x1 < 0) throw new Error(`${where}: the picture is black`);
  if (lit.x0 < x0 - 1 || lit.y0 < y0 - 1 || lit.x1 > x1 + 1 || lit.y1 > y1 + 1) {
    throw new Error(`${where}: the picture shows at ${JSON.stringify(lit)}, outside its box ${JSON.stringify(box)}`);
  }
  console.log(`${where}: picture ${Math.round(box.w)}x${Math.round(box.h)} at ${Math.round(box.x)},${Math.round(box.y)}, ` +
      `${controls.length} controls beside it`);
}

run(async () => withPage(async ({browser, url, problems}) => {
  for (const [width, height] of sizes) {
    const page = await openTouchPage(browser, `${url}?trace=1`, problems, {width, height});
    await waitFor(page, () => window.mopster.ready && window.mopster.source.width > 0, 'the first picture');
    await waitFor(page, () => !!document.querySelector('#strip button[aria-label="Continue"]'), 'the strip');
    await check(page, width, height, 'instructions');
    await tapKey(page, 'Continue');
    await waitFor(page, () => !!document.querySelector('#strip button[aria-label="Code"]'), 'the menu keys');
    await tapKey(page, 'Code');
    await waitFor(page, () => !!document.querySelector('#strip button[aria-label="Z"]'), 'the letter picker');
    await check(page, width, height, 'picker');
    await tapKey(page, 'Code');
    await waitFor(page, () => !!document.querySelector('#strip button[aria-label="P"]'), 'the menu keys');
    await tapKey(page, 'P');
    await waitFor(page, () => !!document.querySelector('#strip button[aria-label="1"]'), 'the level keys');
    await tapKey(page, '1');
    await waitFor(page, () => window.mopster.trace.some((l) => l.includes('"event":"roomEntry"')), 'room 1');
    await check(page, width, height, 'play');
    await page.close();
  }
}));
