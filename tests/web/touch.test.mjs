// The page on a phone, in headless Chromium with a phone's screen and touch: nothing moves as it
// loads, the picture fills the width (or the height) smoothed, the hint and the Escape button
// stay on the screen, an upright phone is asked to turn and can go full screen, swipes
// move the menu's highlight, a tap on a menu item chooses it and a tap elsewhere clicks, a swipe
// steers snake 1 (straight, and diagonally once Allow Diagonals is on), and the Escape button
// leaves the match. Touches go in through
// Chromium's own input (Input.dispatchTouchEvent), as a touch screen's do.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {launchBrowser, startServer, waitUntil} from './lib/browser.mjs';
import {Follower} from './lib/follower.mjs';
import {VGA} from './lib/screen.mjs';
import {MENU_ROW, MENU_TEXT_COLUMN, PLAYERS_ITEM, colours, highlighted, pause, pictureBox,
        programStarted, text, waitForMainMenu, waitForText} from './lib/page.mjs';

const DIAGONALS_ITEM = 4;
const SNAKE_1 = 0x5555ff;  // bright blue
// One swipe's keys are pressed each 20 CSS pixels: 30 is one press, 60 three.
const SHORT = 30;
const LONG = 60;

let server;
let browser;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// A page as a phone shows it (width x height CSS pixels at a device pixel ratio), with touch.
async function openPhone({width = 390, height = 844, ratio = 3} = {}) {
  const page = await browser.newPage();
  await page.emulate({userAgent: await browser.userAgent(),
                      viewport: {width, height, deviceScaleFactor: ratio, isMobile: true,
                                 hasTouch: true}});
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(server.url, {waitUntil: 'load'});
  await programStarted(page);
  page.touch = await page.createCDPSession();
  return page;
}

const touchAt = (page, type, points) =>
  page.touch.send('Input.dispatchTouchEvent', {type, touchPoints: points});

async function tap(page, x, y) {
  await touchAt(page, 'touchStart', [{x, y}]);
  await touchAt(page, 'touchEnd', []);
  await pause(60);
}

// A swipe from (x, y) by (dx, dy) CSS pixels in small moves, as a finger goes.
async function swipe(page, x, y, dx, dy) {
  const moves = 6;
  await touchAt(page, 'touchStart', [{x, y}]);
  for (let i = 1; i <= moves; ++i) {
    await touchAt(page, 'touchMove', [{x: x + dx * i / moves, y: y + dy * i / moves}]);
  }
  await touchAt(page, 'touchEnd', []);
  await pause(60);
}

// A tap in the middle of a cell of the picture (row 1-25, column 1-80).
async function tapCell(page, row, column) {
  const box = await pictureBox(page);
  await tap(page, box.x + (column - 0.5) * box.width / 80, box.y + (row - 0.5) * box.height / 25);
}

// A tap on the picture beside the menu's items (on the title): a click.
async function tapPicture(page) {
  await tapCell(page, 4, 60);
}

async function tapEscape(page) {
  const box = await page.$eval('#escape', (b) => {
    const r = b.getBoundingClientRect();
    return {x: r.x + r.width / 2, y: r.y + r.height / 2};
  });
  await tap(page, box.x, box.y);
}

// Where everything is on the page, in CSS pixels.
function layout(page) {
  return page.evaluate(() => {
    const place = (element) => {
      const r = element.getBoundingClientRect();
      const shown = getComputedStyle(element).display !== 'none' && r.width > 0;
      return {shown, left: r.left, top: r.top, right: r.right, bottom: r.bottom,
              width: r.width, height: r.height};
    };
    const canvas = document.getElementById('screen');
    return {width: innerWidth, height: innerHeight, canvas: place(canvas),
            rendering: getComputedStyle(canvas).imageRendering,
            bar: place(document.getElementById('bar')),
            keysHint: place(document.querySelector('#note .keys')),
            touchHint: place(document.querySelector('#note .touch')),
            escape: place(document.getElementById('escape')),
            scrolls: document.documentElement.scrollWidth > innerWidth ||
                     document.documentElement.scrollHeight > innerHeight};
  });
}

