// The options screen's ways in from the page: the Options button opens it
// (as F2 and the pad's Start held with Back do), and a tap or click on the
// canvas chooses the line under it while it is open.
(function () {
  'use strict';
  const page = Module.page;
  page.openOptions = () => {
    if (page.backend) Module._mopster_page_options(page.backend);
  };
  window.addEventListener('DOMContentLoaded', () => {
    const button = document.getElementById('options');
    if (button) button.addEventListener('click', () => {
      page.openOptions();
      button.blur();
    });
    const canvas = page.canvas();
    if (canvas) canvas.addEventListener('pointerdown', (e) => {
      if (!page.backend || canvas.clientWidth <= 0 || canvas.clientHeight <= 0) return;
      const x = Math.floor(e.offsetX * canvas.width / canvas.clientWidth);
      const y = Math.floor(e.offsetY * canvas.height / canvas.clientHeight);
      Module._mopster_page_tap(page.backend, x, y);
    });
  });
})();
