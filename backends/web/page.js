// The page around the game: the canvas and its 4:3 box, the caption, full
// screen, the speaker through Web Audio, and what tests read back (trace,
// sound log, shots, audio samples). Included ahead of the compiled game.
(function () {
  'use strict';
  const query = new URLSearchParams(window.location.search);

  // Options from the page's address: ?script=NAME (a file beside the page),
  // ?speed=PERCENT, ?trace=1, ?tap=1 (keep the first samples played).
  const args = [];
  if (query.has('script')) args.push('--script', query.get('script'), '--trace', 'page', '--sound-log', 'page');
  else if (query.has('trace')) args.push('--trace', 'page', '--sound-log', 'page');
  if (query.has('speed')) args.push('--speed', query.get('speed'));
  // ?record=1: the game's input as a script, to be replayed headless.
  if (query.has('record')) args.push('--record', 'page');
  Module.arguments = args;

  const page = {
    trace: [],
    soundLog: [],
    recordedInput: [],  // ?record=1: the game's input as a script
    shots: {},
    tap: query.has('tap') ? [] : null,
    tapLimit: 48000 * 4,
    exitCode: null,
    ready: false,
    audio: null,
    voice: 0,
    source: document.createElement('canvas'),
    enlarged: document.createElement('canvas'),
    uploaded: null,  // the bytes the source canvas holds
    uploads: 0,  // how many pictures it has held
    drawing: '',  // how the canvas was last drawn
  };
  Module.page = page;
  window.mopster = page;

  page.canvas = () => document.getElementById('screen');

  function sameBytes(a, b) {
    if ((a.byteOffset | b.byteOffset) & 3) return a.every((v, i) => v === b[i]);
    const x = new Uint32Array(a.buffer, a.byteOffset, a.length >> 2);
    const y = new Uint32Array(b.buffer, b.byteOffset, b.length >> 2);
    for (let i = 0; i < x.length; i++) if (x[i] !== y[i]) return false;
    return true;
  }

  // The picture at its own size (320x200 or 640x200), RGBA.
  page.upload = (rgba, width, height) => {
    const s = page.source;
    if (s.width !== width || s.height !== height) {
      s.width = width;
      s.height = height;
    }
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    // Most frames show what the last one did (a held picture, a wait): the
    // canvas then keeps it, and the browser has nothing to paint again.
    const last = page.uploaded;
    if (last && last.length === bytes.length && sameBytes(last, bytes)) return;
    page.uploaded = bytes.slice();
    page.uploads++;
    s.getContext('2d').putImageData(new ImageData(page.uploaded.slice(), width, height), 0, 0);
  };

  // The canvas's size in real pixels, as the page lays it out now.
  page.fitCanvas = () => {
    const c = page.canvas();
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(c.clientWidth * ratio));
    const h = Math.max(1, Math.round(c.clientHeight * ratio));
    if (c.width !== w || c.height !== h) {
      c.width = w;
      c.height = h;
    }
    return [w, h];
  };

  // Sharp whole-number enlargement first, then one step into the box:
  // smooth for sharp scaling, plain for the others.
  page.draw = (x, y, w, h, kx, ky, smooth = true) => {
    const c = page.canvas();
    // The same picture drawn the same way at the same size is there already.
    const drawing = [x, y, w, h, kx, ky, smooth, c.width, c.height, page.uploads].join();
    if (drawing === page.drawing) return;
    page.drawing = drawing;
    const ctx = c.getContext('2d');
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, c.width, c.height);
    const s = page.source;
    if (w <= 0 || h <= 0 || s.width === 0) return;
    const e = page.enlarged;
    if (e.width !== s.width * kx || e.height !== s.height * ky) {
      e.width = s.width * kx;
      e.height = s.height * ky;
    }
    const ectx = e.getContext('2d');
    ectx.imageSmoothingEnabled = false;
    ectx.drawImage(s, 0, 0, e.width, e.height);
    ctx.imageSmoothingEnabled = smooth;
    ctx.imageSmoothingQuality = 'high';
    ctx.drawImage(e, x, y, w, h);
  };

  // What the player saves: a screenshot, a recording.
  page.downloaded = [];
  page.download = (blob, name) => {
    page.downloaded.push(name);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  };
  page.downloadPicture = (rgba, width, height, name) => {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const data = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4).slice();
    canvas.getContext('2d').putImageData(new ImageData(data, width, height), 0, 0);
    canvas.toBlob((blob) => page.download(blob, name), 'image/png');
  };

  page.keepShot = (name) => {
    const s = page.source;
    const image = s.getContext('2d').getImageData(0, 0, s.width, s.height);
    page.shots[name] = {width: s.width, height: s.height, rgba: image.data};
  };

  // What a test compares: the kept picture as base64 RGBA.
  page.shotBase64 = (name) => {
    const shot = page.shots[name];
    if (!shot) return null;
    let text = '';
    for (let i = 0; i < shot.rgba.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, shot.rgba.subarray(i, i + 0x8000));
    }
    return {width: shot.width, height: shot.height, rgba: btoa(text)};
  };

  // Browsers let sound start only from a key press or a click. Buffers of
  // 256 samples (5.3 ms at 48 kHz) keep a stop quick to be heard.
  page.startAudio = () => {
    if (page.audio || !page.voice) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    let context;
    try {
      context = new Context({sampleRate: 48000, latencyHint: 'interactive'});
    } catch (e) {
      context = new Context();
    }
    const node = context.createScriptProcessor(256, 0, 1);
    const voice = page.voice;
    Module._mopster_audio_start(voice, context.sampleRate);
    node.onaudioprocess = (event) => {
      const out = event.outputBuffer.getChannelData(0);
      const samples = Module._mopster_audio_render(voice, out.length);
      out.set(new Float32Array(HEAPU8.buffer, samples, out.length));
      if (page.tap && page.tap.length < page.tapLimit) page.tap.push(...out);
    };
    node.connect(context.destination);
    page.audio = context;
    if (context.state !== 'running') context.resume();
  };
  for (const type of ['keydown', 'mousedown', 'touchstart']) {
    window.addEventListener(type, page.startAudio, {capture: true});
  }

  // A hidden tab is not heard (the game pauses itself, as the settings say).
  document.addEventListener('visibilitychange', () => {
    if (!page.audio) return;
    if (document.hidden) page.audio.suspend();
    else page.audio.resume();
  });

  // Games the player asks for: one recorded from its start (the Record
  // switch; off again, the recording so far is saved), or a recording
  // watched (the Watch button, or a file dropped on the page).
  page.runs = [];
  page.runStarted = (kind) => {
    page.trace = [];
    page.soundLog = [];
    page.runKind = ['plain', 'recorded', 'watched'][kind];
  };
  page.runEnded = () => page.runs.push({kind: page.runKind, trace: page.trace, soundLog: page.soundLog});
  page.recording = false;
  page.recordingChanged = (on) => {
    page.recording = on;
    const button = document.getElementById('record');
    if (button) button.setAttribute('aria-pressed', on ? 'true' : 'false');
  };
  page.watch = async (file) => {
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (!page.backend) return;
    const copy = Module._malloc(Math.max(1, bytes.length));
    HEAPU8.set(bytes, copy);
    Module._mopster_page_watch(page.backend, copy, bytes.length);
  };
  const pageButton = (id, action) => {
    const button = document.getElementById(id);
    if (button) button.addEventListener('click', () => {
      action(button);
      button.blur();
    });
  };
  window.addEventListener('DOMContentLoaded', () => {
    pageButton('screenshot', () => page.backend && Module._mopster_page_screenshot(page.backend));
    pageButton('record', () => page.backend && Module._mopster_page_record(page.backend, page.recording ? 0 : 1));
    const picker = document.getElementById('recording');
    pageButton('watch', () => picker && picker.click());
    if (picker) picker.addEventListener('change', () => {
      if (picker.files.length > 0) page.watch(picker.files[0]);
      picker.value = '';
    });
  });
  window.addEventListener('dragover', (e) => e.preventDefault());
  window.addEventListener('drop', (e) => {
    e.preventDefault();
    if (e.dataTransfer && e.dataTransfer.files.length > 0) page.watch(e.dataTransfer.files[0]);
  });

  page.toggleFullscreen = () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  };

  const caption = {
    keyboard: 'Arrows walk and climb · Space jumps · End, PgDn one step · Esc leaves · ' +
        'Pause or Ctrl+P pauses · F2 options · F12 screenshot · Menu: P play, S sound, C control, V scores',
    pad: 'Game pad: stick walks and climbs, A jumps, Start pauses, Start with Back options · ' +
        'Esc leaves · F2 options · F12 screenshot · Menu: P play, S sound, C control, V scores',
  };
  page.showCaption = () => {
    const pads = navigator.getGamepads ? Array.from(navigator.getGamepads()).filter((p) => p) : [];
    const text = document.getElementById('keys');
    if (text) text.textContent = pads.length > 0 ? caption.pad : caption.keyboard;
  };
  window.addEventListener('gamepadconnected', page.showCaption);
  window.addEventListener('gamepaddisconnected', page.showCaption);
  window.addEventListener('DOMContentLoaded', () => {
    page.showCaption();
    const button = document.getElementById('fullscreen');
    if (button) button.addEventListener('click', () => {
      page.toggleFullscreen();
      button.blur();
    });
  });

  // How long the page took from its address to the game's first screen.
  page.started = () => {
    page.readyMs = performance.now();
    page.ready = true;
  };

  page.addLine = (list, text) => [page.trace, page.soundLog, page.recordedInput][list].push(text);

  page.ended = (code) => {
    page.exitCode = code;
    const note = document.getElementById('ended');
    if (note) note.hidden = false;
  };

  // A script beside the page, its bytes as they are. A redirect is not
  // followed: a name beside the page could lead to another site. The reading
  // stops at `largest` bytes. The outcomes are web_main.cpp's Fetched.
  const fetched = {whole: 0, elsewhere: 1, refused: 2, unreachable: 3, tooLarge: 4};
  page.fetchScript = async (name, largest) => {
    const address = new URL(name, document.baseURI);
    try {
      const response = await fetch(address, {credentials: 'same-origin', redirect: 'manual'});
      if (response.type === 'opaqueredirect' || response.redirected || response.url !== address.href) {
        return {outcome: fetched.elsewhere};
      }
      if (!response.ok) {
        if (response.body) response.body.cancel();
        return {outcome: fetched.refused, status: response.status};
      }
      const parts = [];
      let size = 0;
      if (response.body) {
        const reader = response.body.getReader();
        for (;;) {
          const {done, value} = await reader.read();
          if (done) break;
          size += value.length;
          if (size > largest) {
            reader.cancel();
            return {outcome: fetched.tooLarge};
          }
          parts.push(value);
        }
      }
      const bytes = new Uint8Array(size);
      let at = 0;
      for (const part of parts) {
        bytes.set(part, at);
        at += part.length;
      }
      return {outcome: fetched.whole, bytes};
    } catch (e) {
      return {outcome: fetched.unreachable};
    }
  };

  // The folder HS.DAT lives in, filled from the site's IndexedDB.
  page.loadScores = async (folder) => {
    try {
      FS.mkdir(folder);
    } catch (e) {
      // already there
    }
    FS.mount(IDBFS, {}, folder);
    await new Promise((resolve) => FS.syncfs(true, (error) => {
      if (error) console.warn('mopster: the saved high scores could not be read back');
      resolve();
    }));
  };

  // The folder copied to the database in one transaction. A save while
  // another is on its way is done once that one ends, so the database always
  // ends with the newest table.
  page.saving = false;
  page.saveAgain = false;
  page.savedCount = 0;
  page.keepScores = () => {
    if (page.saving) {
      page.saveAgain = true;
      return;
    }
    page.saving = true;
    const done = (error) => {
      if (error) console.warn('mopster: the high scores could not be kept in this browser');
      page.savedCount += 1;
      if (page.saveAgain) {
        page.saveAgain = false;
        FS.syncfs(false, done);
      } else {
        page.saving = false;
      }
    };
    FS.syncfs(false, done);
  };

  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);
})();
