// Debian's chromium as the browser test and the page's measurements start it: found on PATH,
// with the flags that keep it to the page (no GPU, no background traffic), and the sizes of the
// page's files as a static host sends them, raw and gzip-compressed.

'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const BROWSER_ARGS = ['--disable-gpu', '--disable-quic', '--no-first-run',
                      '--disable-background-networking', '--disable-component-update',
                      '--disable-sync'];

function findOnPath(names) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch (e) {
        // not here
      }
    }
  }
  throw new Error(`none of ${names.join(', ')} found on PATH`);
}

// The options of chromium.launch (and launchPersistentContext), with more of them if given.
function launchOptions(more = {}) {
  return {executablePath: findOnPath(['chromium', 'chromium-browser']), args: BROWSER_ARGS, ...more};
}

// Each file of dir by name, in name order: its bytes and its bytes gzip-compressed at level 9.
function fileSizes(dir) {
  const sizes = {};
  for (const name of fs.readdirSync(dir).sort()) {
    const body = fs.readFileSync(path.join(dir, name));
    sizes[name] = {raw: body.length, gzip9: zlib.gzipSync(body, {level: 9}).length};
  }
  return sizes;
}

module.exports = {launchOptions, fileSizes, findOnPath};
