// The magazine in a web page, in the browser engine that PLAMEN_ENGINE names (engines.js): the
// same keys as a runner script must give the runner's trace and its screenshot's pixels on the
// canvas; an arrow key arrives as 0 and its scan code, the speaker sounds the divisor's true
// frequency, a waiting page uses no CPU, the screen's words are in a live region that screen
// readers hear (without its frames), Tab leaves the picture, a saved setting is there again
// after the page is reloaded, and Scroll Lock held there fast-forwards the title to the same
// main menu. On a phone's screen, taps on the picture and the strip of keys, the system keyboard
// and the held fast-forward give the runner's trace and pixels for the same keys; taps land on
// the choice under the finger where the picture lies off the page's corner (beside the words,
// scrolled, in landscape); the page can be installed and runs offline; a stored setting that
// the program cannot read can be left out, on the reader's choice.
//
// Real time is real here: the title stays 65.5 s before the menu, so the test loads the page
// twice only (about two minutes in all) and visits every screen in one run.

'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const test = require('node:test');

const {fileSizes} = require('./chromium');
const {currentEngine} = require('./engines');
const {runHeadless} = require('./headless_runner');
const {publish} = require('./publish');
const {serve} = require('./static_server');

const engine = currentEngine();

// A step that timed out leaves its browser waiting on it: once every test has ended, the run ends
// whatever still holds it open (the engines' processes end with it).
test.after(() => {
  setTimeout(() => process.exit(), 10000).unref();
});
// What only Chromium's DevTools protocol tells: skipped, with the reason, in the other engines.
const DEVTOOLS_ONLY = engine.devtools ? {} : {skip: 'Chromium\'s DevTools protocol only'};

const ROOT = path.resolve(__dirname, '..', '..', '..');
const WEB_DIR = path.resolve(process.env.PLAMEN_WEB_DIR || path.join(ROOT, 'build/web'));
const RUN_DIR = path.resolve(process.env.PLAMEN_RUN_DIR || path.join(ROOT, 'build/default/Plamen'));

// The intro's sounding steps and its long wait, with a margin for a loaded machine.
const MENU_TIMEOUT_MS = 100000;
const STEP_TIMEOUT_MS = 30000;
const CPU_WINDOW_MS = 5000;
// When set, a picture of the page at every step goes into this folder, to look at.
const SHOTS_DIR = process.env.PLAMEN_WEB_SHOTS;

// The screens the test visits, each reached by its keys typed after the screen before.
const STEPS = [
  {name: 'main menu', keys: ''},
  {name: 'main menu after é and ě of a Czech layout (CP852 0x82, 0xD8)', keys: 'éě'},
  {name: 'information page', keys: 'i'},
  {name: 'hardware selector after two moves', keys: '0{up}{down}{down}'},
  {name: 'CD grid with an item page', keys: '0o1'},
  {name: 'settings dialog with sound off saved', keys: '*n0+'},
  {name: 'farewell screen', keys: 'x9k'},
  {name: 'last screen after Ctrl+Break', keys: '{ctrl-break}'},
];

// The runner's named keys as Playwright names them.
const NAMED_KEYS = {
  up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight', home: 'Home',
  end: 'End', pgup: 'PageUp', pgdn: 'PageDown', ins: 'Insert', del: 'Delete', esc: 'Escape',
  enter: 'Enter', tab: 'Tab', bs: 'Backspace', 'ctrl-break': 'Control+Pause',
};

// Characters of a Czech keyboard layout that Playwright's own layout lacks: the physical key
// that types them there.
const CZECH_KEYS = {'é': 'Digit0', 'ě': 'Digit2'};

// Box, frame, block and shade characters, which the reading view leaves out.
const FRAME_CHARACTER = /[\u2500-\u259F]/;

function pageKeys(script) {
  const keys = [];
  for (let i = 0; i < script.length; ++i) {
    if (script[i] === '{') {
      const end = script.indexOf('}', i);
      keys.push(NAMED_KEYS[script.slice(i + 1, end)]);
      i = end;
    } else {
      keys.push(script[i] === ' ' ? 'Space' : script[i]);
    }
  }
  return keys;
}

// CPU seconds of the renderer processes of the chromium this test started, from /proc.
function rendererCpu() {
  const ticksPerSecond = 100;
  let seconds = 0;
  let processes = 0;
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const cmdline = fs.readFileSync(`/proc/${entry}/cmdline`, 'latin1');
      if (!cmdline.includes('--type=renderer')) continue;
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'latin1');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (!isDescendant(Number(entry), process.pid)) continue;
      seconds += (Number(fields[11]) + Number(fields[12])) / ticksPerSecond;
      ++processes;
    } catch (e) {
      // the process ended meanwhile
    }
  }
  return {seconds, processes};
}

