// The page's scripts use only what the oldest browsers that the README names run: ECMAScript
// 2021 (Safari 15, Firefox ESR 115), without regular expression lookbehind, which Safari has
// only from 16.4. Every script that build/web serves is parsed, the inline ones of index.html
// too; a lookbehind is looked for in regular expression literals and in the strings and
// templates that a RegExp may be built from.

'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const test = require('node:test');

const acorn = require('acorn');

const ROOT = path.resolve(__dirname, '..', '..', '..');
const WEB_DIR = path.resolve(process.env.PLAMEN_WEB_DIR || path.join(ROOT, 'build/web'));

const ECMA_VERSION = 2021;
const LOOKBEHIND = /\(\?<[=!]/;

// Each script of the page: its name and its text.
function pageScripts(dir) {
  const scripts = [];
  for (const name of fs.readdirSync(dir).sort()) {
    const text = fs.readFileSync(path.join(dir, name), 'utf8');
    if (name.endsWith('.js')) scripts.push({name, text});
    if (name.endsWith('.html')) {
      let n = 0;
      for (const match of text.matchAll(/<script(?:\s[^>]*)?>([\s\S]*?)<\/script>/g)) {
        if (match[1].trim() !== '') scripts.push({name: `${name}, inline script ${++n}`, text: match[1]});
      }
    }
  }
  return scripts;
}

// The places of the script where a lookbehind is written, as "line:column what".
function lookbehinds(text) {
  const found = [];
  const tokens = acorn.tokenizer(text, {ecmaVersion: ECMA_VERSION, locations: true});
  for (const token of tokens) {
    const type = token.type.label;
    let body = null;
    if (type === 'regexp') body = token.value.pattern;
    else if (type === 'string' || type === 'template') body = token.value;
    if (body !== null && LOOKBEHIND.test(body)) {
      found.push(`${token.loc.start.line}:${token.loc.start.column} ${type} ${body}`);
    }
  }
  return found;
}

test('the page\'s scripts parse as ECMAScript 2021 and hold no lookbehind', async (t) => {
  const scripts = pageScripts(WEB_DIR);
  assert.ok(scripts.some((s) => s.name === 'page_ui.js'), `the page's scripts in ${WEB_DIR} (make web)`);
  for (const script of scripts) {
    await t.test(script.name, () => {
      acorn.parse(script.text, {ecmaVersion: ECMA_VERSION, sourceType: 'script'});
      assert.deepEqual(lookbehinds(script.text), [], 'lookbehinds');
    });
  }
});

test('the check finds what the oldest engines lack', async (t) => {
  const cases = [
    {what: 'a lookbehind literal', text: 'const r = /(?<=a)b/g;'},
    {what: 'a negative lookbehind built from a string', text: "const r = new RegExp('(?<!a)b');"},
    {what: 'a lookbehind built from a template', text: 'const f = "x"; const r = new RegExp(`(?<=[^${f}])`);'},
    {what: 'a class static block (ECMAScript 2022)', text: 'class A { static { } }'},
    {what: 'a private field test (ECMAScript 2022)', text: 'class A { #x; has(o) { return #x in o; } }'},
  ];
  for (const c of cases) {
    await t.test(c.what, () => {
      let rejected = false;
      try {
        acorn.parse(c.text, {ecmaVersion: ECMA_VERSION, sourceType: 'script'});
        rejected = lookbehinds(c.text).length > 0;
      } catch (e) {
        rejected = e instanceof SyntaxError;
      }
      assert.ok(rejected, `${c.what} is rejected`);
    });
  }
  // A named group and a lookahead are older than the engines named, and pass.
  assert.deepEqual(lookbehinds('const r = /(?<name>a)(?=b)/u;'), []);
});
