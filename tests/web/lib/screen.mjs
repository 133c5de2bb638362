// Reads the VGA page back from the canvas: the colours of a cell and its characters, found by
// matching each cell's pixels against the glyphs of the program's own font source.
import {readFileSync} from 'node:fs';
import {fileURLToPath} from 'node:url';

export const CELL_WIDTH = 9;
export const CELL_HEIGHT = 16;
export const VGA = {
  black: 0x000000, blue: 0x0000aa, green: 0x00aa00, cyan: 0x00aaaa, red: 0xaa0000,
  magenta: 0xaa00aa, brown: 0xaa5500, white: 0xaaaaaa, grey: 0x555555, yellow: 0xffff55,
  brightWhite: 0xffffff,
};

const fontSource = fileURLToPath(new URL('../../../src/platform/vga/vga_font.cpp',
                                         import.meta.url));

// code -> 16 rows of 8 bits, from the font's art ("// 0xNN" then 16 quoted rows of . and #).
function loadGlyphs() {
  const glyphs = new Map();
  const text = readFileSync(fontSource, 'utf8');
  const pattern = /\/\/ 0x([0-9A-Fa-f]{2})[^\n]*\n((?:\s*\{?"[.#]{8}",?\}?,?\s*\n){16})/g;
  for (const match of text.matchAll(pattern)) {
    const rows = [...match[2].matchAll(/"([.#]{8})"/g)].map((m) => m[1]);
    glyphs.set(parseInt(match[1], 16), rows.map((r) => parseInt(r.replace(/\./g, '0')
                                                            .replace(/#/g, '1'), 2)));
  }
  if (glyphs.size !== 256) throw new Error(`read ${glyphs.size} glyphs from ${fontSource}`);
  return glyphs;
}

const GLYPHS = loadGlyphs();
// Printable ASCII first, so that a blank reads as a space rather than as NUL or 0xFF.
const SEARCH_ORDER = [...Array(95).keys()].map((i) => i + 32)
    .concat([...Array(256).keys()].filter((c) => c < 32 || c > 126));

// The RGBA bytes of n cells of the canvas from a cell on (1-based), as an image whose first cell
// is that cell.
export async function grabCells(page, row, column, n) {
  const [x, y, width, height] = [(column - 1) * CELL_WIDTH, (row - 1) * CELL_HEIGHT,
                                 n * CELL_WIDTH, CELL_HEIGHT];
  const bytes = await page.evaluate((x, y, width, height) => {
    const canvas = document.getElementById('screen');
    return Array.from(canvas.getContext('2d').getImageData(x, y, width, height).data);
  }, x, y, width, height);
  return {width, height, bytes};
}

export function pixel(image, x, y) {
  const i = (y * image.width + x) * 4;
  return (image.bytes[i] << 16) | (image.bytes[i + 1] << 8) | image.bytes[i + 2];
}

// The colours of a cell (1-based row and column): the background from the ninth pixel column
// of its top line, the foreground as the other colour found in it (or the background).
export function cellColours(image, row, column) {
  const x0 = (column - 1) * CELL_WIDTH;
  const y0 = (row - 1) * CELL_HEIGHT;
  const background = pixel(image, x0 + 8, y0);
  let foreground = background;
  for (let y = 0; y < CELL_HEIGHT && foreground === background; ++y) {
    for (let x = 0; x < 8; ++x) {
      const p = pixel(image, x0 + x, y0 + y);
      if (p !== background) { foreground = p; break; }
    }
  }
  return {foreground, background};
}

// The CP437 code shown in a cell, or -1 when no glyph matches.
export function cellCode(image, row, column) {
  const x0 = (column - 1) * CELL_WIDTH;
  const y0 = (row - 1) * CELL_HEIGHT;
  const colours = new Set();
  for (let y = 0; y < CELL_HEIGHT; ++y) {
    for (let x = 0; x < 8; ++x) colours.add(pixel(image, x0 + x, y0 + y));
  }
  const ninth = pixel(image, x0 + 8, y0);
  // Try the ninth column's colour as the background first, then every other colour.
  const backgrounds = [ninth, ...[...colours].filter((c) => c !== ninth)];
  for (const background of backgrounds) {
    const rows = [];
    for (let y = 0; y < CELL_HEIGHT; ++y) {
      let bits = 0;
      for (let x = 0; x < 8; ++x) {
        if (pixel(image, x0 + x, y0 + y) !== background) bits |= 0x80 >> x;
      }
      rows.push(bits);
    }
    for (const code of SEARCH_ORDER) {
      const glyph = GLYPHS.get(code);
      if (glyph.every((bits, y) => bits === rows[y])) return code;
    }
  }
  return -1;
}

// n characters from a cell on, as text: printable ASCII as itself, anything else as '?'.
export function cellText(image, row, column, n) {
  let text = '';
  for (let c = column; c < column + n; ++c) {
    const code = cellCode(image, row, c);
    text += code >= 32 && code < 127 ? String.fromCharCode(code) : '?';
  }
  return text;
}

