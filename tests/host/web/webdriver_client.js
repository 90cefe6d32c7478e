// A small client of classic WebDriver (JSON over HTTP) for the calls a driven page needs:
// navigation, scripts, key and pointer actions and screenshots of one session. No call waits
// longer than its bound: the driver's own bounds for loads and scripts, and a bound of the
// client's on every answer, so that a driver that never answers fails the call, saying which.

'use strict';

const http = require('http');

// The driver's bounds: a page of the test loads in well under a second, and the longest
// script of the test listens to a few of the title's tones.
const PAGE_LOAD_TIMEOUT_MS = 30000;
const SCRIPT_TIMEOUT_MS = 60000;
// Past the driver's bounds, an answer that has not come will not come.
const ANSWER_TIMEOUT_MS = SCRIPT_TIMEOUT_MS + 10000;

// The WebDriver key codes of the keys that Playwright names.
const KEY_CODES = {
  Backspace: '\uE003', Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', Control: '\uE009',
  Alt: '\uE00A', Pause: '\uE00B', Escape: '\uE00C', Space: ' ', PageUp: '\uE00E',
  PageDown: '\uE00F', End: '\uE010', Home: '\uE011', ArrowLeft: '\uE012', ArrowUp: '\uE013',
  ArrowRight: '\uE014', ArrowDown: '\uE015', Insert: '\uE016', Delete: '\uE017',
  Meta: '\uE03D', ...Object.fromEntries(Array.from({length: 12}, (_, i) => [`F${i + 1}`,
                                                                         String.fromCharCode(0xE031 + i)])),
};

function keyValue(key) {
  if ([...key].length === 1) return key;
  if (!(key in KEY_CODES)) throw new Error(`no WebDriver key for ${key}`);
  return KEY_CODES[key];
}

// The driver's answer to one command; an error when it has not answered in timeoutMs.
function request(port, method, path, body, timeoutMs = ANSWER_TIMEOUT_MS) {
  return new Promise((resolve, reject) => {
    const data = body === undefined ? undefined : JSON.stringify(body);
    const headers = {'Content-Type': 'application/json; charset=utf-8'};
    if (data !== undefined) headers['Content-Length'] = Buffer.byteLength(data);
    const r = http.request({host: '127.0.0.1', port, method, path, headers}, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => {
        let answer;
        try {
          answer = JSON.parse(Buffer.concat(chunks).toString('utf8'));
        } catch (e) {
          reject(new Error(`${method} ${path}: HTTP ${response.statusCode}, not JSON`));
          return;
        }
        if (response.statusCode >= 400) {
          const v = answer.value || {};
          reject(new Error(`${method} ${path}: ${v.error} ${v.message}`));
        } else {
          resolve(answer.value);
        }
      });
    });
    r.on('error', reject);
    r.setTimeout(timeoutMs, () => {
      r.destroy(new Error(`${method} ${path}: no answer from the driver in ${timeoutMs} ms`));
    });
    if (data !== undefined) r.write(data);
    r.end();
  });
}

class WebDriverSession {
  constructor(port, id, capabilities) {
    this.port = port;
    this.id = id;
    this.capabilities = capabilities;
    this.current = null;
  }

  // A new session, whose browser the driver starts; an error when it has not started in
  // timeoutMs.
  static async create(port, capabilities, timeoutMs) {
    const value = await request(port, 'POST', '/session', {capabilities: {alwaysMatch: capabilities}},
                                timeoutMs);
    const session = new WebDriverSession(port, value.sessionId, value.capabilities);
    await session.send('POST', '/timeouts',
                       {script: SCRIPT_TIMEOUT_MS, pageLoad: PAGE_LOAD_TIMEOUT_MS, implicit: 0});
    return session;
  }

  // Makes the window of that handle the one the next commands act in.
  async use(handle) {
    if (this.current === handle) return;
    await this.send('POST', '/window', {handle});
    this.current = handle;
  }

  send(method, path, body) {
    return request(this.port, method, `/session/${this.id}${path}`, body);
  }

  // fn(arg) in the page, awaited there; its value as JSON.
  async evaluate(fn, arg) {
    const script = 'const done = arguments[arguments.length - 1];' +
        `Promise.resolve().then(() => (${fn.toString()})(arguments[0]))` +
        '.then((v) => done({value: v === undefined ? null : v}),' +
        ' (e) => done({error: String(e && e.stack || e)}));';
    const answer = await this.send('POST', '/execute/async', {script, args: [arg === undefined ? null : arg]});
    if (answer && answer.error !== undefined) throw new Error(answer.error);
    return answer ? answer.value : null;
  }

  keys(actions) {
    return this.send('POST', '/actions', {actions: [{type: 'key', id: 'keyboard', actions}]});
  }

  keyDown(key) {
    return this.keys([{type: 'keyDown', value: keyValue(key)}]);
  }

  keyUp(key) {
    return this.keys([{type: 'keyUp', value: keyValue(key)}]);
  }

  // A press of the pointer at the viewport's point (x, y); held until pointerUp when `hold`.
  pointer(pointerType, x, y, {down = true, up = true} = {}) {
    const actions = [{type: 'pointerMove', duration: 0, origin: 'viewport',
                      x: Math.round(x), y: Math.round(y)}];
    if (down) actions.push({type: 'pointerDown', button: 0});
    if (up) actions.push({type: 'pointerUp', button: 0});
    return this.send('POST', '/actions', {
      actions: [{type: 'pointer', id: pointerType, parameters: {pointerType}, actions}],
    });
  }

  pointerUp(pointerType) {
    return this.send('POST', '/actions', {
      actions: [{type: 'pointer', id: pointerType, parameters: {pointerType},
                 actions: [{type: 'pointerUp', button: 0}]}],
    });
  }

  async screenshot() {
    return Buffer.from(await this.send('GET', '/screenshot'), 'base64');
  }

  close() {
    return this.send('DELETE', '');
  }
}

module.exports = {WebDriverSession, request};
