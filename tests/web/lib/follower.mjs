// Reads a snake's run off the page's canvas, for the tests that steer one.
import {waitUntil} from './browser.mjs';

// The cells of the picture wholly in a colour, as "row,column" (board cells are two of them).
export function blocks(page, colour) {
  return page.evaluate((colour) => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, 720, 400).data;
    const at = (x, y) => {
      const i = (y * 720 + x) * 4;
      return (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    };
    const found = [];
    for (let row = 0; row < 25; ++row) {
      for (let column = 0; column < 80; ++column) {
        const whole = [0, 4, 8].every((x) => [0, 7, 15].every((y) =>
          at(column * 9 + x, row * 16 + y) === colour));
        if (whole) found.push(`${row + 1},${column + 1}`);
      }
    }
    return found;
  }, colour);
}

// Follows a snake by the cells of its colour that its trail gains: its heading ([row step, column
// step]) over the last two steps it took, its head, and whether its trail has gone (it died).
export class Follower {
  constructor(page, colour) {
    this.page = page;
    this.colour = colour;
    this.seen = new Set();
    this.heads = [];
  }

  async look() {
    const now = await blocks(this.page, this.colour);
    if (this.seen.size > 0 && now.length === 0) return {gone: true};
    const fresh = now.filter((cell) => !this.seen.has(cell));
    for (const cell of fresh) this.seen.add(cell);
    if (fresh.length > 0) {
      const points = fresh.map((cell) => cell.split(',').map(Number));
      this.heads.push([points.reduce((sum, [r]) => sum + r, 0) / points.length,
                       points.reduce((sum, [, c]) => sum + c, 0) / points.length]);
    }
    const [a, b, c] = this.heads.slice(-3);
    if (!c) return {gone: false, head: this.heads.at(-1)};
    const step = (p, q) => [Math.sign(q[0] - p[0]), Math.sign(q[1] - p[1])];
    const [first, second] = [step(a, b), step(b, c)];
    const heading = first.join() === second.join() ? second : null;
    return {gone: false, heading, head: c};
  }

  // Waits until the snake runs in a heading ('-1,0' for up); false if it died first.
  async until(heading, what) {
    let last;
    await waitUntil(async () => {
      last = await this.look();
      return last.gone || last.heading?.join() === heading;
    }, {timeoutMs: 6000, stepMs: 30, what});
    return !last.gone;
  }
}
