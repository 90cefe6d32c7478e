// The page side of the web host: the canvas, the keyboard and the strip's keys, touch, the
// speaker, the sleeping waits, the kept settings and the end of the program. The C++ side
// reaches it as Module.page (see page.cpp); the page around it is window.plamenUi (page_ui.js);
// window.plamenStatus tells a watcher (the browser test) what the program is doing.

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
    text: '',     // the screen's text, frames and all, as the runner's --text gives it
  };
  window.plamenStatus = status;

  let wake = null;
  let timer = null;
  let running = false;  // the program's keyboard is there
  let finished = false;
  let keyPending = false;
  let readingDue = false;  // the live region is to follow the screen's text after a frame
  function showReadingDue() {
    if (!readingDue) return;
    readingDue = false;
    window.plamenUi.showReading(status.text);
  }  // a key reached the program and nothing was presented since
  // The picture in the program's memory as an image, made again when the memory grows.
  let image = null;
  let imageAt = 0;

  // The PC speaker: one square-wave oscillator while a tone sounds. Browsers let a page start
  // sound only from what counts as the reader's own action (a key, a click, the lifting of a
  // finger, not its touching down), so the AudioContext comes with the first of those; it is
  // suspended whenever the speaker is silent.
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

  // Does what the program answered to a key or a tap.
  function answered(answer) {
    // Alt+Enter: the picture alone, as the window shows it.
    if (answer & TOGGLE_FULLSCREEN) window.plamenUi.toggleFullscreen(stage);
    if (answer & WAKE) keyPending = true;
    if ((answer & (WAKE | RETIME)) && wake !== null) wake();
    return (answer & PREVENT_DEFAULT) !== 0;
  }

  // Passes a key press or release to the program: code and key as a KeyboardEvent names them,
  // and its modifiers. Returns whether the key was the program's.
  function sendKey(key, released) {
    if (!running || finished) return false;
    if (!released) status.lastKeyAt = performance.now();
    const strings = Module._plamen_key_strings();
    stringToUTF8(key.code, strings, 32);
    stringToUTF8(key.key, strings + 32, 32);
    const flags = (key.shift ? 1 : 0) | (key.ctrl ? 2 : 0) | (key.alt ? 4 : 0) |
        (key.altGraph ? 8 : 0) | (key.numLock ? 16 : 0) | (key.repeat ? 32 : 0) |
        (released ? RELEASED : 0);
    return answered(Module._plamen_key_down(flags));
  }

  // The keyboard is the program's while the picture, or nothing in particular, has the focus
  // (and in the system keyboard's field); the page's controls keep their own keys, and Tab and
  // Shift+Tab always move the focus on, so that nothing traps the keyboard.
  function programsKey(event) {
    // WebKitGTK names Shift+Tab's key "Unidentified"; its code is Tab.
    if ((event.key === 'Tab' || event.code === 'Tab') && !event.ctrlKey && !event.altKey) return false;
    const target = event.target;
    return target === canvas || target === stage || target === document.body ||
        target === document.documentElement || target === document.getElementById('typing');
  }

  // Keys that a phone's keyboard may send without a code: their code is their name.
  const NAMED_KEY = /^(Enter|Backspace|Escape|Delete|Home|End|PageUp|PageDown|Arrow(Up|Down|Left|Right))$/;

  function passKey(event, released) {
    const code = event.code === '' && NAMED_KEY.test(event.key) ? event.key : event.code;
    const key = {code, key: event.key, shift: event.shiftKey, ctrl: event.ctrlKey,
                 alt: event.altKey, altGraph: event.getModifierState('AltGraph'),
                 numLock: event.getModifierState('NumLock'), repeat: event.repeat};
    if (sendKey(key, released)) event.preventDefault();
  }

  for (const type of ['keydown', 'click', 'pointerup', 'touchend']) {
    window.addEventListener(type, () => speaker.start(), true);
  }
  // A key event for the program. Only the release of the fast-forward key (Scroll Lock) means
  // anything to it; it counts wherever the focus went meanwhile.
  function keyEvent(event) {
    if (event.type === 'keyup') {
      passKey(event, true);
    } else if (programsKey(event)) {
      passKey(event, false);
    }
  }
  // The key events that came before the program's first wait (those of the page's first
  // moments too, which index.html kept), given to the program in their order once it waits.
  const tracing = new URLSearchParams(location.search).has('trace');
  const earlyKeys = window.plamenEarly ? window.plamenEarly.take() : [];
  let waited = false;
  function keyOrEarly(event) {
    if (waited) {
      keyEvent(event);
    } else {
      earlyKeys.push(event);
    }
  }
  window.addEventListener('keydown', keyOrEarly);
  window.addEventListener('keyup', keyOrEarly);
  window.addEventListener('blur', () => {
    if (running && !finished) Module._plamen_focus_lost();
  });

  Module.onRuntimeInitialized = () => {
    running = true;
  };

  return {
    speaker,
    sendKey,
    // A touch or click at that picture pixel.
    tap(x, y) {
      if (!running || finished) return;
      status.lastKeyAt = performance.now();
      answered(Module._plamen_tap(x, y));
    },
    tracing,
    // The keys of the address's #keys= (a link to a screen), or null.
    linkKeys() {
      const hash = location.hash;
      if (!hash.startsWith('#keys=')) return null;
      try {
        return decodeURIComponent(hash.slice('#keys='.length));
      } catch (e) {
        return null;
      }
    },
    // The address of the screen on show: this page with the keys that lead there.
    linkAddress() {
      if (!running) return null;
      const keys = UTF8ToString(Module._plamen_link_keys());
      // Braces and plus signs stay readable; a fragment may hold them as they are.
      const encoded = encodeURIComponent(keys).replace(/%7B/g, '{').replace(/%7D/g, '}')
                          .replace(/%2B/g, '+');
      return location.href.split('#')[0] + '#keys=' + encoded;
    },
    trace: [],
    sleep(what, timeoutMs) {
      status.waiting = what === 2 ? 'key' : 'time';
      const sleeping = new Promise((resolve) => {
        wake = resolve;
        if (timeoutMs >= 0) timer = setTimeout(resolve, timeoutMs);
      });
      if (!waited) {
        // Once the program is asleep (not from inside its call here): the keys kept so far.
        waited = true;
        Promise.resolve().then(() => earlyKeys.splice(0).forEach(keyEvent));
      }
      return sleeping.then(() => {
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
      if (status.firstPresentAt === null) {
        status.firstPresentAt = now;
        // For the browser test: the picture of the first present, which the page drew first.
        if (tracing) {
          let bytes = '';
          for (let i = 0; i < image.data.length; i += 0x8000) {
            bytes += String.fromCharCode.apply(null, image.data.subarray(i, i + 0x8000));
          }
          status.firstPicture = btoa(bytes);
        }
      }
      if (keyPending) status.keyToPresent.push(now - status.lastKeyAt);
      keyPending = false;
      status.lastPresentAt = now;
      ++status.presents;
    },
    // The screen's text: kept as it is for the clipboard, and its words in the live region,
    // which for the first screen follow once its picture is on the screen.
    showText(text) {
      status.text = text;
      if (readingDue) return;
      if (status.presents > 1 || document.visibilityState !== 'visible') {
        window.plamenUi.showReading(text);
        return;
      }
      readingDue = true;
      requestAnimationFrame(() => setTimeout(showReadingDue));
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
    // Whether the browser kept it: a refusal (storage full or switched off) is the program's
    // failed write, as a full disk would be.
    storeSettings(bytes, length) {
      try {
        localStorage.setItem(
            SETTINGS_KEY, String.fromCharCode.apply(null, HEAPU8.subarray(bytes, bytes + length)));
        return true;
      } catch (e) {
        return false;
      }
    },
    // settingsFault: the program stopped while it read the setting that the page kept.
    ended(exitCode, settingsFault) {
      showReadingDue();
      finished = true;
      status.ended = exitCode;
      status.waiting = '';
      const kept = settingsFault ? storedSettings() : null;
      window.plamenUi.ended(exitCode, kept, () => {
        try {
          localStorage.removeItem(SETTINGS_KEY);
        } catch (e) {
          // nothing was kept
        }
      });
    },
  };
})();
