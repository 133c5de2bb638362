// The built page in headless Chromium and Firefox: the title and the main menu as pixels on the
// canvas, the keyboard, the mouse and a game controller through real DOM events and APIs, the
// browser's own shortcuts, a match that steps on every PC tick, the browser's own information
// page 6, the farewell, and a Shift that the page must let go of when it loses the focus. Firefox runs the lean part (the menu, keys, a click); the rest needs
// Chromium's DevTools protocol or only repeats in a second browser what the first one shows.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {readFile} from 'node:fs/promises';
import {join} from 'node:path';
import {gunzipSync} from 'node:zlib';
import {IN_CHROMIUM, PAGE_DIR, launchBrowser, startServer, waitUntil} from './lib/browser.mjs';
import {VGA} from './lib/screen.mjs';
import {CONTROLS_ITEM, HIGHLIGHT_COLUMN, MENU_ROW, MENU_TEXT_COLUMN, PLAYERS_ITEM, colours,
        highlighted, highlightedItem, openPage as open, pause, pictureBox, press, programStarted,
        text, waitForMainMenu, waitForText} from './lib/page.mjs';

// The controls screen's first cell (player 1's up-left).
const KEY_CELL = {row: 8, column: 55};
// Every file the page has; the browser may ask for any of them, and for nothing else but
// /seat, which only a quorx host answers (the page then takes a seat there).
const PAGE_FILES = ['/', '/index.html', '/page.css', '/start.js', '/page_layout.js',
                    '/page_layout.css', '/quorx.js', '/quorx.wasm', '/manifest.webmanifest',
                    '/service_worker.js', '/icon-192.png', '/icon-512.png',
                    '/icon-maskable-192.png', '/icon-maskable-384.png', '/seat'];
const CHROMIUM_ONLY = {skip: !IN_CHROMIUM && 'Chromium only'};
// The files that the build also gives compressed.
const COMPRESSED = ['index.html', 'page.css', 'start.js', 'page_layout.css', 'page_layout.js',
                    'quorx.js', 'quorx.wasm', 'manifest.webmanifest', 'service_worker.js'];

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

const openPage = () => open(browser, server.url);

test('the title, then the main menu; the page loads nothing but its own files', async () => {
  const page = await openPage();
  // The title animation comes first: letters on black, no menu panel yet.
  const first = await colours(page, 9, 13);
  assert.notEqual(first.background, VGA.blue, 'the menu panel was there from the start');
  await waitForMainMenu(page);
  assert.equal(await text(page, MENU_ROW(1), MENU_TEXT_COLUMN, 9), 'Play Game');
  assert.equal(await text(page, MENU_ROW(2), MENU_TEXT_COLUMN, 12), 'Instructions');
  assert.ok(await highlighted(page, 1), 'Play Game is not highlighted');
  const item = await colours(page, MENU_ROW(1), MENU_TEXT_COLUMN + 1);
  assert.equal(item.foreground, VGA.yellow);
  assert.equal((await colours(page, MENU_ROW(2), HIGHLIGHT_COLUMN)).background, VGA.blue);
  const asked = new Set(server.requests);
  for (const path of asked) assert.ok(PAGE_FILES.includes(path), `the page asked for ${path}`);
  for (const path of ['/', '/page_layout.js', '/page_layout.css', '/quorx.js', '/quorx.wasm']) {
    assert.ok(asked.has(path), path);
  }

  const look = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const style = getComputedStyle(canvas);
    return {title: document.title, rendering: style.imageRendering,
            width: canvas.getBoundingClientRect().width, background: getComputedStyle(
                document.body).backgroundColor, scrollable: document.documentElement.scrollHeight >
                    innerHeight};
  });
  assert.equal(look.title, 'QUORX');
  assert.equal(look.rendering, 'pixelated');
  assert.equal(look.width % 720, 0, `the canvas is ${look.width} pixels wide`);
  assert.equal(look.background, 'rgb(0, 0, 0)');
  assert.equal(look.scrollable, false);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// A laptop's screen: at one device pixel to a CSS pixel no whole multiple larger than the image