function assertOnScreen(look, box, what) {
  assert.ok(box.shown, `${what} is not shown`);
  assert.ok(box.left >= 0 && box.top >= 0 && box.right <= look.width + 0.5 &&
            box.bottom <= look.height + 0.5,
            `${what} at ${box.left}-${box.right} x ${box.top}-${box.bottom} leaves the ` +
            `${look.width} x ${look.height} screen`);
}

test('on a phone the picture fills the screen, smoothed, with the hint and Escape beside it',
     async () => {
       const phones = [
         {what: 'upright, 3 device pixels to a CSS pixel', width: 390, height: 844, ratio: 3,
          fills: 'width'},
         {what: 'upright, 1 device pixel to a CSS pixel', width: 390, height: 844, ratio: 1,
          fills: 'width'},
         {what: 'on its side', width: 844, height: 390, ratio: 3, fills: 'height'},
       ];
       for (const phone of phones) {
         const page = await openPhone(phone);
         const look = await layout(page);
         const {canvas, bar} = look;
         if (phone.fills === 'width') {
           assert.ok(Math.abs(canvas.width - look.width) < 1,
                     `${phone.what}: the picture is ${canvas.width} of ${look.width} wide`);
         } else {
           assert.ok(Math.abs(canvas.height + bar.height - look.height) < 1,
                     `${phone.what}: the picture and the bar take ${canvas.height} + ` +
                     `${bar.height} of ${look.height}`);
         }
         assert.ok(Math.abs(canvas.width / canvas.height - 720 / 400) < 0.01, phone.what);
         assert.equal(look.rendering, 'auto', `${phone.what}: a fractional size is smoothed`);
         assertOnScreen(look, canvas, `${phone.what}: the picture`);
         assertOnScreen(look, look.touchHint, `${phone.what}: the touch hint`);
         assertOnScreen(look, look.escape, `${phone.what}: the Escape button`);
         assert.ok(bar.top >= canvas.bottom - 0.5, `${phone.what}: the bar covers the picture`);
         assert.equal(look.keysHint.shown, false, `${phone.what}: the keyboard's hint shows`);
         assert.equal(look.scrolls, false, `${phone.what}: the page scrolls`);
         assert.deepEqual(page.errors, []);
         await page.close();
       }
     });

// The layout shifts of a page as it loads over a slow phone's network and processor (what
// Lighthouse's mobile run emulates), from a browser that has kept none of its files.
async function loadingShifts(viewport) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({userAgent: await browser.userAgent(),
                      viewport: {...viewport, isMobile: true, hasTouch: true}});
  await page.evaluateOnNewDocument(() => {
    window.shifts = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        if (!entry.hadRecentInput) window.shifts.push(entry.value);
      }
    }).observe({type: 'layout-shift', buffered: true});
  });
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
                 {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8,
                  uploadThroughput: 750e3 / 8});
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
  await page.goto(server.url, {waitUntil: 'load'});
  await programStarted(page);
  await waitForMainMenu(page);
  const shifts = await page.evaluate(() => window.shifts);
  await context.close();
  return shifts;
}

test('nothing on the page moves while it loads and its first frames settle', async () => {
  for (const viewport of [{width: 412, height: 823, deviceScaleFactor: 1.75},
                          {width: 390, height: 844, deviceScaleFactor: 3},
                          {width: 844, height: 390, deviceScaleFactor: 3}]) {
    const shifts = await loadingShifts(viewport);
    const total = shifts.reduce((sum, value) => sum + value, 0);
    assert.ok(total < 0.001, `${viewport.width} x ${viewport.height}: layout shifts ` +
              `${shifts.join(', ')}`);
  }
});

