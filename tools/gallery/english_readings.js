// The English readings of the screens' paragraphs: one file beside the Czech texts of each part
// of the program, each an array of {cs, en}, cs a paragraph exactly as the reading view shows
// it. The English test, the English book and the web page take them from here.
//
//   node english_readings.js OUT   writes all of them as one array, for the web page

'use strict';

const fs = require('fs');
const path = require('path');

const ROOT = path.resolve(__dirname, '..', '..');
const READING_FILES = ['app/english.json', 'rubrics/english.json', 'menus/english.json',
                       'cdcontents/english.json'];

// Every reading, each with the file it comes from.
function loadReadings(root = ROOT) {
  return READING_FILES.flatMap((file) => JSON.parse(fs.readFileSync(path.join(root, file), 'utf8'))
                                             .map((entry) => ({...entry, file})));
}

if (require.main === module) {
  const out = process.argv[2];
  if (out === undefined) {
    process.stderr.write('usage: node english_readings.js OUT\n');
    process.exit(64);
  }
  const entries = loadReadings().map(({cs, en}) => ({cs, en}));
  fs.writeFileSync(out, JSON.stringify(entries) + '\n');
}

module.exports = {READING_FILES, loadReadings, ROOT};
