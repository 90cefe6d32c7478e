// Firefox as the browser test drives it: Debian's firefox-esr, headless, through WebDriver BiDi
// (puppeteer-core speaks it), with the calls of a Playwright browser, context and page.

'use strict';

const puppeteer = require('puppeteer-core');

const {findOnPath} = require('./chromium');
const {DrivenPage} = require('./driven_page');

// The page's language comes from the browser's, which Firefox sets for the whole browser when it
// starts.
const DEFAULT_LOCALE = 'en-US';

function launchFirefox({locale = DEFAULT_LOCALE, profile} = {}) {
  return puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: findOnPath(['firefox-esr', 'firefox']),
    headless: true,
    defaultViewport: null,
    userDataDir: profile,
    // The clipboard without the paste prompt that a reader would answer.
    extraPrefsFirefox: {'intl.accept_languages': locale, 'intl.locale.requested': locale,
                        'dom.events.testing.asyncClipboard': true},
  });
}

// Puppeteer's page as the few calls of a driven page.
function puppeteerDriver(p) {
  let touch = null;
  const key = (k) => (k === 'Space' ? ' ' : k);
  return {
    goto: (url) => p.goto(url, {waitUntil: 'load'}),
    reload: () => p.reload({waitUntil: 'load'}),
    evaluate: (fn, arg) => p.evaluate(fn, arg),
    keyDown: (k) => p.keyboard.down(key(k)),
    keyUp: (k) => p.keyboard.up(key(k)),
    clickAt: (x, y) => p.mouse.click(x, y),
    tapAt: (x, y) => p.touchscreen.tap(x, y),
    touchDown: async (x, y) => {
      touch = await p.touchscreen.touchStart(x, y);
    },
    touchUp: async () => {
      if (touch && touch.end) await touch.end();
      else await p.touchscreen.touchEnd();
      touch = null;
    },
    screenshot: (file) => p.screenshot({path: file}),
    onPageError: (callback) => p.on('pageerror', callback),
    close: () => p.close(),
  };
}

class FirefoxContext {
  constructor(browser, context, options, ownsBrowser) {
    this.browser_ = browser;
    this.context = context;
    this.options = options;
    this.ownsBrowser = ownsBrowser;
    this.pages = [];
  }

  async newPage() {
    const p = await this.context.newPage();
    const {viewport, deviceScaleFactor = 1} = this.options;
    if (viewport) await p.setViewport({...viewport, deviceScaleFactor});
    const page = new DrivenPage(puppeteerDriver(p));
    page.puppeteer = p;
    this.pages.push(page);
    return page;
  }

  // Firefox's WebDriver knows no clipboard permissions: the clipboard is open to the test's
  // pages (see the preference above).
  async grantPermissions(permissions, {origin}) {
    const known = permissions.filter((p) => !p.startsWith('clipboard-'));
    if (known.length > 0) await this.context.overridePermissions(origin.replace(/\/$/, ''), known);
  }

  async setOffline(offline) {
    for (const page of this.pages) await page.puppeteer.setOfflineMode(offline);
  }

  async close() {
    if (this.ownsBrowser) await this.browser_.close();
    else await this.context.close();
  }
}

module.exports = {
  name: 'firefox',
  async launch() {
    const browser = await launchFirefox();
    return {
      engine: browser,
      // A context of another language is a Firefox of its own, started in that language.
      async newContext(options = {}) {
        if (options.locale && options.locale !== DEFAULT_LOCALE) {
          const own = await launchFirefox({locale: options.locale});
          return new FirefoxContext(own, await own.createBrowserContext(), options, true);
        }
        return new FirefoxContext(browser, await browser.createBrowserContext(), options, false);
      },
      version: () => browser.version(),
      close: () => browser.close(),
    };
  },
  async launchPersistentContext(profile, options = {}) {
    const browser = await launchFirefox({locale: options.locale, profile});
    return new FirefoxContext(browser, browser.defaultBrowserContext(), options, true);
  },
  async version(browser) {
    return `Firefox ${(await browser.version()).replace(/^firefox\//, '')}`;
  },
  devtools: null,
  // Headless Firefox plays Web Audio only to a sound server, which a test machine lacks: its
  // AudioContext stays suspended.
  noSound: 'headless Firefox has no sound output without a sound server',
};