test('a phone held upright is asked to turn; the full-screen button fills the screen',
     async () => {
       const page = await openPhone();
       const shown = (id) => page.$eval(`#${id}`, (e) => e.getBoundingClientRect().height > 0 &&
                                                        getComputedStyle(e).display !== 'none');
       assert.equal(await shown('turn'), true, 'no hint to turn the phone');
       assert.equal(await shown('fullscreen'), true, 'no full-screen button');
       const look = await layout(page);
       const turn = await page.$eval('#turn', (e) => {
         const r = e.getBoundingClientRect();
         return {shown: true, left: r.left, top: r.top, right: r.right, bottom: r.bottom};
       });
       assertOnScreen(look, turn, 'the hint to turn the phone');
       assert.ok(turn.top >= look.bar.bottom - 0.5, 'the hint covers the bar');
       const button = await page.$eval('#fullscreen', (b) => {
         const r = b.getBoundingClientRect();
         return {x: r.x + r.width / 2, y: r.y + r.height / 2};
       });
       await tap(page, button.x, button.y);
       await waitUntil(() => page.evaluate(() => document.fullscreenElement !== null),
                       {what: 'full screen'});
       await waitUntil(async () => !(await shown('fullscreen')),
                       {what: 'the button to go in full screen'});
       await page.close();
       // On its side the phone needs no hint.
       const side = await openPhone({width: 844, height: 390, ratio: 3});
       assert.equal(await side.$eval('#turn', (e) => getComputedStyle(e).display), 'none');
       await side.close();
     });

test('swipes move the menu\'s highlight and a tap clicks the highlighted item', async () => {
  const page = await openPhone();
  await waitForMainMenu(page);
  const box = await pictureBox(page);
  const middle = {x: box.x + box.width / 2, y: box.y + box.height / 2};
  await swipe(page, middle.x, middle.y, 0, SHORT);
  await waitUntil(() => highlighted(page, 2), {what: 'Instructions highlighted'});
  await swipe(page, middle.x, middle.y, 5, SHORT);  // a little off straight down is down
  await waitUntil(() => highlighted(page, PLAYERS_ITEM), {what: 'Number of Players highlighted'});
  await tapPicture(page);
  await waitForText(page, MENU_ROW(PLAYERS_ITEM), MENU_TEXT_COLUMN, 'Number of Players - 2');
  // A swipe up and a long swipe down: one item up, then three down.
  await swipe(page, middle.x, middle.y, 0, -SHORT);
  await waitUntil(() => highlighted(page, 2), {what: 'Instructions highlighted again'});
  await swipe(page, middle.x, middle.y - LONG / 2, 0, LONG);
  await waitUntil(() => highlighted(page, 5), {what: 'Trails Disappear highlighted'});
  await page.close();
});