// fits in 1366 x 768 or 1280 x 720, so it stays 720 x 400; at 1.25 or 1.5 (a desktop's scaling)
// twice the image, 1440 x 800 device pixels, fits and is taken, sharp.
test('a desktop screen shows the largest whole multiple of the image in device pixels',
     CHROMIUM_ONLY, async () => {
       const screens = [[1366, 768, 1, 720], [1280, 720, 1, 720], [1366, 768, 1.25, 1440],
                        [1280, 720, 1.5, 1440], [1920, 1080, 1, 1440], [1920, 1080, 1.5, 2160]];
       for (const [width, height, ratio, devicePixels] of screens) {
         const page = await browser.newPage();
         await page.setViewport({width, height, deviceScaleFactor: ratio});
         await page.goto(server.url, {waitUntil: 'load'});
         await programStarted(page);
         const look = await page.evaluate(() => {
           const canvas = document.getElementById('screen');
           const r = canvas.getBoundingClientRect();
           return {width: r.width * devicePixelRatio, height: r.height * devicePixelRatio,
                   rendering: getComputedStyle(canvas).imageRendering};
         });
         const what = `${width} x ${height} at ${ratio}`;
         assert.ok(Math.abs(look.width - devicePixels) < 0.5, `${what}: ${look.width} wide`);
         assert.ok(Math.abs(look.height - devicePixels * 400 / 720) < 0.5, what);
         assert.equal(look.rendering, 'pixelated', what);
         await page.close();
       }
     });

// The program runs on after its first frame: it waits again and again (each wait gives the
// browser its time and is woken by a timer or an event) and shows the title's later frames. A
// page whose program ended as it first waited shows one frame and then nothing, with one wait.
test('the program goes on after its first frame', async () => {
  const page = await openPage();
  const state = () => page.evaluate(() => ({waits: window.quorx.waits, ended: window.quorx.ended,
                                            ticks: new Set(window.quorx.frameTicks).size}));
  const goesOn = await waitUntil(async () => {
    const now = await state();
    return now.waits >= 5 && now.ticks >= 3 && now;
  }, {what: 'waits and frames after the first', timeoutMs: 5000}).catch(() => null);
  const seen = goesOn || await state();
  assert.ok(goesOn, `the page stopped after its first frame: ${seen.waits} waits, ` +
                    `${seen.ticks} frames of distinct ticks in 5 s`);
  assert.equal(seen.ended, false);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// The page's Content-Security-Policy: its own files and WebAssembly alone, no inline script or
// style; the page runs under it with nothing refused, and a script put into it does not run.
test('the page runs under a policy that refuses inline script', async () => {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.refused = [];
    document.addEventListener('securitypolicyviolation',
                              (event) => window.refused.push(event.violatedDirective));
  });
  await page.goto(server.url, {waitUntil: 'load'});
  await waitForMainMenu(page);
  const found = await page.evaluate(() => {
    const policy = document.querySelector('meta[http-equiv="Content-Security-Policy"]');
    const inline = [...document.querySelectorAll('script:not([src]), style')];
    const script = document.createElement('script');
    script.textContent = 'window.injected = true;';
    document.body.appendChild(script);
    return {policy: policy && policy.content, inline: inline.length,
            injected: window.injected === true};
  });
  assert.match(found.policy, /script-src 'self' 'wasm-unsafe-eval'/);
  assert.doesNotMatch(found.policy, /'unsafe-inline'|'unsafe-eval'|\*/);
  assert.equal(found.inline, 0, 'the page has inline script or style');
  const html = await readFile(join(PAGE_DIR, 'index.html'), 'utf8');
  assert.doesNotMatch(html, /<script(?![^>]*\bsrc=)|<style|\sstyle=|\son[a-z]+=/i);
  assert.equal(found.injected, false, 'an inline script ran');
  const refused = await page.evaluate(() => window.refused);
  assert.deepEqual(refused.filter((directive) => !directive.startsWith('script-src')), []);
  assert.equal(refused.length, 1, `refused: ${refused}`);
  await page.close();
});

