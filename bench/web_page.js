// Measures the browser page in headless Chromium (scripts/web-bench.sh runs
// it): what a player downloads (the page's files, raw and after gzip), the
// time from navigation to the first picture on the canvas on a first visit
// (a fresh profile) and on the next visit (warm: the browser's caches and
// the service worker), and the CPU the renderer process uses over 20 s of
// play (bench/bench_script.txt, as the window's benchmark plays it).
//   node bench/web_page.js [--runs N]
// It prints one "web ..." line of figures.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {execFileSync} = require('child_process');

const repo = path.resolve(__dirname, '..');
const {withPage, pageFolder, waitFor} = require(path.join(repo, 'tests', 'backends', 'web', 'browser.js'));

const runs = Number(process.argv[process.argv.indexOf('--runs') + 1]) || 5;
const hz = Number(execFileSync('getconf', ['CLK_TCK']).toString());

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// The moment the game's picture first reaches the visible canvas.
function watchFirstPicture() {
  const draw = CanvasRenderingContext2D.prototype.drawImage;
  CanvasRenderingContext2D.prototype.drawImage = function (...args) {
    if (window.firstPictureMs === undefined && this.canvas.id === 'screen') window.firstPictureMs = performance.now();
    return draw.apply(this, args);
  };
}

async function firstPicture(open, url) {
  const page = await open(url, watchFirstPicture);
  await waitFor(page, () => window.firstPictureMs !== undefined, 'the first picture');
  const ms = await page.evaluate(() => window.firstPictureMs);
  await page.close();
  return ms;
}

// The CPU ticks (user and system) of the processes below `pid` that match `type`.
function ticksOf(pid, type) {
  let total = 0;
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const cmdline = fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8');
      if (!cmdline.includes(`--type=${type}`) || !descends(Number(entry), pid)) continue;
      const fields = fs.readFileSync(`/proc/${entry}/stat`, 'utf8').split(') ')[1].split(' ');
      total += Number(fields[11]) + Number(fields[12]);
    } catch (e) {
      // gone meanwhile
    }
  }
  return total;
}

function descends(pid, ancestor) {
  for (let p = pid; p > 1;) {
    if (p === ancestor) return true;
    p = Number(fs.readFileSync(`/proc/${p}/stat`, 'utf8').split(') ')[1].split(' ')[1]);
  }
  return false;
}

async function main() {
  const built = pageFolder();
  const files = ['index.html', 'mopster.js', 'mopster.wasm', 'offline.js', 'sw.js', 'manifest.webmanifest',
    'icon-192.png', 'icon-512.png', 'icon-maskable.png'].filter((f) => fs.existsSync(path.join(built, f)));
  let raw = 0;
  let gzipped = 0;
  const parts = [];
  for (const f of files) {
    const bytes = fs.readFileSync(path.join(built, f));
    const z = zlib.gzipSync(bytes, {level: 9}).length;
    raw += bytes.length;
    gzipped += z;
    if (f.startsWith('mopster.')) parts.push(`${f.slice(8)}_gz ${z}`);
  }

  const cold = [];
  const warm = [];
  for (let i = 0; i < runs; i++) {
    await withPage(async ({url, open}) => {
      cold.push(await firstPicture(open, url));
      // The service worker, when there is one, keeps the page by now.
      await new Promise((r) => setTimeout(r, 1500));
      warm.push(await firstPicture(open, url));
    });
  }

  let renderer = 0;
  let gpu = 0;
  let pictures = 0;
  await withPage(async ({url, open, browser}) => {
    const page = await open(`${url}?script=bench_script.txt`);
    await waitFor(page, () => window.mopster.trace.some((l) => l.startsWith('{"scene":"play"')), 'play', 60000);
    await new Promise((r) => setTimeout(r, 1000));
    const pid = browser.process().pid;
    const before = [ticksOf(pid, 'renderer'), ticksOf(pid, 'gpu-process')];
    const uploadsBefore = await page.evaluate(() => window.mopster.uploads);
    await new Promise((r) => setTimeout(r, 20000));
    renderer = ((ticksOf(pid, 'renderer') - before[0]) * 100) / (20 * hz);
    gpu = ((ticksOf(pid, 'gpu-process') - before[1]) * 100) / (20 * hz);
    // How often the picture really changed, each change one repaint.
    pictures = ((await page.evaluate(() => window.mopster.uploads)) - uploadsBefore) / 20;
  }, {extraDir: __dirname});

  console.log(`web files ${files.length} raw ${raw} gz ${gzipped} ${parts.join(' ')} ` +
      `first_picture_cold_ms ${median(cold).toFixed(0)} (${cold.map((x) => x.toFixed(0)).join(',')}) ` +
      `first_picture_warm_ms ${median(warm).toFixed(0)} (${warm.map((x) => x.toFixed(0)).join(',')}) ` +
      `play_renderer_cpu ${renderer.toFixed(1)} play_gpu_process_cpu ${gpu.toFixed(1)} ` +
      `play_pictures_per_s ${pictures.toFixed(1)}`);
}

main().then(() => process.exit(0), (e) => {
  console.error(`web_page.js: ${e.message}`);
  process.exit(1);
});
