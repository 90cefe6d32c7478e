// The screen's words for reading: the paragraphs of the screen's text, and their English.
// The page shows them under the picture (page_ui.js); the English test and the English book
// take them from here too, so that all three read the screen alike.

'use strict';

const plamenReading = (() => {
  // The paragraphs of the screen's text as the runner gives it (one line per text row): box,
  // frame, block and shade characters go, a lone one between two words reads as the blank it
  // stands for; a row falls into pieces at those characters and at gaps of three blanks;
  // pieces without a letter or digit go; a piece continues the paragraph of the row above
  // when it starts in that paragraph's column (or up to two further left, where the
  // paragraph's first line was indented), joining a word hyphenated at the line's end.
  const FRAME = '\u2500-\u259F';
  // The character before a lone frame character is matched and put back: no lookbehind, which
  // Safari lacks before 16.4.
  const LONE_FRAME = new RegExp(`([^${FRAME} ])[${FRAME}](?=[^${FRAME} ])`, 'g');
  const PIECE = new RegExp(`[^${FRAME}]+`, 'g');
  const WORDY = /[\p{L}\p{N}]/u;

  function paragraphs(text) {
    const found = [];
    let above = [];  // the paragraphs that the row above ended
    text.split('\n').forEach((line) => {
      const here = [];
      for (const match of line.replace(LONE_FRAME, '$1 ').matchAll(PIECE)) {
        let column = match.index;
        for (const part of match[0].split(/( {3,})/)) {
          const start = column + part.length - part.trimStart().length;
          column += part.length;
          const words = part.trim().replace(/ {2}/g, ' ');
          if (!WORDY.test(words)) continue;
          const paragraph = above.find((p) => start <= p.start && start >= p.start - 2);
          if (paragraph !== undefined) {
            paragraph.text = /\p{L}-$/u.test(paragraph.text) ?
                paragraph.text.slice(0, -1) + words : paragraph.text + ' ' + words;
            paragraph.start = start;
            above = above.filter((p) => p !== paragraph);
            here.push(paragraph);
          } else {
            const p = {text: words, start};
            found.push(p);
            here.push(p);
          }
        }
      }
      above = here;
    });
    return found.map((p) => p.text);
  }

  // The key indicator's echo of the last key typed, "[x]": the same in every language.
  const KEY_ECHO = /^\[.\]$/u;

  // The English of one paragraph from the table of readings (an array of {cs, en}), or null
  // when the table has none.
  function english(paragraph, readings) {
    if (KEY_ECHO.test(paragraph)) return paragraph;
    const reading = readings.get(paragraph);
    return reading === undefined ? null : reading;
  }

  // The table of readings as a map from the Czech to its English.
  function readingMap(entries) {
    return new Map(entries.map((e) => [e.cs, e.en]));
  }

  return {paragraphs, english, readingMap};
})();

if (typeof module !== 'undefined') module.exports = plamenReading;
