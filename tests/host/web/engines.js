// The browser engine that the browser test drives, named by PLAMEN_ENGINE: chromium (the
// default), firefox or webkit, each the one that Debian installs. Each engine is started the
// same way and gives the test the same calls: a browser with launch(), newContext() and close(),
// and a persistent context (a profile of its own) with launchPersistentContext(); a context
// gives pages with the calls of a Playwright page that the test uses. Chromium is Playwright's
// own; Firefox (WebDriver BiDi, through puppeteer-core) and WebKit (classic WebDriver, through
// WebKitWebDriver) give the same calls over their drivers. What only one engine can do (the
// DevTools protocol of Chromium) is asked through `devtools`, null elsewhere.

'use strict';

const ENGINES = {
  chromium: () => require('./chromium_engine'),
  firefox: () => require('./firefox_engine'),
  webkit: () => require('./webkit_engine'),
};

function engineNamed(name) {
  if (!(name in ENGINES)) {
    throw new Error(`PLAMEN_ENGINE=${name}: the engines are ${Object.keys(ENGINES).join(', ')}`);
  }
  return ENGINES[name]();
}

// The engine this run of the test drives.
function currentEngine() {
  return engineNamed(process.env.PLAMEN_ENGINE || 'chromium');
}

module.exports = {currentEngine, engineNamed, ENGINE_NAMES: Object.keys(ENGINES)};