// A server that sends the build's compressed copies (NAME.gz, Content-Encoding: gzip) where the
// browser takes them: each copy is its file, and the page runs from them.
test('served compressed, the page runs from its .gz files', async (t) => {
  for (const name of COMPRESSED) {
    const [plain, packed] = await Promise.all([readFile(join(PAGE_DIR, name)),
                                               readFile(join(PAGE_DIR, `${name}.gz`))]);
    assert.ok(gunzipSync(packed).equals(plain), `${name}.gz is not ${name}`);
  }
  const compressing = await startServer(PAGE_DIR, {gzip: true});
  t.after(() => compressing.close());
  const page = await open(browser, compressing.url);
  await waitForMainMenu(page);
  const sent = new Set(compressing.answers.filter((answer) => answer.gzip)
                           .map((answer) => answer.path));
  for (const path of ['/', '/quorx.js', '/quorx.wasm']) assert.ok(sent.has(path), path);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('arrows move the highlight and Enter chooses', async () => {
  const page = await openPage();
  await waitForMainMenu(page);
  await press(page, 'ArrowDown');
  await waitUntil(() => highlighted(page, 2), {what: 'Instructions highlighted'});
  assert.equal(await highlighted(page, 1), false);
  await press(page, 'ArrowDown', 'Enter');
  await waitForText(page, MENU_ROW(PLAYERS_ITEM), MENU_TEXT_COLUMN, 'Number of Players - 2');
  await press(page, 'ArrowUp', 'ArrowUp');
  await waitUntil(() => highlighted(page, 1), {what: 'Play Game highlighted again'});
  await page.close();
});

test('the keys the game uses do not reach the browser; its other shortcuts do', async () => {
  const page = await openPage();
  await page.evaluate(() => {
    window.seen = {};
    window.addEventListener('keydown', (e) => {
      window.seen[(e.ctrlKey && e.code !== 'ControlLeft' ? 'Ctrl+' : '') + e.code] =
          e.defaultPrevented;
    });
    window.addEventListener('contextmenu', (e) => { window.seen.menu = e.defaultPrevented; });
  });
  // (' ' is Space in both browsers' key names.)
  // (Firefox opens Quick Find on / and ', which would take the arrows away from the game.)
  for (const key of ['ArrowUp', 'Tab', 'Backspace', ' ', 'F1', 'F5', 'F10', 'PageDown', 'End',
                     'Slash', 'Quote', 'KeyA', 'Delete', 'F12']) {
    await page.keyboard.press(key);
  }
  await pressWith(page, 'Control', 'KeyA');  // the browser's select all
  await page.mouse.click(400, 200, {button: 'right'});
  const seen = await page.evaluate(() => window.seen);
  for (const code of ['ArrowUp', 'Tab', 'Backspace', 'Space', 'F1', 'F5', 'F10', 'PageDown',
                      'End', 'Slash', 'Quote', 'KeyA', 'Delete']) {
    assert.equal(seen[code], true, `${code} reached the browser`);
  }
  assert.equal(seen.F12, false);
  assert.equal(seen['Ctrl+KeyA'], false, 'Ctrl+A is the browser\'s');
  assert.equal(seen.menu, true, 'the context menu would open');
  await page.close();
});

async function pressWith(page, modifier, key) {
  await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  await page.keyboard.up(modifier);
}

test('Alt+Left, Alt+Right and Ctrl+C are the browser\'s: the game does not take them',
     async () => {
       const page = await openPage();
       await waitForMainMenu(page);
       await page.evaluate(() => {
         window.kept = [];
         window.addEventListener('keydown', (e) => {
           if (e.altKey || e.ctrlKey) window.kept.push([e.code, e.defaultPrevented]);
         });
       });
       // Left on the main menu would end the program; and so might Ctrl+C.
       await pressWith(page, 'Alt', 'ArrowLeft');
       await pressWith(page, 'Alt', 'ArrowRight');
       await pressWith(page, 'Control', 'KeyC');
       await pause(300);
       assert.deepEqual(await page.evaluate(() => window.kept.filter(([code]) =>
                            !code.startsWith('Alt') && !code.startsWith('Control'))),
                        [['ArrowLeft', false], ['ArrowRight', false], ['KeyC', false]]);
       assert.equal(await page.evaluate(() => window.quorx.ended), false);
       assert.equal(await text(page, MENU_ROW(12), MENU_TEXT_COLUMN, 4), 'Quit');
       // The game's own Left still reaches it: the farewell.
       await press(page, 'ArrowLeft');
       await waitUntil(() => page.evaluate(() => window.quorx.ended), {what: 'Left to end it'});
       await page.close();
     });

async function openControls(page) {
  await waitForMainMenu(page);
  await press(page, 'ArrowUp', 'ArrowUp', 'ArrowUp');
  await waitUntil(() => highlighted(page, CONTROLS_ITEM), {what: 'Controls highlighted'});
  await press(page, 'Enter');
  await waitForText(page, KEY_CELL.row, KEY_CELL.column, ' Home ');
  await waitForText(page, 10, 62, 'Plyr 1');
}

test('right Shift held alone binds "RSft" in the controls screen', CHROMIUM_ONLY, async () => {
  const page = await openPage();
  await openControls(page);
  await press(page, 'Enter');  // capture a key for the first cell
  await waitUntil(async () => (await text(page, KEY_CELL.row, KEY_CELL.column, 6)) !== ' Home ',
                  {what: 'the capture to begin'});
  await page.keyboard.down('ShiftRight');
  await waitForText(page, KEY_CELL.row, KEY_CELL.column, ' RSft ');
  await page.keyboard.up('ShiftRight');
  await page.close();
});

test('losing the focus lets go of a held Shift', CHROMIUM_ONLY, async () => {
  const page = await openPage();
  await openControls(page);
  // Left Shift goes down and its key-up never comes: the player switched tabs.
  const session = await page.createCDPSession();
  await session.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', key: 'Shift',
                                                code: 'ShiftLeft', windowsVirtualKeyCode: 16,
                                                location: 1, modifiers: 8});
  const other = await browser.newPage();
  await other.bringToFront();
  await waitUntil(() => page.evaluate(() => document.hidden), {what: 'the page to lose the focus'});
  await page.bringToFront();
  await other.close();
  await press(page, 'Enter');  // capture: a Shift still held would be bound at once
  await page.keyboard.press('KeyW');
  await waitForText(page, KEY_CELL.row, KEY_CELL.column, ' W    ');
  await page.close();
});

