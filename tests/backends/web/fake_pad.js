// A standard-layout game pad the test moves by hand, run in the page ahead
// of its own scripts: `window.testPad` is the pad.
'use strict';

function fakePad() {
  const pad = {
    id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 1,
    axes: [0, 0, 0, 0],
    buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0})),
  };
  window.testPad = pad;
  Object.defineProperty(navigator, 'getGamepads', {value: () => [pad, null, null, null]});
}

module.exports = {fakePad};
