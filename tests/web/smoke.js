const {withPage, waitFor, run} = require('./browser');
run(async () => withPage(async ({open, problems}) => {
  const page = await open();
  await waitFor(page, () => window.mopster && window.mopster.ready, 'start');
  await new Promise(r => setTimeout(r, 1000));
  const s = await page.evaluate(() => [window.mopster.source.width, window.mopster.source.height, document.hidden, document.getElementById('keys').textContent]);
  console.log(s, problems);
  await page.screenshot({path: '/tmp/web-shot.png'});
}));