function isDescendant(pid, ancestor) {
  for (let p = pid, hops = 0; p > 1 && hops < 16; ++hops) {
    if (p === ancestor) return true;
    const stat = fs.readFileSync(`/proc/${p}/stat`, 'latin1');
    p = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
  }
  return false;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

class Page {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
  }

  status() {
    return this.page.evaluate(() => ({...window.plamenStatus, trace: Module.page.trace.length}));
  }

  trace() {
    return this.page.evaluate(() => Module.page.trace.slice());
  }

  // Waits until the program waits for a key with its trace that far, or has ended.
  async settle(traceLength, timeoutMs) {
    await this.page.waitForFunction(
        (n) => (window.plamenStatus.waiting === 'key' || window.plamenStatus.ended !== null) &&
            Module.page.trace.length >= n,
        traceLength, {timeout: timeoutMs, polling: 100});
  }

  async type(script) {
    for (const key of pageKeys(script)) {
      await this.page.waitForFunction(() => window.plamenStatus.waiting === 'key', null,
                                      {timeout: STEP_TIMEOUT_MS, polling: 50});
      if (CZECH_KEYS[key]) {
        await this.pressOnCzechLayout(key);
      } else {
        await this.page.keyboard.press(key);
      }
    }
  }

  // The key of a Czech layout where Chromium's DevTools can name its physical key; in the
  // other engines the driver's key for the character (which has no code).
  async pressOnCzechLayout(character) {
    if (this.cdp === null) {
      await this.page.keyboard.press(character);
      return;
    }
    const event = {key: character, code: CZECH_KEYS[character]};
    await this.cdp.send('Input.dispatchKeyEvent',
                        {type: 'keyDown', ...event, text: character, unmodifiedText: character});
    await this.cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', ...event});
  }

  // Clicks a control that loads the page anew, and waits until the new page has started (a
  // page that is only about to go still answers for the old one).
  async clickToReload(selector) {
    await this.page.evaluate(() => {
      window.beforeReload = true;
    });
    await this.page.click(selector);
    await this.page.waitForFunction(() => window.beforeReload === undefined && window.plamenStatus,
                                    null, {timeout: STEP_TIMEOUT_MS});
  }

  // The screen's text as the page keeps it for the clipboard, as the runner writes --text.
  exactText() {
    return this.page.evaluate(() => window.plamenStatus.text);
  }

  // The live region's paragraphs.
  readingView() {
    return this.page.evaluate(() => Array.from(document.getElementById('text').children,
                                               (p) => p.textContent));
  }

  async firstFrame() {
    await this.page.waitForFunction(
        () => window.plamenStatus && window.plamenStatus.firstPresentAt !== null, null,
        {timeout: STEP_TIMEOUT_MS});
    return (await this.status()).firstPresentAt;
  }

  // After the keys typed so far: the page's trace, picture and text are the runner's.
  async assertLikeRunner(typed, what, timeoutMs = STEP_TIMEOUT_MS, settings = '1') {
    const expected = runHeadless(RUN_DIR, {keys: typed, settings});
    const ended = expected.trace[expected.trace.length - 1].startsWith('halt');
    const lines = ended ? expected.trace : expected.trace.slice(0, -1);  // less "idle"
    await this.settle(lines.length, timeoutMs);
    assert.deepEqual(await this.trace(), lines, `${what}: the trace`);
    if (SHOTS_DIR) await this.page.screenshot({path: path.join(SHOTS_DIR, `${what}.png`)});
    assertSameScreen(await this.canvasRgba(), expected.screen, what);
    assert.equal(await this.exactText(), expected.text, `${what}: the screen's text`);
    const reading = await this.readingView();
    assert.ok(reading.every((p) => p.trim() !== '' && !FRAME_CHARACTER.test(p)),
              `${what}: the reading view has neither frames nor empty paragraphs`);
    return {expected, ended};
  }

  async canvasRgba() {
    const base64 = await this.page.evaluate(() => {
      const canvas = document.getElementById('screen');
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let text = '';
      for (let i = 0; i < data.length; i += 0x8000) {
        text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
      }
      return btoa(text);
    });
    return Buffer.from(base64, 'base64');
  }

  // The renderer's main-thread time (CDP) and its processes' CPU (/proc) over a quiet window
  // of ms milliseconds.
  async idleCpu(ms = CPU_WINDOW_MS) {
    const metric = async (name) => {
      const {metrics} = await this.cdp.send('Performance.getMetrics');
      return metrics.find((m) => m.name === name).value;
    };
    const before = {task: await metric('TaskDuration'), script: await metric('ScriptDuration'),
                    renderer: rendererCpu()};
    await sleep(ms);
    const after = {task: await metric('TaskDuration'), script: await metric('ScriptDuration'),
                   renderer: rendererCpu()};
    assert.ok(after.renderer.processes > 0, 'the renderer processes in /proc');
    return {
      taskMs: (after.task - before.task) * 1000,
      scriptMs: (after.script - before.script) * 1000,
      rendererPercent: (after.renderer.seconds - before.renderer.seconds) / (ms / 1000) * 100,
    };
  }

  // The same over a second in which the page also polls with a timer of no delay: what a wait
  // that polls costs in this browser on this machine now, the peer of a wait that sleeps.
  async pollingCpu() {
    await this.page.evaluate(() => {
      window.peerPoll = setInterval(() => {}, 0);
    });
    const cpu = await this.idleCpu(1000);
    await this.page.evaluate(() => clearInterval(window.peerPoll));
    return cpu;
  }

  // The page asleep: over CPU_WINDOW_MS, less script and task time than a tenth of what the
  // polling peer costs in the same time.
  async assertAsleep(figure) {
    const cpu = await this.idleCpu();
    const peer = await this.pollingCpu();
    const scale = CPU_WINDOW_MS / 1000 / 10;
    figure.idle = cpu;
    figure.polling = peer;
    assert.ok(cpu.scriptMs < peer.scriptMs * scale,
              `${cpu.scriptMs.toFixed(1)} ms of script in ${CPU_WINDOW_MS} ms; polling: ` +
                  `${peer.scriptMs.toFixed(1)} ms in 1000 ms`);
    assert.ok(cpu.taskMs < peer.taskMs * scale,
              `${cpu.taskMs.toFixed(1)} ms of tasks in ${CPU_WINDOW_MS} ms; polling: ` +
                  `${peer.taskMs.toFixed(1)} ms in 1000 ms`);
  }
}

function assertSameScreen(actual, expected, what) {
  assert.equal(actual.length, expected.rgba.length, `${what}: canvas size`);
  let differing = 0;
  let first = -1;
  for (let i = 0; i < actual.length; i += 4) {
    if (actual[i] !== expected.rgba[i] || actual[i + 1] !== expected.rgba[i + 1] ||
        actual[i + 2] !== expected.rgba[i + 2]) {
      if (first < 0) first = i / 4;
      ++differing;
    }
  }
  const at = first < 0 ? '' : ` (first at x=${first % 640}, y=${Math.floor(first / 640)})`;
  assert.equal(differing, 0, `${what}: ${differing} pixels differ from the runner's${at}`);
}

// The frequency of the speaker's output from the rising zero crossings of one tone, to a
// fraction of a sample. In the page: waits for the next 999 Hz tone of the title's zoom (each
// lasts 999 ms), listens from well inside it, and tries the next tone when the tone changed
// before the listening ended (a loaded machine).
function measureZoomTone(page) {
  return page.evaluate(async () => {
    const analyser = window.speakerTap;
    const count = (line) => Module.page.trace.filter((l) => l === line).length;
    const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
    for (let attempt = 0; attempt < 5; ++attempt) {
      const tones = count('tone 999');
      while (count('tone 999') === tones) await sleep(5);
      const silences = count('silence');
      await sleep(850);
      const samples = new Float32Array(analyser.fftSize);
      analyser.getFloatTimeDomainData(samples);
      if (count('silence') !== silences) continue;
      const crossings = [];
      for (let i = 1; i < samples.length; ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
          crossings.push(i - 1 + samples[i - 1] / (samples[i - 1] - samples[i]));
        }
      }
      const periods = crossings.length - 1;
      const span = crossings[periods] - crossings[0];
      return {hz: periods / span * analyser.context.sampleRate, periods};
    }
    return {hz: NaN, periods: 0};
  });
}

