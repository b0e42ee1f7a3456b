// Reads the 8-bit RGB (or RGBA) PNGs the headless harness's `shot` writes.
'use strict';
const fs = require('fs');
const zlib = require('zlib');

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// {width, height, rgb: Uint8Array of width*height*3}
function readPng(file) {
  const data = fs.readFileSync(file);
  let pos = 8;
  let width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < data.length) {
    const length = data.readUInt32BE(pos);
    const type = data.toString('latin1', pos + 4, pos + 8);
    const body = data.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) {
        throw new Error(`${file}: not an 8-bit RGB PNG without interlace`);
      }
      channels = body[9] === 2 ? 3 : 4;
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = new Uint8Array(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const predictor = [0, a, b, Math.floor((a + b) / 2), paeth(a, b, c)][filter];
      if (predictor === undefined) throw new Error(`${file}: unknown filter ${filter}`);
      pixels[y * stride + x] = (line[x] + predictor) & 0xff;
    }
  }
  const rgb = new Uint8Array(width * height * 3);
  for (let i = 0; i < width * height; i++) {
    rgb.set(pixels.subarray(i * channels, i * channels + 3), i * 3);
  }
  return {width, height, rgb};
}

// The first pixel where a PNG and the page's RGBA picture differ, or null.
function firstDifference(png, page) {
  if (png.width !== page.width || png.height !== page.height) {
    return `size ${page.width}x${page.height} in the page, ${png.width}x${png.height} headless`;
  }
  const rgba = Buffer.from(page.rgba, 'base64');
  for (let i = 0; i < png.width * png.height; i++) {
    const [r, g, b, a] = rgba.subarray(i * 4, i * 4 + 4);
    const [R, G, B] = png.rgb.subarray(i * 3, i * 3 + 3);
    if (r !== R || g !== G || b !== B || a !== 255) {
      return `pixel (${i % png.width},${Math.floor(i / png.width)}): page ${[r, g, b, a]}, headless ${[R, G, B]}`;
    }
  }
  return null;
}

module.exports = {readPng, firstDifference};
