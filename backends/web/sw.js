// Keeps the page's files for playing with no network. scripts/web.sh fills
// in the build's name (a hash of its files) and the list of files, so that
// each build has a cache of its own: a new build is fetched whole into its
// own cache and only then takes over, and the old build's cache goes. The
// high-score table and the settings live in the site's IndexedDB and
// localStorage, which this worker never touches.
'use strict';
const build = '@BUILD@';
const files = [@FILES@];

// Two copies of the game on one site (in two folders) keep their own caches.
const prefix = `mopster ${self.registration.scope} `;
const cacheName = prefix + build;
const addresses = new Set(files.map((f) => new URL(f, self.registration.scope).href));
const start = new URL('./', self.registration.scope).href;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // Past the browser's own cache: the files must be this build's.
    await cache.addAll([...addresses].map((a) => new Request(a, {cache: 'reload'})));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(prefix) && name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The page's own files come from the cache; anything else (a script beside
// the page) goes to the network as it would without the worker.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  url.search = '';
  url.hash = '';
  let address = url.href;
  if (address === start) address = new URL('index.html', start).href;
  if (!addresses.has(address)) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const kept = await cache.match(address);
    return kept || fetch(event.request);
  })());
});
