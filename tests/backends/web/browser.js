// What every browser test needs: the page served from 127.0.0.1 by the test
// itself, Debian's Chromium in headless mode with a fresh profile (removed
// however the test ends), and a record of what the page says on its console.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const {execFileSync} = require('child_process');
const puppeteer = require('puppeteer-core');
const {scratchFolder, remove, closeOnSignal, processesGone} = require('./scratch');

const types = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.txt': 'text/plain',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves the files of `dirs` (the page first, then the tests' own files);
// a name in `redirects` is answered by a redirect to its address instead,
// and `headers` go with every answer. `server.asked` lists the names asked
// for. Addresses may be as long as a browser takes them (about 2 MB).
function serve(dirs, {redirects = {}, headers = {}} = {}) {
  return new Promise((resolve) => {
    const server = http.createServer({maxHeaderSize: 4 << 20}, (req, res) => {
      let name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '');
      // A folder's address is its index.html, as static hosts answer it.
      if (name === '' || name.endsWith('/')) name += 'index.html';
      server.asked.push(name);
      if (Object.hasOwn(redirects, name)) {
        res.writeHead(302, {...headers, Location: redirects[name]});
        res.end();
        return;
      }
      for (const dir of dirs) {
        const file = path.join(dir, name);
        if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) continue;
        res.writeHead(200, {...headers, 'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
        res.end(fs.readFileSync(file));
        return;
      }
      res.writeHead(404, headers);
      res.end();
    });
    server.asked = [];
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

function chromiumPath() {
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'])
      .toString().trim();
}

async function launch(profile) {
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`,
    '--remote-debugging-port=0', '--window-size=1024,768',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  // A signal is handled by ./scratch, which closes the browser first.
  return puppeteer.launch({
    executablePath: chromiumPath(),
    ignoreDefaultArgs: true,
    args: [...args, 'about:blank'],
    protocolTimeout: 120000,
    handleSIGINT: false,
    handleSIGTERM: false,
    handleSIGHUP: false,
  });
}

// The built page's folder, said plainly when the page is not built.
function pageFolder() {
  const pageDir = path.resolve(process.env.MOPSTER_WEB_DIR || 'build/web');
  for (const f of ['index.html', 'mopster.js', 'mopster.wasm']) {
    if (!fs.existsSync(path.join(pageDir, f))) throw new Error(`no ${f} in ${pageDir}: build the page first`);
  }
  return pageDir;
}

// Runs `body({page, url, browser, problems, open, server})` against a fresh
// browser, and fails the test on any error the page reports (a test takes
// out of `problems` those it causes on purpose). `extraDir` holds files
// served beside the page (scripts); `redirects` as serve() takes them;
// `pageDir` serves another folder than the built page's.
async function withPage(body, {extraDir = null, redirects = {}, pageDir = pageFolder()} = {}) {
  const server = await serve(extraDir ? [pageDir, extraDir] : [pageDir], {redirects});
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = scratchFolder('mopster-chromium-');
  let browser = null;
  let forget = () => {};
  const problems = [];
  // `beforeLoad` runs in the page ahead of its own scripts, given `args`.
  // `page.said` is every line of its console.
  const open = async (address, beforeLoad = null, ...args) => {
    const page = await browser.newPage();
    if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad, ...args);
    page.said = [];
    page.on('console', (m) => {
      page.said.push(m.text());
      if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
    });
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()}`));
    page.on('request', (r) => {
      if (!r.url().startsWith(url) && !r.url().startsWith('data:')) problems.push(`fetch elsewhere: ${r.url()}`);
    });
    await page.goto(address || url, {waitUntil: 'load'});
    return page;
  };
  // A Chromium that failed to start can leave a helper running for a moment,
  // which makes the profile's folder again.
  const close = async () => {
    if (browser) await browser.close();
    await processesGone(`--user-data-dir=${profile}\0`);
  };
  try {
    forget = closeOnSignal(close);
    browser = await launch(profile);
    await body({browser, url, problems, open, server});
    if (problems.length > 0) throw new Error(problems.join('\n'));
  } finally {
    forget();
    server.close();
    await close();
    remove(profile);
  }
}

// Waits until `predicate` (run in the page) is true; says what it waited for.
async function waitFor(page, predicate, what, timeout = 20000, arg = undefined) {
  try {
    await page.waitForFunction(predicate, {timeout, polling: 50}, arg);
  } catch (e) {
    throw new Error(`timed out waiting for ${what}`);
  }
}

// The text screen's or graphics screen's picture as the canvas holds it.
async function sourcePixels(page) {
  return page.evaluate(() => {
    const s = window.mopster.source;
    const d = s.getContext('2d').getImageData(0, 0, s.width, s.height).data;
    let text = '';
    for (let i = 0; i < d.length; i += 0x8000) text += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    return {width: s.width, height: s.height, rgba: btoa(text)};
  });
}

// A real key press through the DevTools protocol ('Space', 'ArrowRight', 'KeyC').
async function pressKey(page, key) {
  await page.keyboard.press(key);
}

function run(main) {
  main().then(() => process.exit(0), (e) => {
    console.error(`FAIL: ${e.message}`);
    process.exit(1);
  });
}

module.exports = {withPage, serve, pageFolder, waitFor, sourcePixels, pressKey, run};
