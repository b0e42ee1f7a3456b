// Makes the page playable offline: registers the service worker beside the
// page (sw.js), which keeps the page's files for the next visits. Browsers
// run service workers only on https:// and on this computer's own
// addresses; elsewhere, and from a file, the page is fetched as before.
(function () {
  'use strict';
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch((e) => {
      console.warn(`mopster: the page cannot be kept for playing offline (${e.message})`);
    });
  });
})();
