#!/usr/bin/env node
// The page's first frame against a bare canvas page on the same server, in Debian's chromium,
// unthrottled and with the CPU slowed as on a phone (CDP Emulation.setCPUThrottlingRate), the
// pages taking turns, each load in a browser context of its own (nothing kept from the load
// before it: no cache, no service worker, no storage) and with the browser's cache off.
//
// The peer, the bare canvas page, draws one 640 x 480 picture with putImageData from an
// inline script and does nothing else. Both pages are marked the same way, by a script the
// tool puts into every page before the page's own: after a putImageData, the next animation
// frame (the one that shows what was drawn) notes performance.now(). For each page the first
// such frame is its first picture; for the magazine also the first frame after the program's
// own first present (window.plamenStatus.firstPresentAt). All in milliseconds from the start
// of the navigation. Also prints the page's files, raw and gzip-compressed.
//
// usage: node tools/web_checks/measure_page.js [--runs 11] [--rates 1,4] [--web [LABEL=]DIR]...
// (default --web build/web; several --web builds, for instance of other size options, are
// measured in the same turns). playwright-core comes from tests/host/web (npm ci there).

'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');

// The comment above, for --help.
function usage() {
  const lines = fs.readFileSync(__filename, 'utf8').split('\n').slice(1);
  const end = lines.findIndex((line) => !line.startsWith('//'));
  return lines.slice(0, end).map((line) => line.replace(/^\/\/ ?/, '')).join('\n');
}

if (process.argv.includes('--help') || process.argv.includes('-h')) {
  console.log(usage());
  process.exit(0);
}

const ROOT = path.resolve(__dirname, '..', '..');
const WEB_TESTS = path.join(ROOT, 'tests', 'host', 'web');
const {chromium} = require(path.join(WEB_TESTS, 'node_modules', 'playwright-core'));
const {serve} = require(path.join(WEB_TESTS, 'static_server.js'));
const {launchOptions, fileSizes} = require(path.join(WEB_TESTS, 'chromium.js'));

const BARE_PAGE = `<!doctype html>
<html><head><meta charset="utf-8"><title>bare</title></head>
<body style="margin:0;background:#000">
<canvas id="screen" width="640" height="480"></canvas>
<script>
  const context = document.getElementById('screen').getContext('2d', {alpha: false});
  const image = context.createImageData(640, 480);
  const pixels = new Uint32Array(image.data.buffer);
  pixels.fill(0xFFAA0000);
  context.putImageData(image, 0, 0);
</script>
</body></html>
`;

// Put into every page before its own scripts: the frames that showed a putImageData.
const FRAME_MARKS = `(() => {
  const frames = [];
  window.__shownFrames = frames;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  let asked = false;
  CanvasRenderingContext2D.prototype.putImageData = function(...args) {
    put.apply(this, args);
    if (asked) return;
    asked = true;
    requestAnimationFrame(() => {
      asked = false;
      frames.push(performance.now());
    });
  };
})();`;

// The page's marks once they are all there, else null: its first picture and, for the
// magazine, the first frame at or after the program's first present.
const BARE_PROBE = '(window.__shownFrames || []).length ? {picture: window.__shownFrames[0]} : null';
const PAGE_PROBE = `(() => {
  const frames = window.__shownFrames || [];
  const at = window.plamenStatus ? window.plamenStatus.firstPresentAt : null;
  if (frames.length === 0 || at === null) return null;
  const program = frames.find((t) => t >= at);
  return program === undefined ? null : {picture: frames[0], program};
})()`;

function parseArgs(argv) {
  const args = {runs: 11, rates: [1, 4], webs: []};
  for (let i = 0; i < argv.length; ++i) {
    const value = argv[i + 1];
    if (argv[i] === '--runs') args.runs = Number(value);
    else if (argv[i] === '--rates') args.rates = value.split(',').map(Number);
    else if (argv[i] === '--web') {
      const [label, dir] = value.includes('=') ? value.split('=') : [value, value];
      args.webs.push({label, dir: path.resolve(dir)});
    } else throw new Error(`unknown option ${argv[i]}`);
    ++i;
  }
  if (args.webs.length === 0) {
    args.webs.push({label: 'page', dir: path.join(ROOT, 'build', 'web')});
  }
  return args;
}