test('a click chooses the highlighted item', async () => {
  const page = await openPage();
  await waitForMainMenu(page);
  // The pointer onto the picture first: its motion moves the highlight too (a row a row), so
  // the highlight is put in place by the keys only once the pointer rests.
  const box = await pictureBox(page);
  await page.mouse.move(box.x + 300 * box.scale, box.y + 200 * box.scale);
  await pause(300);
  await press(page, 'Home', 'ArrowDown', 'ArrowDown');
  await waitUntil(() => highlighted(page, PLAYERS_ITEM), {what: 'Number of Players highlighted'});
  // A quick click: the button goes down and up between two of the program's reads.
  await page.mouse.down();
  await page.mouse.up();
  await waitForText(page, MENU_ROW(PLAYERS_ITEM), MENU_TEXT_COLUMN, 'Number of Players - 2');
  await page.close();
});

test('the mouse moves the highlight a row at a time', CHROMIUM_ONLY, async () => {
  const page = await openPage();
  await waitForMainMenu(page);
  const box = await pictureBox(page);
  let y = box.y + 200 * box.scale;
  await page.mouse.move(box.x + 300 * box.scale, y);
  await pause(200);
  const start = await highlightedItem(page);
  assert.ok(start > 0, 'nothing highlighted');
  // One row of the page is 16 image pixels: each row crossed is one item down.
  for (let step = 0; step < 3; ++step) {
    y += 16 * box.scale;
    await page.mouse.move(box.x + 300 * box.scale, y);
    await pause(150);
  }
  const expected = (start + 3 - 1) % 12 + 1;
  await waitUntil(() => highlighted(page, expected), {what: `item ${expected} highlighted`});
  await page.close();
});

