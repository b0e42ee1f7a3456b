// Recordings in the page: the Record switch starts a game recorded from its
// start, downloaded as a script when the game ends, and `mopster --headless`
// replaying it gives the page's trace. A headless recording watched in the
// page (from the file picker, or dropped on the page) gives the headless trace.
'use strict';
const fs = require('fs');
const path = require('path');
const {withPage, waitFor, pressKey, run} = require('./browser');
const {playHeadless, scriptFolder, compareTraces} = require('./headless');
const {scratchFolder} = require('./scratch');
const {execFileSync} = require('child_process');

const [binary] = process.argv.slice(2);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const traced = (page, text, what) =>
  waitFor(page, (t) => window.mopster.trace.some((l) => l.includes(t)), what, 20000, text);

// compareTraces, saying which comparison failed.
const sameTrace = (what, page, headless) => {
  try {
    compareTraces(page, headless);
  } catch (e) {
    throw new Error(`${what}: ${e.message}`);
  }
};

const watchedRun = (page, n) => waitFor(page,
    (count) => window.mopster.runs.filter((r) => r.kind === 'watched').length === count,
    'the recording to be watched to its end', 60000, n);

run(async () => {
  const downloads = scratchFolder('mopster-downloads-');
  // The high-score table the page has, for the headless runs to start with:
  // the game writes a new one as it starts, when there is none.
  const scoresOf = async (page) => {
    await waitFor(page, () => FS.analyzePath('/scores/HS.DAT').exists, 'the page to make its high-score table');
    const bytes = await page.evaluate(() => Array.from(FS.readFile('/scores/HS.DAT')));
    return {'HS.DAT': Buffer.from(bytes)};
  };

  await withPage(async ({browser, url, open}) => {
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});

    // The page's own recording, replayed headless.
    const page = await open(`${url}?trace=1`);
    await waitFor(page, () => window.mopster.ready, 'the game to start');
    const tableBefore = await scoresOf(page);
    await page.click('#record');
    await waitFor(page, () => window.mopster.recording && window.mopster.runKind === 'recorded',
        'the Record switch to start a recorded game');
    if (await page.$eval('#record', (e) => e.getAttribute('aria-pressed')) !== 'true') {
      throw new Error('the Record switch does not show that it is on');
    }
    await traced(page, '"event":"startup"', 'the instructions page');
    await pressKey(page, 'Enter');
    await traced(page, '"event":"menu"', 'the menu');
    await pressKey(page, 'KeyP');
    await pressKey(page, 'Digit1');
    await traced(page, '"event":"roomEntry"', 'play to begin');
    await sleep(300);
    await page.keyboard.down('ArrowRight');
    await sleep(400);
    await page.keyboard.up('ArrowRight');
    await sleep(300);
    await pressKey(page, 'Escape');
    await traced(page, '"event":"escape"', 'Esc to leave the game');
    await sleep(300);
    await pressKey(page, 'Escape');
    await waitFor(page, () => window.mopster.exitCode !== null, 'Esc at the menu to end the game');
    const name = await page.evaluate(() => window.mopster.downloaded[0]);
    if (!/^mopster-\d{4}-\d\d-\d\d-\d{6}\.txt$/.test(name || '')) throw new Error(`the recording is named ${name}`);
    let file = null;
    for (let i = 0; i < 100 && !file; i++) {
      await sleep(100);
      file = fs.readdirSync(downloads).find((f) => f === name);
    }
    if (!file) throw new Error('no recording was downloaded');
    const pageTrace = await page.evaluate(() => window.mopster.runs.find((r) => r.kind === 'recorded').trace);
    const headless = playHeadless(binary, path.join(downloads, file), 100, tableBefore);
    sameTrace('the page\'s recording replayed headless', pageTrace, headless.trace);
    console.log(`the page's recording replayed headless: ${headless.trace.length} trace lines, the page's`);
    await page.close();

    // A headless recording watched in the page, picked and dropped.
    const watcher = await open(`${url}?trace=1`);
    await waitFor(watcher, () => window.mopster.ready, 'the game to start');
    // A headless game, recorded: the instructions, level 1, a walk, Esc, Esc.
    const table = await scoresOf(watcher);
    const made = scriptFolder({'game.txt':
        'key Space\nwait 300\nkey p\nkey 1\nticks 30\nkey Right\nticks 40\nkey Esc\nwait 300\nkey Esc\n',
      ...table});
    execFileSync(binary, ['--headless', '--script', 'game.txt', '--record', 'recording.txt'],
        {cwd: made, stdio: 'inherit'});
    const recording = path.join(made, 'recording.txt');
    const replayed = playHeadless(binary, recording, 100, table);
    const picker = await watcher.$('#recording');
    await picker.uploadFile(recording);
    await watchedRun(watcher, 1);
    sameTrace('a headless recording watched in the page',
        await watcher.evaluate(() => window.mopster.runs.find((r) => r.kind === 'watched').trace), replayed.trace);
    console.log(`a headless recording watched in the page: ${replayed.trace.length} trace lines, the headless ones`);
    await waitFor(watcher, () => window.mopster.runKind === 'plain', 'a new game after the recording');

    await watcher.evaluate((text) => {
      const data = new DataTransfer();
      data.items.add(new File([text], 'recording.txt', {type: 'text/plain'}));
      window.dispatchEvent(new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true}));
    }, fs.readFileSync(recording, 'utf8'));
    await watchedRun(watcher, 2);
    sameTrace('a headless recording dropped on the page',
        await watcher.evaluate(() => window.mopster.runs.filter((r) => r.kind === 'watched')[1].trace), replayed.trace);
    console.log('dropped on the page, the same');
  });
  fs.rmSync(downloads, {recursive: true, force: true});
});
