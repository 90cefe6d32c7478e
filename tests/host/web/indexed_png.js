// Reads the palette-indexed 8-bit PNG that the headless runner writes for --screenshot, and
// gives its pixels as the RGBA bytes a canvas holds.

'use strict';

const fs = require('fs');
const zlib = require('zlib');

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

function readIndexedPng(file) {
  const data = fs.readFileSync(file);
  if (!data.subarray(0, 8).equals(SIGNATURE)) throw new Error(`${file} is no PNG`);
  let width = 0;
  let height = 0;
  let palette = null;
  const compressed = [];
  for (let pos = 8; pos < data.length;) {
    const length = data.readUInt32BE(pos);
    const type = data.toString('latin1', pos + 4, pos + 8);
    const body = data.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 3 || body[12] !== 0) {
        throw new Error(`${file}: expected 8-bit palette pixels without interlace`);
      }
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'IDAT') {
      compressed.push(body);
    }
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(compressed));
  const indices = new Uint8Array(width * height);
  const previous = new Uint8Array(width);
  for (let y = 0; y < height; ++y) {
    const row = raw.subarray(y * (width + 1) + 1, (y + 1) * (width + 1));
    const filter = raw[y * (width + 1)];
    const out = indices.subarray(y * width, (y + 1) * width);
    for (let x = 0; x < width; ++x) {
      const left = x > 0 ? out[x - 1] : 0;
      const up = previous[x];
      const upLeft = x > 0 ? previous[x - 1] : 0;
      const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      if (predictor === undefined) throw new Error(`${file}: unknown row filter ${filter}`);
      out[x] = (row[x] + predictor) & 0xff;
    }
    previous.set(out);
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < indices.length; ++i) {
    const p = indices[i] * 3;
    rgba[i * 4] = palette[p];
    rgba[i * 4 + 1] = palette[p + 1];
    rgba[i * 4 + 2] = palette[p + 2];
    rgba[i * 4 + 3] = 255;
  }
  return {width, height, rgba};
}

module.exports = {readIndexedPng};