test('a match of four computer snakes steps once every PC tick', CHROMIUM_ONLY, async () => {
  const page = await openPage();
  await waitForMainMenu(page);
  await press(page, 'n', 'n');  // 1 -> 2 -> 0 players
  await waitForText(page, MENU_ROW(PLAYERS_ITEM), MENU_TEXT_COLUMN, 'Number of Players - 0');
  const before = await page.evaluate(() => window.quorx.frameTicks.length);
  await press(page, 'p');
  await pause(2500);
  const ticks = await page.evaluate((from) => window.quorx.frameTicks.slice(from), before);
  // Every step of the snakes changes the page: one shown page a tick, each one tick after the
  // one before (a round's end and the next round's field may add a page of their own).
  const steps = ticks.slice(2);
  const gaps = steps.slice(1).map((t, i) => t - steps[i]);
  const ones = gaps.filter((g) => g === 1).length;
  assert.ok(steps.length >= 30, `only ${steps.length} pages in 2.5 s`);
  assert.ok(ones >= 0.9 * gaps.length, `gaps between pages: ${gaps.join(' ')}`);
  assert.ok(gaps.every((g) => g >= 1), `two pages in one tick: ${gaps.join(' ')}`);
  // Escape leaves the match (a "Round Over." window takes a key of its own first).
  await waitUntil(async () => {
    await press(page, 'Escape');
    return (await text(page, MENU_ROW(12), MENU_TEXT_COLUMN, 4)) === 'Quit';
  }, {stepMs: 300, what: 'the main menu after Escape'});
  await page.close();
});

// Hides the page as a switch to another tab does (document.hidden, visibilityState and their
// event), or shows it again; gives the number of pages shown so far.
// Hides or shows the page; the number of pages shown before it changed. (Shown again, a wait
// whose time ran out while hidden ends within the event, so the program may show its next page
// before the event returns.)
function setHidden(page, hidden) {
  return page.evaluate((hide) => {
    const shown = window.quorx.frameTicks.length;
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => hide});
    Object.defineProperty(document, 'visibilityState',
                          {configurable: true, get: () => (hide ? 'hidden' : 'visible')});
    document.dispatchEvent(new Event('visibilitychange'));
    return shown;
  }, hidden);
}

test('a hidden page holds still and goes on from where it stopped when it shows again',
     CHROMIUM_ONLY, async () => {
       const page = await openPage();
       await waitForMainMenu(page);
       await press(page, 'n', 'n');  // no players: the snakes run by themselves
       await waitForText(page, MENU_ROW(PLAYERS_ITEM), MENU_TEXT_COLUMN, 'Number of Players - 0');
       await press(page, 'p');
       await pause(700);
       const hiddenAt = await setHidden(page, true);
       await pause(2000);
       const ticks = () => page.evaluate(() => window.quorx.frameTicks.slice());
       const seen = await ticks();
       assert.deepEqual(seen.slice(hiddenAt), [], 'pages shown while hidden');
       const last = seen[hiddenAt - 1];
       const shownAt = await setHidden(page, false);
       assert.equal(shownAt, hiddenAt);
       await waitUntil(async () => (await ticks()).length > shownAt + 5,
                       {what: 'the match to go on'});
       const after = (await ticks()).slice(shownAt);
       // The clock went on from where it stood: about a tick since the last page, not the 36
       // ticks of the two seconds hidden.
       assert.ok(after[0] - last >= 1 && after[0] - last <= 3,
                 `the first page after showing came ${after[0] - last} ticks after the last`);
       assert.deepEqual(page.errors, []);
       await page.close();
     });

// A game controller as the Gamepad API gives it, scripted: navigator.getGamepads answers with a
// pad whose buttons and stick the test sets.
function scriptedPads() {
  const pads = [];
  const blank = () => ({pressed: false, value: 0});
  Object.defineProperty(navigator, 'getGamepads', {value: () => pads.slice()});
  window.testPads = {
    connect(index) {
      pads[index] = {index, id: 'scripted pad', connected: true, mapping: 'standard',
                     buttons: Array.from({length: 17}, blank), axes: [0, 0, 0, 0]};
      window.dispatchEvent(new Event('gamepadconnected'));
    },
    button(index, button, down) {
      pads[index].buttons[button] = {pressed: down, value: down ? 1 : 0};
    },
    axis(index, axis, value) { pads[index].axes[axis] = value; },
  };
}

