// The issue in English: docs/issue.en.md from docs/issue.md, each screen under its heading with
// its picture, and in place of the screen's text the English readings of its paragraphs, as
// the web page shows them in English.
//
//   node english_book.js BOOK OUT

'use strict';

const fs = require('fs');

const reading = require('../../host/web/reading_view');
const {loadReadings} = require('./english_readings');

const PREFACE = '# Plamen 2 in English\n\n' +
    'The whole issue in reading order, each screen under a heading with its picture from the ' +
    'gallery and the English reading of every paragraph it shows, as the web page shows it ' +
    'with its language English. The pictures keep the Czech as the magazine printed it; ' +
    '[issue.md](issue.md) holds the screens\' own text. `make book` writes this file.\n';

// The sections of the Czech book: heading, picture and caption lines, and the screen's text.
function sections(book) {
  const found = [];
  const parts = book.split(/^## /m).slice(1);
  for (const part of parts) {
    const open = part.indexOf('````text\n');
    const close = part.indexOf('````', open + 9);
    found.push({head: part.slice(0, open).trimEnd(), text: part.slice(open + 9, close)});
  }
  return found;
}

function englishBook(book, readings) {
  const table = reading.readingMap(readings);
  let out = PREFACE;
  for (const {head, text} of sections(book)) {
    out = out.replace(/\n+$/, '\n') + `\n## ${head}\n\n`;
    for (const paragraph of reading.paragraphs(text)) {
      const english = reading.english(paragraph, table);
      if (english === null) throw new Error(`no English for: ${paragraph}`);
      out += `${english}\n\n`;
    }
  }
  return out.replace(/\n+$/, '\n');
}

if (require.main === module) {
  const [bookFile, outFile] = process.argv.slice(2);
  if (outFile === undefined) {
    process.stderr.write('usage: node english_book.js BOOK OUT\n');
    process.exit(64);
  }
  try {
    fs.writeFileSync(outFile, englishBook(fs.readFileSync(bookFile, 'utf8'), loadReadings()));
  } catch (error) {
    process.stderr.write(`english_book.js: ${error.message}\n`);
    process.exit(1);
  }
}

module.exports = {englishBook};