function median(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

function sizes(dir) {
  let raw = 0;
  let gzip = 0;
  const files = [];
  for (const [name, size] of Object.entries(fileSizes(dir))) {
    raw += size.raw;
    gzip += size.gzip9;
    files.push(`${name} ${(size.raw / 1024).toFixed(1)} KB (gzip ${(size.gzip9 / 1024).toFixed(1)})`);
  }
  return `${files.join(', ')}; in all ${(raw / 1024).toFixed(1)} KB, gzip ${(gzip / 1024).toFixed(1)} KB`;
}

// One cold load of url in a new browser context, the CPU slowed by rate; its marks.
async function firstFrame(browser, url, rate, probe) {
  const context = await browser.newContext({viewport: {width: 1320, height: 1020}});
  try {
    const tab = await context.newPage();
    const cdp = await context.newCDPSession(tab);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
    await cdp.send('Emulation.setCPUThrottlingRate', {rate});
    await cdp.send('Page.enable');
    await cdp.send('Page.addScriptToEvaluateOnNewDocument', {source: FRAME_MARKS});
    await tab.goto(url, {waitUntil: 'commit'});
    // Asked through CDP, not with waitForFunction: that first evaluates playwright's own
    // script in the tab, several milliseconds of the main thread in the middle of the load of
    // a page that is still starting.
    const deadline = Date.now() + 60000;
    while (Date.now() < deadline) {
      const {result} = await cdp.send('Runtime.evaluate', {expression: probe, returnByValue: true});
      if (result.value) return result.value;
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
    throw new Error(`no first frame from ${url}`);
  } finally {
    await context.close();
  }
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  // One folder served: each build in a folder of its own beside the bare page.
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'plamen-page-'));
  fs.writeFileSync(path.join(root, 'bare.html'), BARE_PAGE);
  for (const [i, web] of args.webs.entries()) {
    web.folder = `build${i}`;
    fs.mkdirSync(path.join(root, web.folder));
    for (const name of fs.readdirSync(web.dir)) {
      fs.copyFileSync(path.join(web.dir, name), path.join(root, web.folder, name));
    }
  }
  const {server, url} = await serve(root);
  const browser = await chromium.launch(launchOptions());
  try {
    const pages = [{label: 'bare canvas page', url: `${url}bare.html`, probe: BARE_PROBE}];
    for (const web of args.webs) {
      pages.push({label: web.label, url: `${url}${web.folder}/index.html`, probe: PAGE_PROBE});
    }
    for (const rate of args.rates) {
      const marks = new Map(pages.map((p) => [p.label, []]));
      for (let run = 0; run < args.runs; ++run) {
        for (const p of pages) marks.get(p.label).push(await firstFrame(browser, p.url, rate, p.probe));
      }
      const floor = median(marks.get('bare canvas page').map((m) => m.picture));
      console.log(`CPU throttled ${rate}x, medians of ${args.runs} cold loads, each in a fresh context:`);
      for (const p of pages) {
        const got = marks.get(p.label);
        const picture = median(got.map((m) => m.picture));
        let line = `  ${p.label.padEnd(18)} first picture ${picture.toFixed(1).padStart(7)} ms  x${(picture / floor).toFixed(2)}`;
        if (got[0].program !== undefined) {
          const program = median(got.map((m) => m.program));
          line += `   program's first present ${program.toFixed(1).padStart(7)} ms  x${(program / floor).toFixed(2)}`;
        }
        console.log(line);
      }
    }
    for (const web of args.webs) console.log(`${web.label}: ${sizes(web.dir)}`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(root, {recursive: true, force: true});
  }
}

main().catch((error) => {
  console.error(`measure_page: ${error.message}`);
  process.exit(1);
});
