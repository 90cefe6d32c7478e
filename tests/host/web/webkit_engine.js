// WebKit as the browser test drives it: Debian's webkit2gtk-driver, whose WebKitWebDriver
// starts WebKitGTK's MiniBrowser for each session (on an Xvfb display of its own), with the
// calls of a Playwright browser, context and page.
// WebKitGTK emulates neither a phone's screen nor its touch: the window takes the viewport's
// size, and a touch the driver cannot give is a press of the mouse at the same place. Its driver
// cannot take the network away (no setOffline).

'use strict';

const {execFileSync, spawn} = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');

const {findOnPath} = require('./chromium');
const {DrivenPage, sleep} = require('./driven_page');
const {WebDriverSession, request} = require('./webdriver_client');

const DEFAULT_LOCALE = 'en-US';
const START_TIMEOUT_MS = 30000;
// A MiniBrowser is up and answering in about a second, a few on a loaded machine.
const SESSION_START_TIMEOUT_MS = 20000;
// The last lines that the driver and its browser wrote, for the message of a failed start.
const DRIVER_LINES = 5;

function miniBrowser() {
  for (const lib of ['/usr/lib/x86_64-linux-gnu', '/usr/lib/aarch64-linux-gnu', '/usr/lib']) {
    for (const api of ['webkit2gtk-4.1', 'webkit2gtk-4.0', 'webkitgtk-6.0']) {
      const file = path.join(lib, api, 'MiniBrowser');
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error('no MiniBrowser of WebKitGTK found (Debian\'s webkit2gtk-driver brings one)');
}

// An Xvfb of its own: the display number that it chose, through -displayfd.
function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1200x24', '-nolisten', 'tcp'],
                     {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
  return new Promise((resolve, reject) => {
    let text = '';
    xvfb.on('error', reject);
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended with ${code}`)));
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve({process: xvfb, display: `:${text.trim()}`});
    });
  });
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
  });
}

// WebKitGTK takes the page's languages from the process's locale, which must exist: the
// locale is compiled into a folder of the test's own (glibc's LOCPATH), as the machine may
// have none but C.
function localeFolder(locale) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'plamen-webkit-locale-'));
  const name = `${locale.replace('-', '_')}.UTF-8`;
  execFileSync('localedef', ['-i', locale.replace('-', '_'), '-f', 'UTF-8', path.join(folder, name)]);
  return {folder, name};
}

// Xvfb and WebKitWebDriver for one locale, ready for sessions: newSession(capabilities) starts
// a MiniBrowser through it. A MiniBrowser that does not come up (it found no display, which
// happens now and then on a machine where other X servers start and stop) leaves the driver
// waiting for it for ever: a session that has not started in SESSION_START_TIMEOUT_MS is given
// up, the driver is started again, and the session is asked for once more; a second failure
// fails the call with what the driver and its browser wrote.
async function startDriver(locale) {
  const driverFile = findOnPath(['WebKitWebDriver']);
  const browserFile = miniBrowser();
  const xvfb = await startXvfb();
  const {folder, name} = localeFolder(locale);
  const env = {...process.env, DISPLAY: xvfb.display, LOCPATH: folder, LC_ALL: name,
               LANGUAGE: locale.split('-')[0]};
  let child = null;
  let output = [];
  const driver = {port: null, browserFile};

  const run = async () => {
    driver.port = await freePort();
    output = [];
    child = spawn(driverFile, [`--port=${driver.port}`], {env, stdio: ['ignore', 'pipe', 'pipe']});
    for (const stream of [child.stdout, child.stderr]) {
      stream.setEncoding('utf8');
      stream.on('data', (text) => {
        const lines = text.split('\n').filter((line) => line.trim() !== '');
        output = output.concat(lines).slice(-DRIVER_LINES);
      });
    }
    const until = Date.now() + START_TIMEOUT_MS;
    for (;;) {
      try {
        const status = await request(driver.port, 'GET', '/status');
        if (status.ready !== false) return;
      } catch (e) {
        if (Date.now() > until) {
          throw new Error(`WebKitWebDriver did not answer on port ${driver.port}: ${e.message}`);
        }
      }
      await sleep(50);
    }
  };
  const stop = async () => {
    process.off('exit', stop);
    child?.kill();
    xvfb.process.kill();
    fs.rmSync(folder, {recursive: true, force: true});
  };
  // Nothing of the driver outlives the test, however it ends.
  process.on('exit', stop);

  driver.newSession = async (capabilities) => {
    const failures = [];
    for (;;) {
      try {
        return await WebDriverSession.create(driver.port, capabilities, SESSION_START_TIMEOUT_MS);
      } catch (error) {
        const wrote = output.length > 0 ? ` (it wrote: ${output.join(' / ')})` : '';
        failures.push(`${error.message}${wrote}`);
        if (failures.length === 2) {
          throw new Error(`WebKitWebDriver started no MiniBrowser: ${failures.join('; then ')}`);
        }
        child.kill();
        await run();
      }
    }
  };
  driver.stop = stop;
  try {
    await run();
  } catch (error) {
    await stop();
    throw error;
  }
  return driver;
}

// A window of the session as the few calls of a driven page: each call acts in that window.
function windowDriver(session, handle) {
  let touchType = 'touch';
  // A touch where the driver can give one, else the mouse.
  const touch = async (x, y, how) => {
    try {
      await session.pointer(touchType, x, y, how);
    } catch (error) {
      if (touchType !== 'touch') throw error;
      touchType = 'mouse';
      await session.pointer(touchType, x, y, how);
    }
  };
  const calls = {
    goto: (url) => session.send('POST', '/url', {url}),
    reload: () => session.send('POST', '/refresh', {}),
    evaluate: (fn, arg) => session.evaluate(fn, arg),
    keyDown: (k) => session.keyDown(k),
    keyUp: (k) => session.keyUp(k),
    clickAt: (x, y) => session.pointer('mouse', x, y),
    tapAt: (x, y) => touch(x, y),
    touchDown: (x, y) => touch(x, y, {up: false}),
    touchUp: () => session.pointerUp(touchType),
    screenshot: async (file) => fs.writeFileSync(file, await session.screenshot()),
    close: () => session.send('DELETE', '/window'),
  };
  const driver = {
    // The driver reports no script errors: the test sees them in what the page shows.
    onPageError: () => {},
  };
  for (const [name, call] of Object.entries(calls)) {
    driver[name] = async (...args) => {
      await session.use(handle);
      return call(...args);
    };
  }
  return driver;
}

// A context is one session of the driver: its first page the session's window, each further
// page a new window of it.
class WebKitContext {
  constructor(driver, options, ownsDriver) {
    this.driver = driver;
    this.options = options;
    this.ownsDriver = ownsDriver;
    this.session = null;
  }

  async newPage() {
    let handle;
    if (this.session === null) {
      this.session = await this.driver.newSession({
        'webkitgtk:browserOptions': {
          binary: this.driver.browserFile,
          args: ['--automation', '--javascript-can-access-clipboard=true'],
        },
      });
      this.onSession?.(this.session.capabilities.browserVersion);
      handle = await this.session.send('GET', '/window');
    } else {
      ({handle} = await this.session.send('POST', '/window/new', {type: 'window'}));
    }
    const page = new DrivenPage(windowDriver(this.session, handle));
    await this.session.use(handle);
    if (this.options.viewport) await this.fitWindow(page, this.options.viewport);
    return page;
  }

  // The window's size such that the page's viewport is the one asked for.
  async fitWindow(page, {width, height}) {
    let rect = {width, height};
    for (let tries = 0; tries < 3; ++tries) {
      const set = await this.session.send('POST', '/window/rect', rect);
      const inner = await page.evaluate(() => ({width: innerWidth, height: innerHeight}));
      if (inner.width === width && inner.height === height) return;
      rect = {width: set.width + width - inner.width, height: set.height + height - inner.height};
    }
  }

  async grantPermissions() {
    // WebKitGTK's automation grants what a reader's click would.
  }

  async close() {
    if (this.session !== null) await this.session.close().catch(() => {});
    this.session = null;
    if (this.ownsDriver) await this.driver.stop();
  }
}

module.exports = {
  name: 'webkit',
  async launch() {
    const driver = await startDriver(DEFAULT_LOCALE);
    let lastVersion = null;
    return {
      // A context of another language has a driver of its own, started in that language.
      async newContext(options = {}) {
        if (options.locale && options.locale !== DEFAULT_LOCALE) {
          return new WebKitContext(await startDriver(options.locale), options, true);
        }
        const context = new WebKitContext(driver, options, false);
        context.onSession = (version) => {
          lastVersion = version;
        };
        return context;
      },
      version: () => lastVersion,
      close: () => driver.stop(),
    };
  },
  async launchPersistentContext(profile, options = {}) {
    const driver = await startDriver(options.locale || DEFAULT_LOCALE);
    return new WebKitContext(driver, options, true);
  },
  // The version that the last session reported.
  async version(browser) {
    return `WebKitGTK ${browser.version()}`;
  },
  devtools: null,
};
