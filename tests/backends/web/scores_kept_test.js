// The page keeps every new high score table in the browser, even one of the
// same size written to the same file within the same second as the last one
// kept (the game sees file times in whole seconds): after a reload it is the
// table there.
'use strict';
const {withPage, waitFor, run} = require('./browser');

// Two whole tables of five, of the same size.
const table = (middle) => ['ANNA 900', middle, 'DOT 300', 'ED 200', 'FAY 100']
    .map((entry) => entry.split(' ')).map(([name, score]) => `${name}\r\n ${score} \r\n`)
    .join('') + '\x1a';
const first = table('BO 500');
const second = table('CY 600');

run(async () => {
  await withPage(async ({url, open}) => {
    const page = await open(`${url}?trace=1`);
    await waitFor(page, () => window.mopster.ready, 'the page to start');
    const kept = () => page.evaluate(() => window.mopster.savedCount);
    const keptSince = (count, what) => waitFor(page,
        (before) => window.mopster.savedCount > before && !window.mopster.saving, what, 5000, count);

    // Whatever the game keeps as it starts is kept first.
    await waitFor(page, () => !window.mopster.saving, 'the start to be kept');
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const atStart = await kept();
    await page.evaluate((bytes) => FS.writeFile('/scores/HS.DAT', bytes), first);
    await keptSince(atStart, 'the first table to be kept');
    const before = await kept();

    // Rewritten in place, a millisecond from the first within its second,
    // however long keeping the first took.
    const same = await page.evaluate((bytes) => {
      const file = '/scores/HS.DAT';
      const before = FS.stat(file);
      const time = before.mtime.getTime();
      const next = time - (time % 1000) + ((time % 1000) + 1) % 1000;
      FS.writeFile(file, bytes);
      FS.utime(file, next, next);
      const after = FS.stat(file);
      return after.ino === before.ino && Math.floor(after.mtime.getTime() / 1000) ===
          Math.floor(time / 1000) && after.mtime.getTime() !== time;
    }, second);
    if (!same) throw new Error('the second table is not on the same file within the same second');
    await keptSince(before, 'the second table, of the same size, to be kept');

    await page.goto(`${url}?trace=1`, {waitUntil: 'load'});
    await waitFor(page, () => window.mopster.ready, 'the page to start again');
    const reloaded = await page.evaluate(
        () => new TextDecoder('latin1').decode(FS.readFile('/scores/HS.DAT')));
    if (reloaded !== second) {
      throw new Error(`after a reload HS.DAT holds ${JSON.stringify(reloaded)}`);
    }
    console.log('the second table of the same size is kept across a reload');
  });
});
