// Chromium as the browser test drives it: Debian's chromium through Playwright, whose browser,
// contexts and pages are the calls that the other engines give too.

'use strict';

const {chromium} = require('playwright-core');

const {launchOptions} = require('./chromium');

module.exports = {
  name: 'chromium',
  async launch() {
    return chromium.launch(launchOptions());
  },
  launchPersistentContext(profile, options) {
    return chromium.launchPersistentContext(profile, launchOptions(options));
  },
  // The engine's name and version, as its browser reports them.
  async version(browser) {
    return `Chromium ${browser.version()}`;
  },
  // The DevTools protocol for the page: what only Chromium can tell (CPU metrics, the
  // accessibility tree, installability) or do (a key of another keyboard layout, a held touch).
  devtools: (context, page) => context.newCDPSession(page),
};
