// What the page's tests do on a page: open it and wait for the program, read text and colours
// off the canvas, wait for a screen, press keys, find the picture on the page.
import {waitUntil} from './browser.mjs';
import {VGA, cellColours, cellText, grabCells} from './screen.mjs';

// Main menu: item i at row 10 + i from column 20 (the highlight spans columns 18-40).
export const MENU_ROW = (item) => 10 + item;
export const MENU_TEXT_COLUMN = 20;
export const HIGHLIGHT_COLUMN = 18;
export const PLAYERS_ITEM = 3;
export const CONTROLS_ITEM = 10;

export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Waits until the program has shown its first frame.
export async function programStarted(page) {
  await waitUntil(() => page.evaluate(() => window.quorx && window.quorx.firstFrameAt !== null),
                  {what: 'the first frame'});
}

// A new page at the address, its uncaught errors in page.errors, once the program runs.
export async function openPage(browser, url) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  await page.goto(url, {waitUntil: 'load'});
  await programStarted(page);
  return page;
}

export async function text(page, row, column, n) {
  return cellText(await grabCells(page, row, column, n), 1, 1, n);
}

export async function waitForText(page, row, column, expected, what = expected) {
  await waitUntil(async () => (await text(page, row, column, expected.length)) === expected,
                  {what: `"${what}" at row ${row}, column ${column}`});
}

export async function waitForMainMenu(page) {
  await waitForText(page, MENU_ROW(12), MENU_TEXT_COLUMN, 'Quit', 'the main menu');
}

export async function colours(page, row, column) {
  return cellColours(await grabCells(page, row, column, 1), 1, 1);
}

export async function highlighted(page, item) {
  return (await colours(page, MENU_ROW(item), HIGHLIGHT_COLUMN)).background === VGA.magenta;
}

export async function highlightedItem(page) {
  for (let item = 1; item <= 12; ++item) {
    if (await highlighted(page, item)) return item;
  }
  return 0;
}

export async function press(page, ...keys) {
  for (const key of keys) {
    await page.keyboard.press(key);
    await pause(30);
  }
}

// The picture's place on the page in CSS pixels, and CSS pixels per image pixel.
export async function pictureBox(page) {
  return page.$eval('#screen', (canvas) => {
    const r = canvas.getBoundingClientRect();
    return {x: r.x, y: r.y, width: r.width, height: r.height, scale: r.width / 720};
  });
}
