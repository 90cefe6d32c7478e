#!/usr/bin/env node
// Pictures of the page as readers see it on phones and tablets, to choose its layout by: each
// screen opened through its link (#keys=) at each size, in Debian's chromium with the size's
// touch screen and pixel density. Prints, for each picture, where the reading text starts and
// its font size in CSS px, and whether the page scrolls sideways.
//
// usage: node tools/web_checks/page_shots.js OUT_DIR [--web build/web]
// playwright-core comes from tests/host/web (npm ci there).

'use strict';

const fs = require('fs');
const path = require('path');

const ROOT = path.resolve(__dirname, '..', '..');
const WEB_TESTS = path.join(ROOT, 'tests', 'host', 'web');
const {chromium} = require(path.join(WEB_TESTS, 'node_modules', 'playwright-core'));
const {serve} = require(path.join(WEB_TESTS, 'static_server.js'));
const {launchOptions} = require(path.join(WEB_TESTS, 'chromium.js'));

const SIZES = [
  {name: 'phone-360x640', width: 360, height: 640, scale: 3, mobile: true},
  {name: 'phone-390x844', width: 390, height: 844, scale: 3, mobile: true},
  {name: 'phone-landscape-844x390', width: 844, height: 390, scale: 3, mobile: true},
  {name: 'tablet-820x1180', width: 820, height: 1180, scale: 2, mobile: true},
  {name: 'tablet-landscape-1180x820', width: 1180, height: 820, scale: 2, mobile: true},
];
const SCREENS = [
  {name: 'informace', keys: 'i'},
  {name: 'review', keys: 'e'},
  {name: 'cd-grid', keys: 'o'},
  {name: 'settings', keys: 'n'},
];

async function main() {
  const args = process.argv.slice(2);
  const out = args[0];
  if (!out) throw new Error('usage: page_shots.js OUT_DIR [--web DIR]');
  const web = path.resolve(args.includes('--web') ? args[args.indexOf('--web') + 1] :
                                                    path.join(ROOT, 'build', 'web'));
  fs.mkdirSync(out, {recursive: true});
  const {server, url} = await serve(web);
  const browser = await chromium.launch(launchOptions());
  try {
    for (const size of SIZES) {
      const context = await browser.newContext({
        viewport: {width: size.width, height: size.height}, deviceScaleFactor: size.scale,
        isMobile: size.mobile, hasTouch: true, locale: 'cs-CZ'});
      const tab = await context.newPage();
      for (const screen of SCREENS) {
        await tab.goto(`${url}#keys=${screen.keys}`);
        await tab.waitForFunction(
            () => window.plamenStatus && window.plamenStatus.waiting === 'key' &&
                document.getElementById('text').children.length > 1,
            null, {timeout: 60000, polling: 100});
        const file = path.join(out, `${size.name}-${screen.name}.png`);
        await tab.screenshot({path: file});
        const measured = await tab.evaluate(() => {
          const text = document.getElementById('text');
          const first = text.querySelector('p') || text;
          const canvas = document.getElementById('screen').getBoundingClientRect();
          return {textTop: Math.round(first.getBoundingClientRect().top),
                  textLeft: Math.round(first.getBoundingClientRect().left),
                  fontPx: parseFloat(getComputedStyle(first).fontSize),
                  canvas: [Math.round(canvas.left), Math.round(canvas.top),
                           Math.round(canvas.width), Math.round(canvas.height)],
                  scrollsSideways: document.documentElement.scrollWidth >
                      document.documentElement.clientWidth};
        });
        console.log(`${path.basename(file)}: text at top ${measured.textTop} left ` +
                    `${measured.textLeft}, ${measured.fontPx} px; canvas ${measured.canvas}; ` +
                    `scrolls sideways: ${measured.scrollsSideways}`);
      }
      await context.close();
    }
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