test('the magazine in a web page', {timeout: 240000}, async (t) => {
  for (const file of ['index.html', 'plamen.js', 'plamen.wasm']) {
    assert.ok(fs.existsSync(path.join(WEB_DIR, file)), `${file} in ${WEB_DIR} (make web)`);
  }
  assert.ok(fs.existsSync(path.join(RUN_DIR, 'plamen-headless')), `plamen-headless in ${RUN_DIR}`);

  const {server, url} = await serve(WEB_DIR);
  const browser = await engine.launch();
  const figures = {};
  try {
    const context = await browser.newContext({viewport: {width: 1700, height: 1100}, locale: 'en-US'});
    const tab = await context.newPage();
    figures.engine = await engine.version(browser);
    console.log(`engine: ${figures.engine}`);
    const errors = [];
    tab.on('pageerror', (error) => errors.push(error.message));
    const cdp = engine.devtools ? await engine.devtools(context, tab) : null;
    if (cdp) await cdp.send('Performance.enable');
    const page = new Page(tab, cdp);
    await tab.goto(`${url}?trace`);

    await t.test('the first frame is the title, and the canvas shows at a whole scale', async () => {
      figures.firstFrameMs = await page.firstFrame();
      const box = await tab.evaluate(() => {
        const r = document.getElementById('screen').getBoundingClientRect();
        return {width: r.width * devicePixelRatio, height: r.height * devicePixelRatio};
      });
      assert.equal(box.width % 640, 0, `canvas ${box.width} device pixels wide`);
      assert.equal(box.width / 640, box.height / 480, 'square pixels');
    });

    await t.test('a tone sounds at the divisor\'s true frequency', {skip: engine.noSound}, async () => {
      // A key that the program never sees lets the page start its sound.
      await tab.keyboard.press('Shift');
      await tab.evaluate(() => {
        const speaker = Module.page.speaker;
        window.speakerTap = speaker.ctx.createAnalyser();
        window.speakerTap.fftSize = 32768;
        speaker.out.connect(window.speakerTap);
      });
      const measured = await measureZoomTone(tab);
      figures.toneHz = measured.hz;
      // Divisor 1193181 / 999 = 1194, which sounds at 1193182 / 1194 = 999.315 Hz.
      assert.ok(Math.abs(measured.hz - 1193182 / 1194) < 0.1,
                `measured ${measured.hz.toFixed(3)} Hz over ${measured.periods} periods`);
    });

    await t.test('the page sleeps through the title\'s long wait', DEVTOOLS_ONLY, async () => {
      await tab.waitForFunction(() => Module.page.trace.includes('wait 65535'), null,
                                {timeout: STEP_TIMEOUT_MS});
      figures.idleDuringWait = {};
      await page.assertAsleep(figures.idleDuringWait);
    });

    let typed = '';
    for (const step of STEPS) {
      await t.test(step.name, async () => {
        await page.type(step.keys);
        typed += step.keys;
        const {expected, ended} = await page.assertLikeRunner(
            typed, step.name, step.keys === '' ? MENU_TIMEOUT_MS : STEP_TIMEOUT_MS);
        if (ended) assert.equal((await page.status()).ended, expected.status);
      });
      if (step.keys === 'i') {
        await t.test('the screen\'s words are in a polite live region clear of the picture', async () => {
          const region = await tab.evaluate(() => {
            const element = document.getElementById('text');
            const box = element.getBoundingClientRect();
            const canvas = document.getElementById('screen').getBoundingClientRect();
            return {live: element.getAttribute('aria-live'),
                    clear: box.top >= canvas.bottom || box.left >= canvas.right};
          });
          assert.equal(region.live, 'polite');
          assert.ok(region.clear, 'the text lies below or beside the picture');
        });
        await t.test('the accessibility tree holds the words, without frames', DEVTOOLS_ONLY, async () => {
          await cdp.send('Accessibility.enable');
          const {nodes} = await cdp.send('Accessibility.getFullAXTree');
          const shown = nodes.filter((n) => !n.ignored);
          const names = shown.filter((n) => n.name && n.name.value).map((n) => n.name.value);
          // The first sentences run over a line end of the screen; the reading view joins them.
          // The page speaks English here, and so does the reading of the screen.
          assert.equal(await tab.getAttribute('#text', 'lang'), 'en');
          for (const line of ['Information:',
                              'Information is the editor-in-chief\'s corner. Here you get the ' +
                                  'editorial, the news of what went on in the office',
                              'Press the 0 key to return to the main menu...']) {
            assert.ok(names.some((name) => name.includes(line)),
                      `the accessibility tree holds "${line}"`);
          }
          const regionNode = nodes.find((n) => n.name && n.name.value === 'The screen as text');
          assert.ok(regionNode, 'the live region is in the accessibility tree');
          const live = (regionNode.properties || []).find((p) => p.name === 'live');
          assert.equal(live && live.value.value, 'polite');
          // Everything below the region: its paragraphs and their text, none empty or framed.
          const byId = new Map(nodes.map((n) => [n.nodeId, n]));
          const below = [];
          const walk = (node) => {
            for (const id of node.childIds || []) {
              const child = byId.get(id);
              if (child === undefined) continue;
              below.push(child);
              walk(child);
            }
          };
          walk(regionNode);
          const textNodes = below.filter((n) => !n.ignored && n.role && n.role.value === 'StaticText');
          assert.ok(textNodes.length > 5, `${textNodes.length} texts in the region`);
          for (const n of textNodes) {
            const text = n.name ? n.name.value : '';
            assert.ok(text.trim() !== '', 'no empty text node in the region');
            assert.ok(!FRAME_CHARACTER.test(text), `no frame character in "${text}"`);
          }
          const canvasNode = shown.find((n) => n.role && n.role.value === 'application');
          assert.ok(canvasNode && /Plamen 2/.test(canvasNode.name.value),
                    'the canvas has a role and a name');
        });
        await t.test('Tab and Shift+Tab leave the picture', async () => {
          await tab.focus('#screen');
          for (let press = 1; press <= 4; ++press) {
            await tab.keyboard.press('Tab');
            const focused = await tab.evaluate(() => ({id: document.activeElement.id,
                                                      tag: document.activeElement.tagName}));
            assert.notEqual(focused.id, 'screen', `Tab ${press} left the picture`);
            if (press === 4) assert.equal(focused.tag, 'BUTTON', 'four Tabs reach a control');
          }
          await tab.focus('#screen');
          await tab.keyboard.press('Shift+Tab');
          assert.notEqual(await tab.evaluate(() => document.activeElement.id), 'screen');
          // Neither reached the program.
          assert.ok(!(await page.trace()).includes('key 09'), 'no Tab in the trace');
          await tab.focus('#screen');
        });
      }
      if (step.keys === '') {
        await t.test('the page uses no CPU while it waits for a key', DEVTOOLS_ONLY, async () => {
          figures.idleWaitingForKey = {};
          await page.assertAsleep(figures.idleWaitingForKey);
        });
      }
    }

    await t.test('an arrow key arrives as 0 and its scan code', async () => {
      const trace = await page.trace();
      // The menu reads cursor up as two keys: 0, echoed and ignored, then 0x48 ("H").
      const at = trace.indexOf('key 00');
      assert.ok(at > 0, 'a key 00 line');
      assert.equal(trace.slice(at).find((line) => line.startsWith('key ') && line !== 'key 00'),
                   'key 48');
    });

    await t.test('the end says so and offers to start again', async () => {
      assert.ok(await tab.isVisible('#ended'), 'the ended line');
      assert.match(await tab.textContent('#ended'), /The magazine has ended \(exit code 255\)\./);
      assert.equal(await tab.evaluate(() => localStorage.getItem('plamen2/Plamen.cfg')), '0\r\n');
      const latencies = (await page.status()).keyToPresent;
      figures.keyToPresentMs = {
        median: latencies.slice().sort((a, b) => a - b)[Math.floor(latencies.length / 2)],
        max: Math.max(...latencies), keys: latencies.length,
      };
    });

    await t.test('starting again, the saved setting has the sound off', async () => {
      await page.clickToReload('#restart');
      await tab.waitForFunction(() => window.plamenStatus && Module.page.trace.includes('wait 65535'),
                                null, {timeout: STEP_TIMEOUT_MS});
      figures.firstFrameAfterReloadMs = (await page.status()).firstPresentAt;
      // With sound off the zoom has no tones and is drawn at once: the finished title.
      const expected = runHeadless(RUN_DIR, {settings: '0', until: 1000});
      assert.deepEqual(await page.trace(), expected.trace.slice(0, -1));  // less "until"
      assertSameScreen(await page.canvasRgba(), expected.screen, 'title with sound off');
    });

    await t.test('holding Scroll Lock fast-forwards the title\'s wait to the same menu', async () => {
      const expected = runHeadless(RUN_DIR, {settings: '0'});
      const lines = expected.trace.slice(0, -1);  // less "idle"
      const held = performance.now();
      await tab.keyboard.down('ScrollLock');
      // Without fast-forward the menu comes 65.5 s after the title; the limit keeps below that.
      await page.settle(lines.length, 40000);
      figures.fastForwardToMenuMs = performance.now() - held;
      await tab.keyboard.up('ScrollLock');
      assert.deepEqual(await page.trace(), lines);
      assertSameScreen(await page.canvasRgba(), expected.screen, 'main menu after fast-forward');
    });

    assert.deepEqual(errors, [], 'no script errors in the page');
  } finally {
    await browser.close();
    server.close();
    figures.sizes = fileSizes(WEB_DIR);
    // The measurements go to a file when one is named (make test-web does), else here.
    if (process.env.PLAMEN_WEB_FIGURES) {
      fs.writeFileSync(process.env.PLAMEN_WEB_FIGURES, JSON.stringify(figures, null, 1) + '\n');
      console.log(`figures: ${process.env.PLAMEN_WEB_FIGURES}`);
    } else {
      console.log('figures:', JSON.stringify(figures, null, 1));
    }
  }
});

