// The page side of the web host: the canvas at a whole-number scale, the keyboard, the speaker,
// the sleeping waits, the kept settings and the end of the program. The C++ side reaches it as
// Module.page (see page.cpp); window.plamenStatus tells a watcher (the browser test) what the
// program is doing.

Module.page = (() => {
  const WIDTH = 640;
  const HEIGHT = 480;
  const SETTINGS_KEY = 'plamen2/Plamen.cfg';
  // Answer bits of plamen_key_down, and the flags it takes (page.h).
  const PREVENT_DEFAULT = 1;
  const WAKE = 2;
  const TOGGLE_FULLSCREEN = 4;
  const RETIME = 8;
  const RELEASED = 64;

  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const status = {
    presents: 0,
    firstPresentAt: null,
    lastPresentAt: null,
    lastKeyAt: null,
    // For each key press that changed the picture: milliseconds from the keydown event to the
    // present that showed its effect.
    keyToPresent: [],
    waiting: '',  // 'time' or 'key' while the program sleeps
    ended: null,  // the exit code once the program has ended
    text: '',     // the screen's text as the live region shows it
  };
  window.plamenStatus = status;

  let wake = null;
  let timer = null;
  let running = false;  // the program's keyboard is there
  let finished = false;
  let keyPending = false;  // a key reached the program and nothing was presented since
  // The picture in the program's memory as an image, made again when the memory grows.
  let image = null;
  let imageAt = 0;

  // The largest whole number of device pixels per picture pixel that fits the window.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const fullscreen = document.fullscreenElement === stage;
    let width = window.innerWidth;
    let height = window.innerHeight;
    if (!fullscreen) {
      for (const id of ['keys', 'ended']) {
        const element = document.getElementById(id);
        if (!element.hidden) height -= element.offsetHeight;
      }
      height -= 16;
    }
    const scale = Math.max(1, Math.floor(Math.min(width * ratio / WIDTH, height * ratio / HEIGHT)));
    canvas.style.width = WIDTH * scale / ratio + 'px';
    canvas.style.height = HEIGHT * scale / ratio + 'px';
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  fit();

  // The PC speaker: one square-wave oscillator while a tone sounds. Browsers let a page start
  // sound only after the reader did something, so the AudioContext comes with the first key;
  // it is suspended whenever the speaker is silent.
  const speaker = {
    ctx: null,
    out: null,
    osc: null,
    hz: 0,
    start() {
      if (this.ctx !== null || typeof AudioContext === 'undefined') return;
      this.ctx = new AudioContext();
      this.out = this.ctx.createGain();
      this.out.gain.value = 0.25;
      this.out.connect(this.ctx.destination);
      this.apply();
    },
    set(hz) {
      this.hz = hz;
      this.apply();
    },
    apply() {
      if (this.ctx === null) return;
      if (this.hz > 0) {
        if (this.osc === null) {
          this.osc = this.ctx.createOscillator();
          this.osc.type = 'square';
          this.osc.frequency.value = this.hz;
          this.osc.connect(this.out);
          this.osc.start();
        } else {
          this.osc.frequency.setValueAtTime(this.hz, this.ctx.currentTime);
        }
        this.ctx.resume();
      } else {
        if (this.osc !== null) {
          this.osc.stop();
          this.osc.disconnect();
          this.osc = null;
        }
        this.ctx.suspend();
      }
    },
  };

  function storedSettings() {
    try {
      return localStorage.getItem(SETTINGS_KEY);
    } catch (e) {
      return null;
    }
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(() => {});
    }
  }

  // Passes a keydown or keyup event to the program and does what it answers.
  function passKey(event, released) {
    const strings = Module._plamen_key_strings();
    stringToUTF8(event.code, strings, 32);
    stringToUTF8(event.key, strings + 32, 32);
    const flags = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
        (event.getModifierState('AltGraph') ? 8 : 0) |
        (event.getModifierState('NumLock') ? 16 : 0) | (event.repeat ? 32 : 0) |
        (released ? RELEASED : 0);
    const answer = Module._plamen_key_down(flags);
    if (answer & PREVENT_DEFAULT) event.preventDefault();
    if (answer & TOGGLE_FULLSCREEN) toggleFullscreen();
    if (answer & WAKE) keyPending = true;
    if ((answer & (WAKE | RETIME)) && wake !== null) wake();
  }

  window.addEventListener('keydown', (event) => {
    speaker.start();
    if (!running || finished) return;
    status.lastKeyAt = performance.now();
    passKey(event, false);
  });
  // Only the release of the fast-forward key (Scroll Lock) means anything to the program.
  window.addEventListener('keyup', (event) => {
    if (running && !finished) passKey(event, true);
  });
  window.addEventListener('blur', () => {
    if (running && !finished) Module._plamen_focus_lost();
  });

  document.getElementById('restart').addEventListener('click', () => location.reload());

  Module.onRuntimeInitialized = () => {
    running = true;
  };

  return {
    speaker,
    tracing: new URLSearchParams(location.search).has('trace'),
    trace: [],
    sleep(what, timeoutMs) {
      status.waiting = what === 2 ? 'key' : 'time';
      return new Promise((resolve) => {
        wake = resolve;
        if (timeoutMs >= 0) timer = setTimeout(resolve, timeoutMs);
      }).then(() => {
        clearTimeout(timer);
        timer = null;
        wake = null;
        status.waiting = '';
      });
    },
    // Draws the rectangles (x, y, width, height each, in the heap at rects) of the picture at
    // rgba; the rest of the canvas keeps what it shows.
    present(rgba, rects, count) {
      if (image === null || image.data.buffer !== HEAPU8.buffer || imageAt !== rgba) {
        image = new ImageData(
            new Uint8ClampedArray(HEAPU8.buffer, rgba, WIDTH * HEIGHT * 4), WIDTH, HEIGHT);
        imageAt = rgba;
      }
      for (let i = 0; i < count; ++i) {
        const at = (rects >> 2) + 4 * i;
        context.putImageData(image, 0, 0, HEAP32[at], HEAP32[at + 1], HEAP32[at + 2],
                             HEAP32[at + 3]);
      }
      const now = performance.now();
      if (status.firstPresentAt === null) status.firstPresentAt = now;
      if (keyPending) status.keyToPresent.push(now - status.lastKeyAt);
      keyPending = false;
      status.lastPresentAt = now;
      ++status.presents;
    },
    // The screen's text in the live region, one element per text row. Only rows that changed
    // are touched, so a screen reader announces what changed (a key's echo, a new page).
    showText(text) {
      const region = document.getElementById('text');
      const lines = text === '' ? [] : text.slice(0, -1).split('\n');
      while (region.children.length > lines.length) region.lastElementChild.remove();
      lines.forEach((line, i) => {
        let row = region.children[i];
        if (row === undefined) {
          row = document.createElement('div');
          region.appendChild(row);
        }
        if (row.textContent !== line) row.textContent = line;
      });
      status.text = text;
    },
    showPointer(visible) {
      canvas.style.cursor = visible ? 'default' : 'none';
    },
    writeConsole(text) {
      const element = document.getElementById('console');
      element.textContent += text;
      element.hidden = false;
      console.log(text);
    },
    // The settings file is a few bytes of ASCII; local storage keeps it as a string of them.
    storedSettingsLength() {
      const text = storedSettings();
      return text === null ? -1 : text.length;
    },
    copyStoredSettings(out) {
      const text = storedSettings();
      for (let i = 0; i < text.length; ++i) HEAPU8[out + i] = text.charCodeAt(i) & 0xFF;
    },
    storeSettings(bytes, length) {
      try {
        localStorage.setItem(
            SETTINGS_KEY, String.fromCharCode.apply(null, HEAPU8.subarray(bytes, bytes + length)));
      } catch (e) {
        // A browser that keeps nothing: the setting lasts for this visit only.
      }
    },
    ended(exitCode) {
      finished = true;
      status.ended = exitCode;
      status.waiting = '';
      const line = document.getElementById('ended');
      document.getElementById('exit-code').textContent =
          exitCode === 0 ? '' : ' (exit code ' + exitCode + ')';
      line.hidden = false;
      fit();
      document.getElementById('restart').focus();
    },
  };
})();
