// The key strip in the page: one button for each key the game can use now,
// as the game hands them over, and a tap on one types it. The game decides
// which keys there are and whether the strip shows; this only draws them and
// tells the game of taps, touches and key presses. At the name entry a
// phone's own keyboard can type too, through a hidden text field. Included
// ahead of the compiled game, after touch_controls.js.
(function () {
  'use strict';
  const page = Module.page;
  const nameEntry = 4;  // platform::Awaiting::NameEntry

  const owner = () => page.stripOwner || 0;

  // A name in the game's own 8x8 font: the glyphs drawn once into a mask,
  // painted in the button's colour. Each dot is drawn as a block of
  // `dot` pixels, so that the browser's smoothing of the mask stays at
  // the edges of the blocks.
  const dot = 4;
  const lettered = new Map();
  page.letter = (text) => {
    const span = document.createElement('span');
    span.className = 'lettered';
    span.setAttribute('aria-hidden', 'true');
    if (!Module._mopster_glyph) {
      span.textContent = text;
      return span;
    }
    if (!lettered.has(text)) {
      const c = document.createElement('canvas');
      c.width = 8 * dot * text.length;
      c.height = 8 * dot;
      const ctx = c.getContext('2d');
      for (let i = 0; i < text.length; i++) {
        const rows = Module._mopster_glyph(text.charCodeAt(i) & 0xff);
        for (let y = 0; y < 8; y++) {
          for (let x = 0; x < 8; x++) {
            if (HEAPU8[rows + y] & (0x80 >> x)) ctx.fillRect((i * 8 + x) * dot, y * dot, dot, dot);
          }
        }
      }
      lettered.set(text, c.toDataURL());
    }
    const mask = `url(${lettered.get(text)})`;
    span.style.webkitMaskImage = mask;
    span.style.maskImage = mask;
    span.style.width = `${text.length}em`;
    return span;
  };
  const typeOnStrip = (index) => {
    if (owner()) Module._mopster_strip_tap(owner(), index);
  };

  // The field the phone's keyboard types into; emptied after each letter.
  let field = null;
  const buildField = () => {
    field = document.createElement('input');
    field.id = 'name-field';
    field.type = 'text';
    field.setAttribute('aria-label', 'Name');
    field.setAttribute('autocomplete', 'off');
    field.setAttribute('autocapitalize', 'characters');
    field.setAttribute('spellcheck', 'false');
    document.body.appendChild(field);
    // A keyboard that names its keys types through the game's own key
    // handler already; one that does not ("Unidentified") is read from what
    // it puts into the field.
    let named = false;
    field.addEventListener('keydown', (e) => {
      named = e.key !== 'Unidentified' && e.key !== 'Process' && e.keyCode !== 229;
    });
    field.addEventListener('input', (e) => {
      if (!named) {
        if (e.inputType === 'deleteContentBackward') page.typeKey('Backspace', 'Backspace');
        for (const c of e.data || '') {
          if (c >= ' ' && c <= '~') page.typeKey(c, '');
        }
      }
      named = false;
      field.value = '';
    });
  };

  let drawn = '';
  page.showStrip = (strip, show) => {
    const box = document.getElementById('strip');
    if (!box) return;
    box.hidden = !show;
    page.touch.inUse = show;
    if (!show) {
      page.touch.x = 0;
      page.touch.y = 0;
    }
    page.touch.show();
    const jump = document.getElementById('jump');
    if (jump && !jump.querySelector('.lettered') && Module._mopster_glyph) {
      jump.replaceChildren(page.letter('Jump'));
    }
    // The same keys again (a touch, the menu told again) are left as drawn.
    const keys = JSON.stringify(strip);
    if (keys === drawn) return;
    drawn = keys;
    box.replaceChildren();
    box.classList.toggle('picker', strip.picker || strip.awaiting === nameEntry);
    let row = null;
    let rowNumber = -1;
    strip.keys.forEach((key, index) => {
      if (key.row !== rowNumber || !row) {
        row = document.createElement('div');
        row.className = 'strip-row';
        box.appendChild(row);
        rowNumber = key.row;
      }
      const b = document.createElement('button');
      b.type = 'button';
      b.className = 'strip-key';
      b.setAttribute('aria-label', key.name);
      b.appendChild(page.letter(key.name));
      b.addEventListener('click', () => typeOnStrip(index));
      row.appendChild(b);
    });
    if (strip.awaiting === nameEntry && page.touch && page.touch.device) {
      const row2 = document.createElement('div');
      row2.className = 'strip-row';
      const b = document.createElement('button');
      b.type = 'button';
      b.className = 'strip-key';
      b.setAttribute('aria-label', 'Keyboard');
      b.appendChild(page.letter('Keyboard'));
      b.addEventListener('click', () => field && field.focus());
      row2.appendChild(b);
      box.appendChild(row2);
    }
  };

  // A touch shows the strip; a key pressed on a real keyboard puts it away.
  // A mouse leaves it as it is: whoever has one has a keyboard too, and the
  // page under the mouse stays where it was. The page's own typed keys, and
  // the phone keyboard's letters in the name field, are no key presses.
  window.addEventListener('pointerdown', (e) => {
    if (owner() && e.pointerType !== 'mouse') Module._mopster_strip_input(owner(), 1);
  }, {capture: true});
  window.addEventListener('keydown', (e) => {
    if (owner() && e.isTrusted && e.target !== field) Module._mopster_strip_input(owner(), 0);
  }, {capture: true});

  if (document.readyState === 'loading') window.addEventListener('DOMContentLoaded', buildField);
  else buildField();
})();