// The picture pixel (x, y) as a point of the page.
async function pictureToPage(tab, x, y) {
  const box = await tab.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
  return {x: box.left + (x + 0.5) * box.width / 640, y: box.top + (y + 0.5) * box.height / 480};
}

// The engine's own offline where its driver has one, else a site that no longer answers.
function setOffline(context, site, on) {
  return context.setOffline ? context.setOffline(on) : site.setOffline(on);
}

// A finger put down at the point, or lifted (at null): through Chromium's DevTools, else the
// driver's touch.
async function touch(tab, cdp, at) {
  if (cdp !== null) {
    await cdp.send('Input.dispatchTouchEvent', at === null ?
                   {type: 'touchEnd', touchPoints: []} : {type: 'touchStart', touchPoints: [at]});
  } else if (at === null) {
    await tab.driver.touchUp();
  } else {
    await tab.driver.touchDown(at.x, at.y);
  }
}

// The page's controls behind the strip's help button, which a phone folds away.
async function openControls(tab) {
  if (await tab.isHidden('#more')) await tab.tap('#help');
}

async function centreOf(tab, selector) {
  const r = await tab.locator(selector).boundingBox();
  return {x: r.x + r.width / 2, y: r.y + r.height / 2};
}

// What a reader does on the phone, each with the runner's keys for it.
const PHONE_STEPS = [
  {name: 'phone: tap the main menu\'s Obsah CD', tap: [497, 42], keys: 'o'},
  {name: 'phone: tap the CD grid\'s first row', tap: [60, 37], keys: '1'},
  {name: 'phone: the strip\'s * leaves the grid', strip: '[data-char="*"]', keys: '*'},
  {name: 'phone: tap the main menu\'s Redakce', tap: [142, 42], keys: 'r'},
  {name: 'phone: tap the editorial menu\'s choice 1', tap: [300, 131], keys: '1'},
  {name: 'phone: I through the system keyboard', typeText: 'I', keys: 'I'},
  {name: 'phone: a tap on the page that asks for 0', tap: [320, 240], keys: '0'},
  {name: 'phone: tap the main menu\'s Hardware', tap: [142, 66], keys: 'h'},
  {name: 'phone: tap the hardware list\'s second item', tap: [300, 60], keys: 'P'},
  {name: 'phone: tap the hardware selector\'s help line', tap: [300, 294], keys: '0'},
  {name: 'phone: tap the main menu\'s Nastaveni', tap: [54, 66], keys: 'n'},
  {name: 'phone: tap the dialog\'s choice 9', tap: [300, 203], keys: '9'},
];

test('the magazine on a phone, installed and offline', {timeout: 240000}, async (t) => {
  // A copy of the page, so that a new version of it can be published.
  const published = fs.mkdtempSync(path.join(require('os').tmpdir(), 'plamen-web-site-'));
  fs.cpSync(WEB_DIR, published, {recursive: true});
  const site = await serve(published);
  const {server, url} = site;
  // A profile of its own, as a reader's browser has: an incognito one cannot install the page.
  const profile = fs.mkdtempSync(path.join(require('os').tmpdir(), 'plamen-web-profile-'));
  const context = await engine.launchPersistentContext(profile, {
    viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
    locale: 'cs-CZ'});
  const figures = {};
  try {
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], {origin: url});
    const tab = await context.newPage();
    const errors = [];
    tab.on('pageerror', (error) => errors.push(error.message));
    const cdp = engine.devtools ? await engine.devtools(context, tab) : null;
    const page = new Page(tab, cdp);
    await tab.goto(`${url}?trace`);
    figures.firstFrameMs = await page.firstFrame();

    await t.test('the picture fills the width, the strip lies below, nothing scrolls sideways',
                 async () => {
      const layout = await tab.evaluate(() => {
        const canvas = document.getElementById('screen').getBoundingClientRect();
        const strip = document.getElementById('strip').getBoundingClientRect();
        return {canvas: {width: canvas.width, height: canvas.height, bottom: canvas.bottom},
                stripTop: strip.top, scrollWidth: document.documentElement.scrollWidth,
                viewWidth: document.documentElement.clientWidth,
                language: document.documentElement.lang,
                restart: document.getElementById('restart').textContent};
      });
      // WebKitGTK's window is no narrower than 447 CSS px: the viewport, whatever its width.
      assert.ok(Math.abs(layout.canvas.width - layout.viewWidth) < 1,
                `canvas ${layout.canvas.width} wide in ${layout.viewWidth}`);
      assert.ok(Math.abs(layout.canvas.width / layout.canvas.height - 4 / 3) < 0.01, '4:3');
      assert.ok(layout.stripTop >= layout.canvas.bottom, 'the strip below the picture');
      assert.ok(layout.scrollWidth <= layout.viewWidth, `the page is ${layout.scrollWidth} wide`);
      // The browser's language is Czech, and so are the page's words.
      assert.equal(layout.language, 'cs');
      assert.equal(layout.restart, 'Spustit znovu');
    });

    await t.test('the strip\'s fast-forward, held, brings the main menu early', async () => {
      const at = await centreOf(tab, '#fast');
      const held = performance.now();
      await touch(tab, cdp, at);
      assert.equal(await tab.getAttribute('#fast', 'aria-pressed'), 'true');
      await page.assertLikeRunner('', 'phone: main menu after fast-forward', 40000);
      figures.fastForwardToMenuMs = performance.now() - held;
      await touch(tab, cdp, null);
      assert.equal(await tab.getAttribute('#fast', 'aria-pressed'), 'false');
    });

    let typed = '';
    for (const step of PHONE_STEPS) {
      await t.test(step.name, async () => {
        await tab.waitForFunction(() => window.plamenStatus.waiting === 'key', null,
                                  {timeout: STEP_TIMEOUT_MS, polling: 50});
        if (step.tap) {
          const at = await pictureToPage(tab, ...step.tap);
          await tab.touchscreen.tap(at.x, at.y);
        } else if (step.strip) {
          await tab.tap(`#strip ${step.strip}`);
        } else {
          await tab.tap('#keyboard');
          assert.equal(await tab.evaluate(() => document.activeElement.id), 'typing');
          await tab.keyboard.insertText(step.typeText);
        }
        typed += step.keys;
        await page.assertLikeRunner(typed, step.name);
      });
    }

    await t.test('the strip copies the screen\'s text as the runner gives it', async () => {
      await openControls(tab);
      await tab.tap('#copy');
      await tab.waitForFunction(() => document.getElementById('copy').textContent === 'Zkopírováno');
      const copied = await tab.evaluate(() => navigator.clipboard.readText());
      assert.equal(copied, runHeadless(RUN_DIR, {keys: typed}).text);
    });

    await t.test('the page\'s words switch to English, and stay so', async () => {
      await tab.tap('#language');
      const words = () => tab.evaluate(() => ({lang: document.documentElement.lang,
                                               restart: document.getElementById('restart').textContent,
                                               switcher: document.getElementById('language').textContent,
                                               canvas: document.getElementById('screen').getAttribute('aria-label')}));
      const english = await words();
      assert.deepEqual([english.lang, english.restart, english.switcher], ['en', 'Start again', 'Česky']);
      assert.match(english.canvas, /^Plamen 2, the magazine's screen/);
      // The screen's words read in English, each paragraph marked so; on the reader's choice
      // each Czech paragraph stands above its English. The picture and the copied text stay
      // Czech.
      const reading = () => tab.evaluate(() => ({
        lang: document.getElementById('text').lang,
        paragraphs: Array.from(document.getElementById('text').children,
                               (p) => [p.lang, p.textContent]),
      }));
      await tab.waitForFunction(() => document.getElementById('text').lang === 'en');
      const inEnglish = await reading();
      assert.ok(inEnglish.paragraphs.length > 0 &&
                    inEnglish.paragraphs.every(([lang, words]) => lang === 'en' && words !== ''),
                'every paragraph in English');
      await tab.tap('#both');
      const both = await reading();
      assert.equal(both.paragraphs.length, 2 * inEnglish.paragraphs.length);
      both.paragraphs.forEach(([lang, words], i) => {
        assert.equal(lang, i % 2 === 0 ? 'cs' : 'en');
        if (i % 2 === 1) assert.equal(words, inEnglish.paragraphs[(i - 1) / 2][1]);
      });
      await tab.tap('#both');
      await tab.reload();
      await page.firstFrame();
      assert.equal((await words()).lang, 'en');
      await openControls(tab);
      await tab.tap('#language');
      assert.equal((await words()).lang, 'cs');
      assert.equal((await reading()).lang, 'cs');
      assert.ok(await tab.isHidden('#both-line'), 'the choice of both is there in English only');
    });

    await t.test('Chromium finds the page installable', DEVTOOLS_ONLY, async () => {
      const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      const {url: manifestUrl, errors: manifestErrors} = await cdp.send('Page.getAppManifest');
      assert.ok(manifestUrl.endsWith('manifest.webmanifest'));
      assert.deepEqual(manifestErrors, []);
    });

    await t.test('with the network off, a reload shows the magazine and runs it', async () => {
      await tab.evaluate(() => navigator.serviceWorker.ready);
      const offline = (on) => setOffline(context, site, on);
      await offline(true);
      try {
        await tab.reload();
        figures.offlineFirstFrameMs = await page.firstFrame();
        const expected = runHeadless(RUN_DIR, {until: 3000});
        const lines = expected.trace.slice(0, -1);  // less "until"
        await tab.waitForFunction((n) => Module.page.trace.length >= n, lines.length,
                                  {timeout: STEP_TIMEOUT_MS});
        assert.deepEqual((await page.trace()).slice(0, lines.length), lines);
      } finally {
        await offline(false);
      }
    });

    await t.test('a new version, once published, is taken', async () => {
      const cachesNow = () => tab.evaluate(() => caches.keys());
      const [before] = await cachesNow();
      // Publishing: other files, and so a service worker of another version.
      const index = fs.readFileSync(path.join(published, 'index.html'), 'utf8');
      publish(published, 'next', {'index.html': index.replace(
                                      '</title>', '</title><meta name="version" content="next">')});
      await tab.reload();
      await tab.waitForFunction(() => !document.getElementById('update').hidden, null,
                                {timeout: STEP_TIMEOUT_MS});
      // The new worker drops the old copy as it takes over.
      let kept = await cachesNow();
      for (let tries = 0; tries < 100 && kept.length > 1; ++tries) {
        await sleep(100);
        kept = await cachesNow();
      }
      assert.deepEqual(kept, [`plamen2 next ${url}`], `the kept copy ${before} replaced`);
      await page.clickToReload('#reload');
      await page.firstFrame();
      assert.equal(await tab.evaluate(() => document.querySelector('meta[name="version"]')?.content),
                   'next', 'the new page is shown');
    });
    assert.deepEqual(errors, [], 'no script errors in the page');
  } finally {
    await context.close();
    fs.rmSync(profile, {recursive: true, force: true});
    fs.rmSync(published, {recursive: true, force: true});
    server.close();
    console.log('phone figures:', JSON.stringify(figures, null, 1));
  }
});