test('a tap on a menu item chooses that item, in the main menu and in a submenu', async () => {
  const page = await openPhone();
  await waitForMainMenu(page);
  await tapCell(page, MENU_ROW(DIAGONALS_ITEM), 30);
  await waitForText(page, MENU_ROW(DIAGONALS_ITEM), MENU_TEXT_COLUMN, 'Allow Diagonals - Yes');
  assert.ok(await highlighted(page, DIAGONALS_ITEM), 'the tapped item is highlighted');
  await tapCell(page, MENU_ROW(9), 22);  // Colors: its window of targets opens
  await waitForText(page, 14, 23, 'Snake 1');
  await tapCell(page, 19, 25);  // Obstacles: the window of colours opens, Yellow highlighted
  await waitForText(page, 20, 58, 'Yellow');
  await tapCell(page, 7, 60);  // Blue
  await waitForMainMenu(page);
  // Open again: Obstacles are Blue now, and that is what the window of colours highlights.
  await tapCell(page, MENU_ROW(9), 22);
  await waitForText(page, 14, 23, 'Snake 1');
  await tapCell(page, 19, 25);
  await waitForText(page, 20, 58, 'Yellow');
  await waitUntil(async () => (await colours(page, 7, 56)).background === VGA.magenta,
                  {what: 'Blue highlighted'});
  await tapEscape(page);
  await waitForMainMenu(page);
  await tapCell(page, MENU_ROW(12), 20);  // Quit
  await waitUntil(() => page.evaluate(() => window.quorx.ended), {what: 'the program to end'});
  assert.equal(await page.evaluate(() => window.quorx.status), 0);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// Starts a match from the main menu by a tap (Play Game is highlighted), and waits until
// snake 1 runs straight; null if it died first.
async function startMatch(page) {
  await tapPicture(page);
  const follower = new Follower(page, SNAKE_1);
  let state;
  await waitUntil(async () => {
    state = await follower.look();
    return state.gone || state.heading;
  }, {timeoutMs: 6000, stepMs: 30, what: 'snake 1 to run'});
  return state.gone ? null : {follower, heading: state.heading, head: state.head};
}

// (A "Round Over." window takes an Escape of its own first.)
async function leaveMatch(page) {
  await waitUntil(async () => {
    await tapEscape(page);
    return (await text(page, MENU_ROW(12), MENU_TEXT_COLUMN, 4)) === 'Quit';
  }, {stepMs: 400, what: 'the main menu after the Escape button'});
}

// A swipe across the heading, towards the middle of the field; true once snake 1 took it.
async function steerAcross(page, match, middle) {
  const [rowStep] = match.heading;
  const [row, column] = match.head;
  const turn = rowStep !== 0 ? [0, column < 40 ? 1 : -1] : [row < 13 ? 1 : -1, 0];
  await swipe(page, middle.x, middle.y, turn[1] * SHORT, turn[0] * SHORT);
  return match.follower.until(turn.join(), `snake 1 to turn ${turn}`);
}

// A swipe near a diagonal ahead, towards the middle of the field; true once snake 1 ran that
// diagonal.
async function steerDiagonally(page, match, middle) {
  const [rowStep, columnStep] = match.heading;
  const [row, column] = match.head;
  const turn = [rowStep || (row < 13 ? 1 : -1), columnStep || (column < 40 ? 1 : -1)];
  await swipe(page, middle.x, middle.y, turn[1] * SHORT * 0.8, turn[0] * SHORT * 0.7);
  return match.follower.until(turn.join(), `snake 1 to run ${turn}`);
}

// Plays matches until snake 1 lives through the steering (the computer's snakes may take it
// first); leaves each by the Escape button.
async function steerInSomeMatch(page, steer) {
  const box = await pictureBox(page);
  const middle = {x: box.x + box.width / 2, y: box.y + box.height / 2};
  for (let attempt = 1; attempt <= 4; ++attempt) {
    const match = await startMatch(page);
    const steered = match && await steer(page, match, middle);
    await leaveMatch(page);
    if (steered) return;
  }
  assert.fail('snake 1 died before it could be steered in each of four matches');
}

test('a swipe steers snake 1, diagonally too once diagonals are allowed; Escape by its button',
     async () => {
       const page = await openPhone();
       await waitForMainMenu(page);
       await steerInSomeMatch(page, steerAcross);
       // Allow Diagonals: three items down, a tap; then back up to Play Game.
       const box = await pictureBox(page);
       const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
       for (let item = 2; item <= DIAGONALS_ITEM; ++item) {
         await swipe(page, x, y, 0, SHORT);
         await waitUntil(() => highlighted(page, item), {what: `item ${item} highlighted`});
       }
       await tapPicture(page);
       await waitForText(page, MENU_ROW(DIAGONALS_ITEM), MENU_TEXT_COLUMN,
                         'Allow Diagonals - Yes');
       for (let item = DIAGONALS_ITEM - 1; item >= 1; --item) {
         await swipe(page, x, y, 0, -SHORT);
         await waitUntil(() => highlighted(page, item), {what: `item ${item} highlighted`});
       }
       await steerInSomeMatch(page, steerDiagonally);
       assert.deepEqual(page.errors, []);
       await page.close();
     });