test('the first game controller is player 1\'s keys, A is Enter and B is Escape', CHROMIUM_ONLY,
     async () => {
       const page = await browser.newPage();
       await page.evaluateOnNewDocument(scriptedPads);
       await page.goto(server.url, {waitUntil: 'load'});
       await programStarted(page);
       await waitForMainMenu(page);
       await page.click('#pads');  // the player switches them on
       await page.evaluate(() => window.testPads.connect(0));
       const DOWN = 13, A = 0, B = 1;
       await page.evaluate((b) => window.testPads.button(0, b, true), DOWN);  // the d-pad
       await waitUntil(() => highlighted(page, 2), {what: 'Instructions highlighted'});
       await page.evaluate((b) => window.testPads.button(0, b, false), DOWN);
       await pause(200);  // a few animation frames: the pad is looked at once a frame
       await page.evaluate(() => window.testPads.axis(0, 1, 0.9));  // the stick, down
       await waitUntil(() => highlighted(page, 3), {what: 'Number of Players highlighted'});
       await page.evaluate(() => window.testPads.axis(0, 1, 0));
       await page.evaluate((b) => window.testPads.button(0, b, true), A);
       await waitForText(page, MENU_ROW(PLAYERS_ITEM), MENU_TEXT_COLUMN, 'Number of Players - 2');
       await page.evaluate((b) => window.testPads.button(0, b, false), A);
       await page.evaluate((b) => window.testPads.button(0, b, true), B);  // Escape quits
       await waitUntil(() => page.evaluate(() => window.quorx.ended), {what: 'the end'});
       assert.deepEqual(page.errors ?? [], []);
       await page.close();
     });

test('the last information page tells of playing in a browser', async () => {
  const page = await openPage();
  await waitForMainMenu(page);
  await press(page, 'End', 'ArrowUp', 'Enter');
  await waitForText(page, 25, 3, 'Page 1 of 6');
  await press(page, 'PageDown', 'PageDown', 'PageDown', 'PageDown', 'PageDown');
  await waitForText(page, 25, 3, 'Page 6 of 6');
  assert.equal(await text(page, 2, 31, 20), 'Playing in a Browser');
  await page.close();
});

// On any keyboard layout: a letter CP437 lacks types the US letter of its key (code).
test('a Russian й on KeyQ quits from the main menu', async () => {
  const page = await openPage();
  await waitForMainMenu(page);
  await page.evaluate(() => {
    for (const type of ['keydown', 'keyup'])
      window.dispatchEvent(new KeyboardEvent(type, {key: 'й', code: 'KeyQ', bubbles: true}));
  });
  await waitUntil(() => page.evaluate(() => window.quorx.ended), {what: 'the end by й'});
  assert.equal(await page.evaluate(() => window.quorx.status), 0);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('Quit leaves the farewell on the page, and "Play again" starts over', CHROMIUM_ONLY,
     async () => {
       const page = await openPage();
       await waitForMainMenu(page);
       await press(page, 'q');
       await waitUntil(() => page.evaluate(() => window.quorx.ended), {what: 'the end'});
       await waitForText(page, 2, 29, 'Thank You For Playing');
       assert.equal(await page.evaluate(() => window.quorx.status), 0);
       const again = await page.$eval('#again', (p) => ({hidden: p.hidden, text: p.textContent}));
       assert.deepEqual(again, {hidden: false, text: 'Play again'});
       await pause(300);
       await waitForText(page, 2, 29, 'Thank You For Playing', 'the farewell, still');
       await Promise.all([page.waitForNavigation({waitUntil: 'load'}), page.click('#again a')]);
       await programStarted(page);
       await waitForMainMenu(page);
       assert.deepEqual(page.errors, []);
       await page.close();
     });