// Holding the module back takes Playwright's routing, which the Chromium engine has.
test('the first picture comes before the program, and keys typed meanwhile are kept',
     {timeout: 120000, ...(engine.devtools ? {} : {skip: 'Playwright\'s routing (Chromium) only'})},
     async (t) => {
  const {server, url} = await serve(WEB_DIR);
  const browser = await engine.launch();
  try {
    const first = runHeadless(RUN_DIR, {until: 0});
    // The module is held back until the test lets it through.
    const openPage = async (address, setting) => {
      const desk = await browser.newContext({viewport: {width: 1700, height: 1100}, locale: 'en-US'});
      if (setting !== null) {
        await desk.addInitScript((v) => localStorage.setItem('plamen2/Plamen.cfg', `${v}\r\n`),
                                 setting);
      }
      const tab = await desk.newPage();
      let release = null;
      const held = new Promise((resolve) => { release = resolve; });
      await tab.route('**/plamen.wasm', async (route) => {
        await held;
        await route.continue();
      });
      await tab.goto(`${url}${address}`);
      await tab.waitForFunction(() => window.plamenEarly !== undefined && window.plamenUi, null,
                                {timeout: STEP_TIMEOUT_MS});
      const cdp = engine.devtools ? await engine.devtools(desk, tab) : null;
      return {desk, tab, page: new Page(tab, cdp), release};
    };

    await t.test('the program\'s first screen, before the module, and its first present the same',
                 async () => {
      const {desk, tab, page, release} = await openPage('?trace', null);
      assert.equal(await tab.evaluate(() => window.plamenEarly.drawn), true);
      assertSameScreen(await page.canvasRgba(), first.screen, 'the first picture');
      // Typed before the program runs: the reviews' key, then the fast-forward held through
      // the title. The program reads them in their order and shows the reviews.
      await tab.keyboard.press('e');
      await tab.keyboard.down('ScrollLock');
      release();
      await page.firstFrame();
      const presented = Buffer.from(await tab.evaluate(() => window.plamenStatus.firstPicture),
                                    'base64');
      assertSameScreen(presented, first.screen, 'the program\'s first present');
      await page.assertLikeRunner('e', 'the reviews, from a key typed before the program ran',
                                  MENU_TIMEOUT_MS);
      await tab.keyboard.up('ScrollLock');
      await desk.close();
    });

    // A kept setting other than the page's own, or keys in the address, may make the first
    // screen another one: the canvas waits for the program.
    for (const {address, setting} of [{address: '', setting: '0'},
                                      {address: '#keys=i', setting: null}]) {
      await t.test(`with ${setting !== null ? `the setting ${setting} kept` : address} the page waits`,
                   async () => {
        const {desk, tab, release} = await openPage(address, setting);
        assert.equal(await tab.evaluate(() => window.plamenEarly.drawn), false);
        release();
        await desk.close();
      });
    }
  } finally {
    await browser.close();
    server.close();
  }
});

