// A page of an engine that a WebDriver drives, with the calls of a Playwright page that the
// browser test uses, built on a few that each driver gives (its `driver`):
//   goto(url), reload(), evaluate(fn, arg), keyDown(key), keyUp(key), clickAt(x, y),
//   tapAt(x, y), touchDown(x, y), touchUp(), screenshot(file), onPageError(callback), close().
// Keys are named as Playwright names them ("ArrowUp", "Control+Pause", "é"). A key that no
// WebDriver can send (Scroll Lock has no key code there) is given to the page as the keyboard
// event that the real key makes, from the page's own script.

'use strict';

const NO_WEBDRIVER_KEY = new Set(['ScrollLock']);
const DEFAULT_TIMEOUT_MS = 30000;

// In the page: whether the element is there with a box and not hidden, as Playwright's visible.
function shown(selector) {
  const e = document.querySelector(selector);
  if (e === null) return false;
  const r = e.getBoundingClientRect();
  return r.width > 0 && r.height > 0 && getComputedStyle(e).visibility !== 'hidden';
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// What a wait's timer gives when the page's answer has not come by the end of the wait; a poll
// sent at the very end has this long.
const LATE = Symbol('late');
const LAST_POLL_MS = 1000;

// A function or an expression, as Playwright takes either.
function callable(fn) {
  return typeof fn === 'function' ? fn : new Function(`return (${fn});`);
}

class DrivenPage {
  constructor(driver) {
    this.driver = driver;
    this.keyboard = {
      press: (combo) => this.pressCombo(combo),
      down: (key) => this.keyDown(key),
      up: (key) => this.keyUp(key),
      // Text as a phone's keyboard gives it: input into the focused field, with no key events.
      insertText: (text) => this.evaluate((t) => document.execCommand('insertText', false, t), text),
    };
    this.touchscreen = {tap: (x, y) => this.driver.tapAt(x, y)};
    this.mouse = {click: (x, y) => this.driver.clickAt(x, y)};
  }

  goto(url) {
    return this.driver.goto(url);
  }

  reload() {
    return this.driver.reload();
  }

  evaluate(fn, arg) {
    return this.driver.evaluate(callable(fn), arg);
  }

  on(event, callback) {
    if (event !== 'pageerror') throw new Error(`no ${event} events from this engine's driver`);
    this.driver.onPageError(callback);
  }

  // Polls until fn(arg) is truthy; a page that is reloading meanwhile is polled again once it
  // has loaded. A poll that has not come back by the end of the wait ends the wait too (a
  // driver may hold a script until a load that never ends).
  async waitForFunction(fn, arg, {timeout = DEFAULT_TIMEOUT_MS, polling = 100} = {}) {
    const until = Date.now() + timeout;
    const interval = typeof polling === 'number' ? polling : 16;
    let lastError = null;
    for (;;) {
      let timer;
      const late = new Promise((resolve) => {
        timer = setTimeout(resolve, Math.max(until - Date.now(), LAST_POLL_MS), LATE);
      });
      const answer = await Promise.race([
        this.evaluate(fn, arg).then((value) => ({value}), (error) => ({error})), late]);
      clearTimeout(timer);
      if (answer === LATE) {
        throw new Error(`waitForFunction: ${timeout} ms exceeded, the page's answer still due`);
      }
      if (answer.value) return answer.value;
      lastError = answer.error || null;
      if (Date.now() > until) {
        throw new Error(`waitForFunction: ${timeout} ms exceeded` +
                        (lastError ? ` (last: ${lastError.message})` : ''));
      }
      await sleep(interval);
    }
  }

  // Waits until the element is there and shown (state 'visible', the only one the test uses).
  async waitForSelector(selector, {state = 'visible', timeout = DEFAULT_TIMEOUT_MS} = {}) {
    if (state !== 'visible') throw new Error(`waitForSelector: no state ${state} here`);
    await this.waitForFunction(shown, selector, {timeout});
  }

  async pressCombo(combo) {
    const keys = combo.length > 1 ? combo.split('+') : [combo];
    for (const key of keys) await this.keyDown(key);
    for (const key of keys.reverse()) await this.keyUp(key);
  }

  keyDown(key) {
    return NO_WEBDRIVER_KEY.has(key) ? this.scriptKey('keydown', key) : this.driver.keyDown(key);
  }

  keyUp(key) {
    return NO_WEBDRIVER_KEY.has(key) ? this.scriptKey('keyup', key) : this.driver.keyUp(key);
  }

  scriptKey(type, key) {
    return this.evaluate(([t, k]) => {
      const target = document.activeElement || document.body;
      target.dispatchEvent(new KeyboardEvent(t, {key: k, code: k, bubbles: true, cancelable: true}));
    }, [type, key]);
  }

  // The element's box in the viewport, brought into view first as a click would.
  async boxOf(selector) {
    const box = await this.evaluate((s) => {
      const e = document.querySelector(s);
      if (e === null) return null;
      const r0 = e.getBoundingClientRect();
      if (r0.top < 0 || r0.bottom > innerHeight || r0.left < 0 || r0.right > innerWidth) {
        e.scrollIntoView({block: 'center', inline: 'center'});
      }
      const r = e.getBoundingClientRect();
      return {x: r.left, y: r.top, width: r.width, height: r.height};
    }, selector);
    if (box === null) throw new Error(`no element ${selector}`);
    return box;
  }

  async click(selector) {
    const b = await this.boxOf(selector);
    await this.driver.clickAt(b.x + b.width / 2, b.y + b.height / 2);
  }

  async tap(selector) {
    const b = await this.boxOf(selector);
    await this.driver.tapAt(b.x + b.width / 2, b.y + b.height / 2);
  }

  locator(selector) {
    return {boundingBox: () => this.evaluate((s) => {
      const r = document.querySelector(s).getBoundingClientRect();
      return {x: r.left, y: r.top, width: r.width, height: r.height};
    }, selector)};
  }

  focus(selector) {
    return this.evaluate((s) => document.querySelector(s).focus(), selector);
  }

  textContent(selector) {
    return this.evaluate((s) => document.querySelector(s)?.textContent ?? null, selector);
  }

  getAttribute(selector, name) {
    return this.evaluate(([s, n]) => document.querySelector(s).getAttribute(n), [selector, name]);
  }

  isVisible(selector) {
    return this.evaluate(shown, selector);
  }

  async isHidden(selector) {
    return !(await this.isVisible(selector));
  }

  // An event of that type, made by the page's script, at the element.
  dispatchEvent(selector, type) {
    return this.evaluate(([s, t]) => {
      const kinds = [['pointer', PointerEvent], ['mouse', MouseEvent], ['click', MouseEvent],
                     ['key', KeyboardEvent], ['focus', FocusEvent]];
      const kind = kinds.find(([prefix]) => t.startsWith(prefix));
      const Type = kind ? kind[1] : Event;
      document.querySelector(s).dispatchEvent(new Type(t, {bubbles: true, cancelable: true, composed: true}));
    }, [selector, type]);
  }

  close() {
    return this.driver.close();
  }

  screenshot({path}) {
    return this.driver.screenshot(path);
  }
}

module.exports = {DrivenPage, sleep};
