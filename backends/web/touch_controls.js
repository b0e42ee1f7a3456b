// Play by touch: a stick and a Jump button that the game reads as joystick
// A, or (a page setting) four direction buttons and Jump that type the
// arrow keys and Space. They lie beside or below the picture, never on it:
// the layout is the page's CSS, keyed on the classes set here. Included
// ahead of the compiled game, after page.js.
(function () {
  'use strict';
  const page = Module.page;

  // A phone or a tablet: touch and no mouse. Such a page starts under
  // joystick control with the stick, as a page with a pad does.
  const touchDevice = navigator.maxTouchPoints > 0 &&
      !(window.matchMedia && window.matchMedia('(any-pointer: fine)').matches);
  // A tap holds the button from the game's first look at it for at least
  // this long, however soon the finger lifts (or the page was busy), so
  // that the game's next test of the button finds it.
  const shortestPressMs = 60;

  const mode = () => (page.settings && page.settings.touch === 'buttons' ? 'buttons' : 'stick');

  const touch = {
    device: touchDevice,
    inUse: touchDevice,  // the controls show with the key strip (key_strip.js)
    playing: null,       // in a room, where the play controls belong (null: not told yet)
    x: 0,                // the stick: -1 full left .. 1 full right
    y: 0,                // -1 full up .. 1 full down
    jumpDown: false,
    jumpFresh: false,    // pressed, and the game has not looked yet
    jumpUntil: 0,        // performance.now() until which a short tap still holds
  };
  page.touch = touch;

  // Joystick control when the game starts, for the stick on a touch device
  // (asked then, once the page's saved settings are read).
  touch.joystickAtStart = () => touchDevice && mode() === 'stick';

  // Joystick A as the stick leaves it, while the stick is there to be used:
  // null otherwise, and the game keeps what it read last.
  page.touchStick = () => {
    if (!touch.inUse || mode() !== 'stick') return null;
    if (touch.jumpFresh) {
      touch.jumpFresh = false;
      touch.jumpUntil = performance.now() + shortestPressMs;
    }
    return {x: touch.x, y: touch.y, jump: touch.jumpDown || performance.now() < touch.jumpUntil};
  };

  // A key typed as the keyboard types it: the game's own key handler takes
  // the event, so a tap and a key press reach the game alike.
  page.typeKey = (key, code) => {
    window.dispatchEvent(new KeyboardEvent('keydown', {key, code, bubbles: true, cancelable: true}));
  };

  const element = (tag, attributes, parent) => {
    const e = document.createElement(tag);
    // No destructuring in a for-of: the build's JavaScript optimizer drops it.
    for (const name of Object.keys(attributes)) e.setAttribute(name, attributes[name]);
    if (parent) parent.appendChild(e);
    return e;
  };

  // Holds `pointerdown` to one finger each: the element follows the finger
  // that pressed it until that finger lifts, whatever others do.
  const follow = (target, {down, move, up}) => {
    let finger = null;
    target.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      if (finger !== null) return;
      finger = e.pointerId;
      try {
        target.setPointerCapture(e.pointerId);
      } catch (error) {
        // a finger the browser no longer tracks
      }
      down(e);
    });
    target.addEventListener('pointermove', (e) => {
      if (e.pointerId === finger && move) move(e);
    });
    const end = (e) => {
      if (e.pointerId !== finger) return;
      finger = null;
      up(e);
    };
    target.addEventListener('pointerup', end);
    target.addEventListener('pointercancel', end);
    target.addEventListener('lostpointercapture', end);
  };

  const buildStick = (panel) => {
    const base = element('div', {id: 'stick', class: 'touch-control', role: 'button', 'aria-label': 'Stick'}, panel);
    const knob = element('div', {class: 'knob'}, base);
    let startX = 0;
    let startY = 0;
    const place = () => {
      knob.style.transform = `translate(${touch.x * 50}%, ${touch.y * 50}%)`;
    };
    // The finger's first place is the stick's rest; the travel to full
    // deflection is a third of the stick's width.
    follow(base, {
      down: (e) => {
        startX = e.clientX;
        startY = e.clientY;
        touch.x = 0;
        touch.y = 0;
        place();
      },
      move: (e) => {
        const travel = Math.max(1, base.clientWidth / 3);
        let dx = (e.clientX - startX) / travel;
        let dy = (e.clientY - startY) / travel;
        const length = Math.hypot(dx, dy);
        if (length > 1) {
          dx /= length;
          dy /= length;
        }
        touch.x = dx;
        touch.y = dy;
        place();
      },
      up: () => {
        touch.x = 0;
        touch.y = 0;
        place();
      },
    });
  };

  const buildJump = (panel) => {
    const jump = element('button', {id: 'jump', class: 'touch-control', type: 'button', 'aria-label': 'Jump'}, panel);
    jump.textContent = 'Jump';
    follow(jump, {
      down: () => {
        if (mode() === 'buttons') {
          page.typeKey(' ', 'Space');
          return;
        }
        touch.jumpDown = true;
        touch.jumpFresh = true;
      },
      up: () => {
        touch.jumpDown = false;
      },
    });
    return jump;
  };

  // Under keyboard control an arrow key starts Rix walking or climbing and
  // the next one stops him, so each tap types one key.
  const buildDirections = (panel) => {
    const cross = element('div', {id: 'directions', class: 'touch-control', role: 'group', 'aria-label': 'Directions'}, panel);
    const arrows = {Up: '\u2191', Left: '\u2190', Right: '\u2192', Down: '\u2193'};
    for (const name of Object.keys(arrows)) {
      const b = element('button', {class: `direction ${name.toLowerCase()}`, type: 'button', 'aria-label': name}, cross);
      b.textContent = arrows[name];
      follow(b, {down: () => page.typeKey(`Arrow${name}`, `Arrow${name}`), up: () => {}});
    }
  };

  const show = () => {
    const root = document.documentElement;
    root.classList.toggle('touch', touch.inUse);
    root.classList.toggle('touch-play', touch.inUse && touch.playing !== false);
    root.classList.toggle('touch-buttons', mode() === 'buttons');
    const choice = document.getElementById('touch-mode');
    if (choice) {
      choice.textContent = mode() === 'buttons' ? 'Use the stick' : 'Use buttons';
    }
  };
  touch.show = show;

  // What the front end waits for, as the game tells the page.
  page.touchAwaiting = (playing) => {
    touch.playing = playing;
    show();
  };

  const build = () => {
    const left = element('div', {id: 'touch-left', class: 'touch-panel'}, null);
    const right = element('div', {id: 'touch-right', class: 'touch-panel'}, null);
    const bar = document.getElementById('bar');
    document.body.insertBefore(left, bar);
    document.body.insertBefore(right, bar);
    buildStick(left);
    buildDirections(left);
    element('div', {id: 'strip', role: 'toolbar', 'aria-label': 'Keys'}, right);
    buildJump(right);
    const extras = element('div', {id: 'touch-extras'}, right);
    const full = element('button', {id: 'touch-fullscreen', type: 'button'}, extras);
    full.textContent = 'Full screen';
    full.addEventListener('click', () => page.toggleFullscreen());
    // The bar gives way on a touch screen; its Options button stays in reach here.
    const options = element('button', {id: 'touch-options', type: 'button'}, extras);
    options.textContent = 'Options';
    options.addEventListener('click', () => {
      const opener = document.getElementById('options');
      if (opener) opener.click();
    });
    const choice = element('button', {id: 'touch-mode', type: 'button'}, extras);
    choice.addEventListener('click', () => {
      if (!page.settings) page.settings = {};
      page.settings.touch = mode() === 'buttons' ? 'stick' : 'buttons';
      if (page.saveSettings) page.saveSettings();
      touch.x = 0;
      touch.y = 0;
      show();
    });
    show();
    // The controls coming and going change the canvas's size, not the
    // window's: the game fits its picture again as after a resize.
    const canvas = page.canvas();
    if (canvas && window.ResizeObserver) {
      new ResizeObserver(() => window.dispatchEvent(new Event('resize'))).observe(canvas);
    }
  };

  if (document.readyState === 'loading') window.addEventListener('DOMContentLoaded', build);
  else build();
})();