// Taps in the layouts where the picture is not at the page's top at the scale of a portrait
// phone: a desktop's window with the words beside it (the picture 70 CSS px down), a phone's
// page scrolled so the picture's top is above the screen, and a phone in landscape (the picture
// as high as the screen, the words beside it). Each tap names a choice away from the picture's
// top edge, so a tap mapped without the picture's offset lands on another choice or on none.
const TAP_LAYOUTS = [
  {name: 'desktop beside the words', offset: 'top', context: {viewport: {width: 1700, height: 1100}}},
  {name: 'phone, scrolled', scrollBy: 30,
   context: {viewport: {width: 390, height: 600}, deviceScaleFactor: 3, hasTouch: true, isMobile: true}},
  {name: 'phone in landscape',
   context: {viewport: {width: 844, height: 390}, deviceScaleFactor: 3, hasTouch: true, isMobile: true}},
];
const OFFSET_TAPS = [
  {name: 'the main menu\'s Hardware', tap: [142, 66], keys: 'h'},
  {name: 'the hardware list\'s bottom item, three under the highlight', tap: [300, 116], keys: 'PPP'},
  {name: 'the hardware list\'s third item, one over the highlight', tap: [300, 92], keys: 'H'},
  {name: 'the hardware selector\'s help line', tap: [300, 294], keys: '0'},
  {name: 'the main menu\'s Nastaveni', tap: [54, 66], keys: 'n'},
  {name: 'the dialog\'s choice 9', tap: [300, 203], keys: '9'},
];

test('taps land on the choice under the finger wherever the picture lies', {timeout: 240000}, async (t) => {
  const {server, url} = await serve(WEB_DIR);
  const browser = await engine.launch();
  try {
    for (const layout of TAP_LAYOUTS) {
      const context = await browser.newContext({...layout.context, locale: 'en-US'});
      try {
        const tab = await context.newPage();
        const page = new Page(tab, null);
        // With the sound off the title is drawn at once; held Scroll Lock shortens its wait.
        await tab.goto(`${url}?trace`);
        await tab.evaluate(() => localStorage.setItem('plamen2/Plamen.cfg', '0\r\n'));
        await tab.reload();
        await page.firstFrame();
        await tab.keyboard.down('ScrollLock');
        await page.assertLikeRunner('', `${layout.name}: main menu`, 40000, '0');
        await tab.keyboard.up('ScrollLock');
        if (layout.offset) {
          const box = await tab.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());
          assert.ok(box[layout.offset] >= 10, `${layout.name}: the picture's ${layout.offset} at ${box[layout.offset]}`);
        }
        let typed = '';
        for (const step of OFFSET_TAPS) {
          await t.test(`${layout.name}: tap ${step.name}`, async () => {
            await tab.waitForFunction(() => window.plamenStatus.waiting === 'key', null,
                                      {timeout: STEP_TIMEOUT_MS, polling: 50});
            if (layout.scrollBy) {
              const top = await tab.evaluate((by) => {
                // Room below the words on every screen, however short its text.
                document.body.style.paddingBottom = '100vh';
                window.scrollTo(0, by);
                return document.getElementById('screen').getBoundingClientRect().top;
              }, layout.scrollBy);
              assert.ok(top <= -layout.scrollBy + 1, `the picture's top at ${top}, scrolled off`);
            }
            const at = await pictureToPage(tab, ...step.tap);
            if (layout.context.hasTouch) {
              await tab.touchscreen.tap(at.x, at.y);
            } else {
              await tab.mouse.click(at.x, at.y);
            }
            typed += step.keys;
            await page.assertLikeRunner(typed, `${layout.name}: ${step.name}`, STEP_TIMEOUT_MS, '0');
          });
        }
      } finally {
        await context.close();
      }
    }
  } finally {
    await browser.close();
    server.close();
  }
});

// Each value takes a few seconds in the slowest engine (WebKit starts a browser for each); the
// bound leaves room for a wait that runs out (STEP_TIMEOUT_MS) and a browser started twice.
test('a stored setting that cannot be read', {timeout: 120000}, async (t) => {
  const {server, url} = await serve(WEB_DIR);
  const browser = await engine.launch();
  try {
    // A stored value that the program cannot read ends every start with its run-time error;
    // the page offers to leave it out, and keeps it until the reader chooses that.
    for (const value of ['abc', '99999999999']) {
      await t.test(`a stored setting of ${value} can be left out`, async () => {
        const expected = runHeadless(RUN_DIR, {settings: value});
        assert.notEqual(expected.status, 0);
        const desk = await browser.newContext({locale: 'en-US'});
        try {
          const tab2 = await desk.newPage();
          const page = new Page(tab2, null);
          await tab2.goto(`${url}?trace`);
          await tab2.evaluate((v) => localStorage.setItem('plamen2/Plamen.cfg', `${v}\r\n`), value);
          const endedWith = async () => {
            await tab2.waitForFunction(() => window.plamenStatus && window.plamenStatus.ended !== null,
                                       null, {timeout: STEP_TIMEOUT_MS});
            return tab2.evaluate(() => ({code: window.plamenStatus.ended,
                                         offer: !document.getElementById('bad-setting').hidden,
                                         words: document.getElementById('bad-setting').textContent,
                                         kept: localStorage.getItem('plamen2/Plamen.cfg')}));
          };
          await tab2.reload();
          let ended = await endedWith();
          assert.equal(ended.code, expected.status);
          assert.ok(ended.offer, 'the page offers to leave the setting out');
          assert.match(ended.words, new RegExp(value));
          assert.equal(ended.kept, `${value}\r\n`, 'the stored value is kept until the choice');
          // The report stays on the text screen, as the window keeps it.
          assert.match(await tab2.textContent('#text'),
                       /Runtime error \d{3} at [0-9A-F]{4}:[0-9A-F]{4}\./);
          // Starting again as it is keeps the value, and the same error.
          await page.clickToReload('#restart');
          ended = await endedWith();
          assert.equal(ended.code, expected.status);
          assert.equal(ended.kept, `${value}\r\n`);
          await page.clickToReload('#restart-without');
          await tab2.waitForFunction(() => window.plamenStatus && Module.page.trace.length > 3, null,
                                     {timeout: STEP_TIMEOUT_MS});
          assert.equal(await tab2.evaluate(() => localStorage.getItem('plamen2/Plamen.cfg')), null);
          assert.equal(await tab2.evaluate(() => window.plamenStatus.ended), null, 'the magazine runs');
        } finally {
          // A value that failed leaves no browser behind for the next.
          await desk.close();
        }
      });
    }
  } finally {
    await browser.close();
    server.close();
  }
});

// The title's first three seconds as the runner draws them: the page's program runs.
async function assertRunsTitle(page, what) {
  const lines = runHeadless(RUN_DIR, {until: 3000}).trace.slice(0, -1);  // less "until"
  await page.page.waitForFunction((n) => Module.page.trace.length >= n, lines.length,
                                  {timeout: STEP_TIMEOUT_MS});
  assert.deepEqual((await page.trace()).slice(0, lines.length), lines, `${what}: the title runs`);
}

// The browser's check for a new version of the open copy's worker: 'none' when the one in
// charge is current, else the new worker's state once it settled ('redundant' when its install
// failed).
function workerCheck(tab) {
  return tab.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
    const worker = registration.installing || registration.waiting;
    if (worker === null) return 'none';
    while (worker.state !== 'activated' && worker.state !== 'redundant') {
      await new Promise((resolve) => worker.addEventListener('statechange', resolve, {once: true}));
    }
    return worker.state;
  });
}

