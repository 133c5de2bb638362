// node tools/web/squeeze_png.mjs IN OUT: the same PNG with its image data deflated at zlib's best
// level. The icon tool writes stored (uncompressed) blocks, a megabyte at 512 pixels; the page
// sends its icons over the network and keeps them offline, where they take a few kilobytes so.
import {readFileSync, writeFileSync} from 'node:fs';
import {deflateSync, inflateSync} from 'node:zlib';

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A]);

const CRC_TABLE = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xFFFFFFFF;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xFF] ^ (c >>> 8);
  return (c ^ 0xFFFFFFFF) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

// The chunks of a PNG file in order: [{type, data}].
function chunks(png) {
  if (!png.subarray(0, 8).equals(SIGNATURE)) throw new Error('not a PNG file');
  const list = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    list.push({type: png.toString('latin1', at + 4, at + 8),
               data: png.subarray(at + 8, at + 8 + length)});
    at += 12 + length;
  }
  return list;
}

function squeeze(png) {
  const list = chunks(png);
  const data = list.filter((c) => c.type === 'IDAT').map((c) => c.data);
  const image = inflateSync(Buffer.concat(data));
  const out = [SIGNATURE];
  let placed = false;
  for (const {type, data} of list) {
    if (type !== 'IDAT') {
      out.push(chunk(type, data));
    } else if (!placed) {
      out.push(chunk('IDAT', deflateSync(image, {level: 9})));
      placed = true;
    }
  }
  return Buffer.concat(out);
}

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  console.error('usage: node squeeze_png.mjs IN OUT');
  process.exit(2);
}
try {
  writeFileSync(output, squeeze(readFileSync(input)));
} catch (error) {
  console.error(`squeeze_png: ${input}: ${error.message}`);
  process.exit(1);
}
