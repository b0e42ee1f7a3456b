// The page's speaker: after the first key press (browsers start sound only
// then) the samples Web Audio plays begin with the title tune's first note,
// at the frequency of the first tone the headless run queues.
'use strict';
const path = require('path');
const {withPage, waitFor, pressKey, run} = require('./browser');
const {playHeadless, scriptFolder} = require('./headless');

const [binary] = process.argv.slice(2);

// Frequency of a run of samples from the median time between its rising
// zero crossings, so that one late audio buffer does not throw it off.
function frequency(samples, rate) {
  const rising = [];
  for (let i = 1; i < samples.length; i++) {
    if (samples[i - 1] < 0 && samples[i] >= 0) rising.push(i - samples[i] / (samples[i] - samples[i - 1]));
  }
  if (rising.length < 3) return 0;
  const periods = rising.slice(1).map((x, i) => x - rising[i]).sort((a, b) => a - b);
  return rate / periods[Math.floor(periods.length / 2)];
}

run(async () => {
  const reference = playHeadless(binary,
      path.join(scriptFolder({'title.txt': 'key Space\nwait 200\nquit\n'}), 'title.txt'), 100);
  const first = JSON.parse(reference.soundLog[0]);
  if (!first.tone) throw new Error(`the headless run starts with ${reference.soundLog[0]}`);

  await withPage(async ({url, open}) => {
    const page = await open(`${url}?tap=1`);
    await waitFor(page, () => window.mopster.ready, 'the game to start');
    await pressKey(page, 'Space');
    await waitFor(page, () => window.mopster.audio && window.mopster.audio.state === 'running',
        'the audio to start after the key press');
    await waitFor(page, () => window.mopster.tap.some((s) => Math.abs(s) > 0.01), 'sound in the samples');
    // A tenth of a second of the note, its fade-in left out.
    await waitFor(page, () => {
      const t = window.mopster.tap;
      const start = t.findIndex((s) => Math.abs(s) > 0.01);
      return t.length > start + 0.12 * window.mopster.audio.sampleRate;
    }, 'a tenth of a second of the first note');
    const {samples, rate} = await page.evaluate(() => {
      const t = window.mopster.tap;
      const r = window.mopster.audio.sampleRate;
      const start = t.findIndex((s) => Math.abs(s) > 0.01) + Math.round(0.005 * r);
      return {samples: t.slice(start, start + Math.round(0.1 * r)), rate: r};
    });
    const peak = Math.max(...samples.map(Math.abs));
    const hz = frequency(samples, rate);
    console.log(`first note: ${hz.toFixed(1)} Hz at ${rate} Hz sampling, peak ${peak.toFixed(3)}; ` +
        `headless queues ${first.tone} Hz first`);
    if (Math.abs(hz - first.tone) > first.tone * 0.005) {
      throw new Error(`the first note sounds at ${hz.toFixed(1)} Hz, not ${first.tone} Hz`);
    }
    if (peak < 0.1) throw new Error(`the first note is too quiet (peak ${peak})`);
  });
});