test('the kept copy: whole or not at all, one for each copy of the page', {timeout: 300000},
     async (t) => {
  // A site with two copies of the page, at /a/ and /b/.
  const site = fs.mkdtempSync(path.join(require('os').tmpdir(), 'plamen-web-site-'));
  for (const copy of ['a', 'b']) fs.cpSync(WEB_DIR, path.join(site, copy), {recursive: true});
  const served = await serve(site);
  const {server, url} = served;
  const browser = await engine.launch();
  try {
    const context = await browser.newContext({locale: 'en-US'});
    const tab = await context.newPage();
    const page = new Page(tab, null);
    const scope = (copy) => `${url}${copy}/`;
    const keptCopies = (copy) => tab.evaluate(
        (s) => caches.keys().then((names) => names.filter((name) => name.endsWith(` ${s}`))),
        scope(copy));
    const open = async (copy) => {
      await tab.goto(`${scope(copy)}?trace`);
      await page.firstFrame();
    };
    const failure = () => tab.evaluate(() => window.plamenFailure.failure);
    const wasm = (copy) => path.join(site, copy, 'plamen.wasm');
    const whole = fs.readFileSync(wasm('a'));
    const half = whole.subarray(0, whole.length >> 1);

    await t.test('two copies on one site both open offline after both were visited', async () => {
      for (const copy of ['a', 'b']) {
        await open(copy);
        await tab.evaluate(() => navigator.serviceWorker.ready);
        assert.equal((await keptCopies(copy)).length, 1, `one kept copy for /${copy}/`);
      }
      await setOffline(context, served, true);
      try {
        for (const copy of ['a', 'b']) {
          await open(copy);
          await assertRunsTitle(page, `/${copy}/ offline`);
        }
      } finally {
        await setOffline(context, served, false);
      }
    });

    await t.test('a publish caught halfway keeps the old copy; the next visit takes the new one',
                 async () => {
      const dir = path.join(site, 'a');
      const [old] = await keptCopies('a');
      const index = fs.readFileSync(path.join(dir, 'index.html'), 'utf8');
      publish(dir, 'next', {'index.html': index.replace(
                                '</title>', '</title><meta name="version" content="next">')});
      // The new module is half uploaded when the reader comes.
      fs.writeFileSync(wasm('a'), half);
      await open('a');
      assert.equal(await workerCheck(tab), 'redundant', 'the new version is not taken');
      assert.deepEqual(await keptCopies('a'), [old], 'the old copy is kept whole');
      await assertRunsTitle(page, 'the old version during the publish');
      assert.equal(await failure(), null);
      // The upload ends; the next visit takes the new version, and the one after shows it.
      fs.writeFileSync(wasm('a'), whole);
      await open('a');
      await workerCheck(tab);
      await tab.waitForFunction(
          (s) => caches.keys().then((names) => names.includes(`plamen2 next ${s}`) &&
                                               names.filter((n) => n.endsWith(` ${s}`)).length === 1),
          scope('a'), {timeout: STEP_TIMEOUT_MS, polling: 100});
      await open('a');
      assert.equal(await tab.evaluate(() => document.querySelector('meta[name="version"]')?.content),
                   'next', 'the new version is shown');
      await assertRunsTitle(page, 'the new version');
    });

    await t.test('a version with one file one byte off its digest is never taken', async () => {
      const dir = path.join(site, 'a');
      publish(dir, 'off-by-a-byte');
      const file = path.join(dir, 'page_ui.js');
      const bytes = fs.readFileSync(file);
      bytes[3] ^= 1;  // a letter of the first comment
      fs.writeFileSync(file, bytes);
      for (const visit of [1, 2]) {
        await open('a');
        assert.equal(await workerCheck(tab), 'redundant', `visit ${visit}: the version is refused`);
        assert.deepEqual(await keptCopies('a'), [`plamen2 next ${scope('a')}`],
                         `visit ${visit}: the kept copy stays`);
      }
    });

    await t.test('a kept module that does not compile: the page says so and loads fresh',
                 async () => {
      // The copy at /b/ as a browser might have kept it broken.
      const [kept] = await keptCopies('b');
      await open('b');
      await tab.evaluate(async ({name, bytes}) => {
        const cache = await caches.open(name);
        await cache.put('plamen.wasm', new Response(Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0)),
                                                    {headers: {'Content-Type': 'application/wasm'}}));
      }, {name: kept, bytes: half.toString('base64')});
      await tab.goto(`${scope('b')}?trace`);
      await tab.waitForSelector('#failed', {state: 'visible', timeout: STEP_TIMEOUT_MS});
      assert.equal((await failure()).kind, 'module', JSON.stringify(await failure()));
      assert.match(await tab.textContent('#failed'),
                   /could not be loaded or started \(.+\)\. This drops the copy kept/);
      await tab.click('#fresh');
      await page.firstFrame();
      assert.equal(await failure(), null);
      await assertRunsTitle(page, 'loaded fresh');
      // The worker comes back and keeps a whole copy again.
      await tab.evaluate(() => navigator.serviceWorker.ready);
      await tab.waitForFunction(
          (s) => caches.keys().then((names) => names.filter((n) => n.endsWith(` ${s}`)).length === 1),
          scope('b'), {timeout: STEP_TIMEOUT_MS, polling: 100});
      await open('b');
      await assertRunsTitle(page, 'from the new kept copy');
    });

    await t.test('an error in the page\'s scripts is shown, with a way to start again', async () => {
      await tab.evaluate(() => setTimeout(() => {
        throw new Error('a fault of the page');
      }));
      await tab.waitForSelector('#failed', {state: 'visible', timeout: STEP_TIMEOUT_MS});
      assert.match(await tab.textContent('#failed'), /The page met an error.*a fault of the page/);
      assert.ok(await tab.isVisible('#fresh'));
    });
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(site, {recursive: true, force: true});
  }
});

test('a save the browser refuses is a failed write, as on a full disk', {timeout: 120000},
     async () => {
  const {server, url} = await serve(WEB_DIR);
  const browser = await engine.launch();
  try {
    const context = await browser.newContext({locale: 'en-US'});
    const tab = await context.newPage();
    const page = new Page(tab, null);
    await tab.goto(`${url}?trace`);
    // The site's storage is full, as the browser's quota leaves it: not one more character fits.
    const filled = await tab.evaluate(() => {
      let chunk = 'x'.repeat(1 << 20);
      let n = 0;
      while (chunk.length > 0) {
        try {
          localStorage.setItem(`filler ${n}`, chunk);
          ++n;
        } catch (e) {
          chunk = chunk.slice(0, chunk.length >> 1);
        }
      }
      return n;
    });
    assert.ok(filled > 0, 'the storage took the filler until full');
    await page.firstFrame();
    const before = await tab.evaluate(() => localStorage.getItem('plamen2/Plamen.cfg'));
    const menu = runHeadless(RUN_DIR, {}).trace.slice(0, -1);
    await tab.keyboard.down('ScrollLock');
    await page.settle(menu.length, 40000);
    await tab.keyboard.up('ScrollLock');
    await page.type('n0+');
    await tab.waitForFunction(() => window.plamenStatus.ended !== null, null,
                              {timeout: STEP_TIMEOUT_MS});
    const trace = await page.trace();
    // As far as the save, the runner's trace for the same keys; then the run-time error.
    const saved = runHeadless(RUN_DIR, {keys: 'n0+'}).trace;
    const confirmation = saved.findIndex((line) => line.includes('ulozena'));
    assert.ok(confirmation > 0, 'the runner confirms the save');
    assert.deepEqual(trace.slice(0, confirmation), saved.slice(0, confirmation));
    assert.ok(!trace.some((line) => line.includes('ulozena')), 'no confirmation in the page');
    assert.equal(trace[trace.length - 1], 'halt 101');
    assert.equal((await page.status()).ended, 101);
    assert.equal(await tab.textContent('#console'), 'Runtime error 101 at 0003:0449.\r\n');
    assert.equal(await tab.evaluate(() => localStorage.getItem('plamen2/Plamen.cfg')), before,
                 'the kept setting stays');
  } finally {
    await browser.close();
    server.close();
  }
});

