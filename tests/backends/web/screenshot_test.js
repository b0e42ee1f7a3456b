// Screenshots in the page: F12 and the Screenshot button download a PNG
// named mopster-YYYY-MM-DD-HHMMSS.png. With screenshot = raw it equals the
// headless `shot` of the same moment (the screen's own pixels), paused or
// not: the pause notice is never in it. The default, aspect, is the 4:3
// picture at 1280x960.
'use strict';
const fs = require('fs');
const path = require('path');
const {withPage, waitFor, run} = require('./browser');
const {playHeadless, scriptFolder} = require('./headless');
const {readPng, firstDifference} = require('./png');
const {scratchFolder} = require('./scratch');

const [binary] = process.argv.slice(2);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const pattern = /^mopster-\d{4}-\d\d-\d\d-\d{6}\.png$/;

// A downloaded PNG as the page's pictures are compared.
function asPicture(file) {
  const png = readPng(file);
  const rgba = Buffer.alloc(png.width * png.height * 4, 255);
  for (let i = 0; i < png.width * png.height; i++) rgba.set(png.rgb.subarray(i * 3, i * 3 + 3), i * 4);
  return {width: png.width, height: png.height, rgba: rgba.toString('base64')};
}

run(async () => {
  const reference = playHeadless(binary,
      path.join(scriptFolder({'first.txt': 'shot instructions.png\nquit\n'}), 'first.txt'), 100);
  const headless = readPng(path.join(reference.dir, 'instructions.png'));
  const downloads = scratchFolder('mopster-downloads-');

  await withPage(async ({browser, url, open}) => {
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    // Chromium lets a page download once without asking: a fresh page for each.
    const saved = async (how, action, shape = 'raw') => {
      const page = await open(`${url}?trace=1`);
      await waitFor(page, () => window.mopster.trace.some((l) => l.includes('"event":"startup"')), 'the instructions page');
      await page.evaluate((s) => {
        window.mopster.settings.screenshot = s;
        window.mopster.saveSettings();
      }, shape);
      await sleep(1000);
      const before = new Set(fs.readdirSync(downloads));
      await action(page);
      await waitFor(page, () => window.mopster.downloaded.length > 0, `${how} to save a picture`, 10000);
      const name = await page.evaluate(() => window.mopster.downloaded[0]);
      if (!pattern.test(name)) throw new Error(`${how}: the picture is named ${name}`);
      let file = null;
      for (let i = 0; i < 100 && !file; i++) {
        await sleep(100);
        file = fs.readdirSync(downloads).find((f) => !before.has(f) && f.endsWith('.png'));
      }
      if (!file) throw new Error(`${how}: no PNG was downloaded`);
      const png = readPng(path.join(downloads, file));
      if (shape === 'aspect') {
        if (png.width !== 1280 || png.height !== 960) throw new Error(`${how}: a ${png.width}x${png.height} picture`);
        console.log(`${how}: ${name} is the 4:3 picture at 1280x960`);
        await page.close();
        return;
      }
      const difference = firstDifference(headless, asPicture(path.join(downloads, file)));
      if (difference) throw new Error(`${how}: ${difference}`);
      if (await page.evaluate(() => window.mopster.trace.some((l) => l.includes('"event":"poll"')))) {
        throw new Error(`${how}: a key reached the game`);
      }
      console.log(`${how}: ${name} equals the headless shot`);
      await page.close();
    };

    await saved('F12', (page) => page.keyboard.press('F12'));
    await saved('the Screenshot button', (page) => page.click('#screenshot'));
    await saved('F12 while paused', async (page) => {
      await page.keyboard.press('Pause');
      await sleep(200);
      await page.keyboard.press('F12');
    });
    await saved('F12 with screenshot = aspect', (page) => page.keyboard.press('F12'), 'aspect');
  });
  fs.rmSync(downloads, {recursive: true, force: true});
});
