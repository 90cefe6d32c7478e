// The English reading: every paragraph that the page's reading view can show, on every screen
// and in every state of it, has its English, and every English reading translates a paragraph
// the screens show now, so a Czech text changed without its English fails here. The editors'
// copy ends no line in a one-letter word.

'use strict';

const assert = require('node:assert/strict');
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const test = require('node:test');

const reading = require('../../../host/web/reading_view');
const {englishBook} = require('../../../tools/gallery/english_book');
const {loadReadings} = require('../../../tools/gallery/english_readings');
const {readingStates} = require('./reading_states');

const ROOT = path.resolve(__dirname, '..', '..', '..');
const RUN_DIR = path.resolve(process.env.PLAMEN_RUN_DIR || path.join(ROOT, 'build/default/Plamen'));
const GALLERY = path.join(RUN_DIR, '..', 'tools', 'gallery', 'plamen-gallery');

const states = readingStates(RUN_DIR);
const readings = loadReadings();
const table = reading.readingMap(readings);

// Every paragraph shown, with the keys of the first state that shows it.
const shown = new Map();
for (const [text, how] of states) {
  for (const paragraph of reading.paragraphs(text)) {
    if (!shown.has(paragraph)) shown.set(paragraph, how);
  }
}

test('every paragraph the reading view can show has its English', () => {
  const missing = [...shown].filter(([p]) => reading.english(p, table) === null)
                      .map(([p, how]) => `${JSON.stringify(how)}: ${p}`);
  assert.deepEqual(missing, []);
});

test('every English reading translates a paragraph shown now, once, with words', () => {
  const stale = readings.filter((r) => !shown.has(r.cs)).map((r) => `${r.file}: ${r.cs}`);
  assert.deepEqual(stale, [], 'readings of Czech that no screen shows');
  const seen = new Set();
  for (const r of readings) {
    assert.ok(!seen.has(r.cs), `${r.file}: read twice: ${r.cs}`);
    seen.add(r.cs);
    assert.ok(typeof r.en === 'string' && r.en.trim() !== '', `${r.file}: no English for ${r.cs}`);
  }
});

test('the key indicator reads as typed, and nothing else passes without a reading', () => {
  const cases = [['[i]', '[i]'], ['[é]', '[é]'], ['Informace', 'Information'],
                 ['[ii]', null], ['Informace!', null], ['', null]];
  for (const [paragraph, english] of cases) {
    assert.equal(reading.english(paragraph, table), english, paragraph);
  }
});

test('no row of the editors\' copy ends in a one-letter word', () => {
  const ending = /(?:^| )[avszkoui](?= *(?:[│║]|$))/;
  const found = [];
  for (const [text, how] of states) {
    for (const row of text.split('\n')) {
      if (ending.test(row)) found.push(`${JSON.stringify(how)}: ${row}`);
    }
  }
  assert.deepEqual(found, []);
});

test('the committed docs/issue.en.md is the English of what the program draws now', () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'plamen-book-'));
  try {
    const read = path.join(dir, 'issue-read.md');
    execFileSync(GALLERY, ['--reading-book', read], {stdio: 'pipe'});
    const committed = fs.readFileSync(path.join(ROOT, 'docs', 'issue.en.md'), 'utf8');
    assert.ok(englishBook(fs.readFileSync(read, 'utf8'), readings) === committed,
              'docs/issue.en.md is not current: run `make book` and commit it');
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
});