test('a link to a screen, and the page\'s landmarks', {timeout: 240000}, async (t) => {
  const {server, url} = await serve(WEB_DIR);
  const browser = await engine.launch();
  const figures = {};
  try {
    const context = await browser.newContext({viewport: {width: 1700, height: 1100},
                                              locale: 'en-US'});
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], {origin: url});
    const tab = await context.newPage();
    const errors = [];
    tab.on('pageerror', (error) => errors.push(error.message));
    const page = new Page(tab, null);
    const kept = () => tab.evaluate(() => localStorage.getItem('plamen2/Plamen.cfg'));

    await t.test('one main landmark holds the picture and the reading view, under a heading',
                 async () => {
      await tab.goto(`${url}?trace`);
      await page.firstFrame();
      const structure = await tab.evaluate(() => {
        const mains = document.querySelectorAll('main, [role="main"]');
        const landmark = 'main, header, footer, nav, aside, section[aria-label], form[aria-label],' +
            ' [role="region"][aria-label], [role="main"], [role="banner"], [role="contentinfo"],' +
            ' [role="navigation"], [role="complementary"]';
        // Every element that shows something or takes input, outside any landmark.
        const outside = Array.from(document.body.querySelectorAll('*'))
                            .filter((e) => !['SCRIPT', 'STYLE'].includes(e.tagName) &&
                                           e.closest(landmark) === null)
                            .map((e) => e.id || e.tagName);
        const heading = document.querySelector('h1');
        return {mains: mains.length, outside,
                holds: mains.length === 1 && mains[0].contains(document.getElementById('screen')) &&
                    mains[0].contains(document.getElementById('text')),
                heading: heading && heading.textContent,
                headingFirst: heading !== null &&
                    Array.from(document.querySelectorAll('h1, h2, h3, h4, h5, h6'))[0] === heading};
      });
      assert.equal(structure.mains, 1, 'one main landmark');
      assert.ok(structure.holds, 'the main landmark holds the picture and the reading view');
      assert.deepEqual(structure.outside, [], 'nothing outside a landmark');
      assert.match(structure.heading, /Plamen 2/);
      assert.ok(structure.headingFirst, 'the top heading comes first');
    });

    await t.test('sound starts on a finger\'s lifting, not on its touching down', async () => {
      const context = () => tab.evaluate(() => Module.page.speaker.ctx !== null);
      assert.equal(await context(), false);
      await tab.dispatchEvent('#screen', 'pointerdown');
      assert.equal(await context(), false, 'no AudioContext from pointerdown');
      await tab.dispatchEvent('#screen', 'pointerup');
      assert.equal(await context(), true, 'the AudioContext from pointerup');
    });

    await t.test('#keys=i opens Informace, past the intro', async () => {
      const opened = performance.now();
      await tab.goto(`${url}?trace#keys=i`);
      await page.assertLikeRunner('i', 'link to Informace', MENU_TIMEOUT_MS);
      figures.linkToInformaceMs = performance.now() - opened;
      assert.match((await page.readingView()).join('\n'), /Information is the editor-in-chief's corner/);
    });

    await t.test('a link\'s save changes the page\'s folder, never the kept setting', async () => {
      await tab.goto(`${url}?trace#keys=${encodeURIComponent('n0+')}`);
      // The program confirms the save, as the runner does with the same keys.
      await page.assertLikeRunner('n0+', 'link with a save', MENU_TIMEOUT_MS);
      assert.equal(await kept(), null);
    });

    await t.test('the link button gives the screen on show, less the keys that saved', async () => {
      // From the link's screen on, as a reader goes: the save's pause ended with x, the
      // dialog left with 9, then an item of the CD grid.
      await page.type('x9o1');
      await page.assertLikeRunner('n0+x9o1', 'item page after the link');
      const screen = await page.canvasRgba();
      await tab.click('#link');
      const address = await tab.getAttribute('#link-address', 'href');
      assert.equal(address, `${url}?trace#keys=n09o1`);
      await tab.waitForFunction(() => document.getElementById('link').textContent === 'Link copied');
      assert.equal(await tab.evaluate(() => navigator.clipboard.readText()), address);
      // The address opens the same screen, in another tab too.
      const other = new Page(await context.newPage(), null);
      await other.page.goto(address);
      await other.assertLikeRunner('n09o1', 'the link button\'s address', MENU_TIMEOUT_MS);
      assertSameScreen(await other.canvasRgba(), {rgba: screen}, 'the same screen');
      await other.page.close();
      assert.equal(await kept(), null, 'no link wrote the kept setting');
    });

    await t.test('a save typed after the link\'s keys is kept, as any save', async () => {
      await page.type('*n0+');
      await page.assertLikeRunner('n0+x9o1*n0+', 'a save after the link');
      assert.equal(await kept(), '0\r\n');
    });

    await t.test('on a phone the words follow the picture at a reading size; landscape uses the ' +
                 'height', async () => {
      for (const size of [{width: 390, height: 844}, {width: 844, height: 390}]) {
        const phone = await browser.newContext({viewport: size, deviceScaleFactor: 3,
                                                isMobile: true, hasTouch: true, locale: 'cs-CZ'});
        const tab2 = await phone.newPage();
        await tab2.goto(`${url}#keys=i`);
        await tab2.waitForFunction(() => document.querySelectorAll('#text p').length > 3, null,
                                   {timeout: MENU_TIMEOUT_MS, polling: 100});
        const layout = await tab2.evaluate(() => {
          const canvas = document.getElementById('screen').getBoundingClientRect();
          const words = document.querySelector('#text p');
          const box = words.getBoundingClientRect();
          const strip = document.getElementById('strip').getBoundingClientRect();
          return {canvas: {bottom: canvas.bottom, right: canvas.right, height: canvas.height},
                  words: {top: box.top, left: box.left, font: parseFloat(getComputedStyle(words).fontSize)},
                  stripBottom: strip.bottom, help: document.getElementById('more').hidden,
                  sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
                  viewport: document.querySelector('meta[name="viewport"]').content};
        });
        const what = `${size.width} x ${size.height}`;
        if (size.width < size.height) {
          assert.ok(layout.words.top >= layout.canvas.bottom && layout.words.top - layout.canvas.bottom < 16,
                    `${what}: the words at ${layout.words.top}, under the picture's ${layout.canvas.bottom}`);
          assert.ok(layout.help, `${what}: the help folded away`);
        } else {
          assert.ok(Math.abs(layout.canvas.height - size.height) < 1,
                    `${what}: the picture ${layout.canvas.height} high`);
          assert.ok(layout.words.left >= layout.canvas.right, `${what}: the words beside`);
        }
        assert.ok(layout.words.font >= 16, `${what}: the words at ${layout.words.font} px`);
        assert.ok(layout.stripBottom <= size.height + 1, `${what}: the strip on screen`);
        assert.ok(!layout.sideways, `${what}: nothing scrolls sideways`);
        assert.doesNotMatch(layout.viewport, /user-scalable|maximum-scale/, 'pinch zoom stays');
        await phone.close();
      }
    });

    await t.test('starting again after a link starts at the intro', async () => {
      await page.type('x9k{ctrl-break}');
      await tab.waitForSelector('#restart', {state: 'visible'});
      await page.clickToReload('#restart');
      await tab.waitForFunction(() => window.plamenStatus && Module.page.trace.length > 3);
      assert.equal(await tab.evaluate(() => location.hash), '');
    });
    assert.deepEqual(errors, [], 'no script errors in the page');
  } finally {
    await browser.close();
    server.close();
    console.log('link figures:', JSON.stringify(figures));
  }
});
