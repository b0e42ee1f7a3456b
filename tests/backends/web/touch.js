// Touch in the page as a phone gives it: a page with touch emulation at a
// phone's or tablet's size, and real touches through the DevTools protocol,
// several fingers at once.
'use strict';

// Opens `address` in a fresh tab that is a touch device of `width` x
// `height` with no mouse, and records its errors in `problems`.
async function openTouchPage(browser, address, problems, {width = 390, height = 844} = {}) {
  const page = await browser.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: 1, mobile: true});
  await cdp.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  await page.setViewport({width, height, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
  await cdp.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.cdp = cdp;
  await page.goto(address, {waitUntil: 'load'});
  return page;
}

// The fingers on the screen now: {id: [x, y]}. Each call sends what changed.
class Fingers {
  constructor(page) {
    this.page = page;
    this.down = new Map();
  }

  async send(type, points = this.down) {
    const touchPoints = [...points].map(([id, [x, y]]) => ({x, y, id, radiusX: 4, radiusY: 4, force: 1}));
    await this.page.cdp.send('Input.dispatchTouchEvent', {type, touchPoints});
  }

  async press(id, x, y) {
    this.down.set(id, [x, y]);
    await this.send('touchStart');
  }

  async move(id, x, y) {
    this.down.set(id, [x, y]);
    await this.send('touchMove');
  }

  // Chromium lifts the fingers a touchEnd names, and leaves the others down.
  async lift(id) {
    const point = this.down.get(id);
    this.down.delete(id);
    await this.send('touchEnd', new Map([[id, point]]));
  }
}

// The middle of the element `selector`, in the page's CSS pixels.
async function middle(page, selector) {
  const box = await page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    return {x: r.x, y: r.y, w: r.width, h: r.height};
  });
  if (box.w === 0 || box.h === 0) throw new Error(`${selector} is not shown`);
  return [box.x + box.w / 2, box.y + box.h / 2, box];
}

// A tap with one finger on the strip's key named `name`.
async function tapKey(page, name) {
  const selector = `#strip button[aria-label="${name}"]`;
  const [x, y] = await middle(page, selector).catch(async () => {
    const names = await page.$$eval('#strip button', (l) => l.map((b) => b.getAttribute('aria-label')));
    throw new Error(`no key ${name} on the strip, which shows ${JSON.stringify(names)}`);
  });
  const fingers = new Fingers(page);
  await fingers.press(9, x, y);
  await fingers.lift(9);
}

module.exports = {openTouchPage, Fingers, middle, tapKey};
