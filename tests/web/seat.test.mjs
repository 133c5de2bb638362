// The page as a seat at a real host: `quorx --host 127.0.0.1:PORT --code CODE` in tmux serves the
// page itself, and the page opened at the host's address takes player 2's seat: it shows the
// host's screen (the host's keys move the highlight on it, the page's own do not), asks for the
// code when the address has none, says so when the code is wrong, turns snake 2 with its
// arrows in a match of two players, and Escape leaves the seat while the host plays on.
// Firefox runs the lean part (the host's screen at #CODE, the code asked for).
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {IN_CHROMIUM, PAGE_DIR, launchBrowser, waitUntil} from './lib/browser.mjs';
import {Follower} from './lib/follower.mjs';
import {startHost} from './lib/host.mjs';
import {MENU_ROW, MENU_TEXT_COLUMN, PLAYERS_ITEM, highlighted, pause, press, programStarted,
        text, waitForMainMenu, waitForText} from './lib/page.mjs';

const CODE = 'amber-fox-42';
const SNAKE_2 = 0xff5555;  // bright red
const CHROMIUM_ONLY = {skip: !IN_CHROMIUM && 'Chromium only'};

let host;
let browser;

before(async () => {
  host = await startHost({code: CODE, page: PAGE_DIR});
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await host?.stop();
});

async function openSeat(hash = `#${CODE}`) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(host.url + hash, {waitUntil: 'load'});
  return page;
}

// The seat's end line and the page's link to join again, once the seat has ended.
async function seatEnd(page) {
  await waitUntil(() => page.evaluate(() => window.quorx?.seat?.ended !== undefined),
                  {what: 'the seat to end'});
  return page.evaluate(() => ({line: window.quorx.seat.ended,
                               shown: document.getElementById('again').textContent.trim(),
                               hidden: document.getElementById('again').hidden}));
}

test('the page at the host\'s address shows the host\'s screen; the host\'s keys move it',
     async () => {
       const page = await openSeat();
       await programStarted(page);
       await host.waitFor('Play Game');
       await waitForMainMenu(page);
       assert.ok(await highlighted(page, 1), 'Play Game is not highlighted on the seat');
       assert.equal(await page.title(), 'QUORX - player 2');
       await host.keys('Down');
       await waitUntil(() => highlighted(page, 2), {what: 'the host\'s Down shown on the seat'});
       // The seat's keys do not move the host's menu.
       await press(page, 'ArrowDown', 'ArrowDown');
       await pause(500);
       assert.ok(await highlighted(page, 2), 'the seat\'s arrows moved the host\'s highlight');
       await host.keys('Up');
       await waitUntil(() => highlighted(page, 1), {what: 'the host\'s Up shown on the seat'});
       await press(page, 'Escape');
       const end = await seatEnd(page);
       assert.equal(end.line, 'You left the game.');
       assert.equal(end.hidden, false);
       assert.equal(end.shown, 'You left the game. Join again');
       assert.deepEqual(page.errors, []);
       await page.close();
     });

test('without #CODE the page asks for the code; a wrong one is refused', async () => {
  const page = await openSeat('');
  await page.waitForSelector('#join:not([hidden])');
  assert.equal(await page.$eval('#screen', (canvas) => canvas.hidden), true);
  await page.type('#code', CODE);
  await page.keyboard.press('Enter');
  await programStarted(page);
  await waitForMainMenu(page);
  assert.equal(new URL(page.url()).hash, `#${CODE}`);
  await press(page, 'Escape');
  await seatEnd(page);
  await page.close();

  const wrong = await openSeat('#not-the-code');
  const end = await seatEnd(wrong);
  assert.match(end.line, /code/i);
  assert.equal(end.hidden, false);
  await wrong.close();
});

test('in a match of two players the page\'s arrows turn snake 2', CHROMIUM_ONLY, async () => {
  const page = await openSeat();
  await programStarted(page);
  await waitForMainMenu(page);
  await host.keys('n');  // 1 -> 2 players
  await waitForText(page, MENU_ROW(PLAYERS_ITEM), MENU_TEXT_COLUMN, 'Number of Players - 2');
  let turned = false;
  for (let attempt = 0; attempt < 4 && !turned; ++attempt) {
    await host.keys('p');
    const follower = new Follower(page, SNAKE_2);
    let state;
    await waitUntil(async () => {
      state = await follower.look();
      return state.gone || state.heading;
    }, {timeoutMs: 6000, stepMs: 30, what: 'snake 2 to run'});
    if (!state.gone) {
      // Across its heading, towards the middle of the field.
      const [row, column] = state.head;
      const turn = state.heading[0] !== 0 ? [0, column < 40 ? 1 : -1] : [row < 13 ? 1 : -1, 0];
      const key = {'-1,0': 'ArrowUp', '1,0': 'ArrowDown', '0,-1': 'ArrowLeft',
                   '0,1': 'ArrowRight'}[turn.join()];
      await page.keyboard.down(key);
      turned = await follower.until(turn.join(), `snake 2 to turn ${turn}`);
      await page.keyboard.up(key);
    }
    // Back to the menu (a "Round Over." window takes an Escape of its own first).
    await waitUntil(async () => {
      await host.keys('Escape');
      return (await text(page, MENU_ROW(12), MENU_TEXT_COLUMN, 4)) === 'Quit';
    }, {stepMs: 400, what: 'the main menu after Escape on the host'});
  }
  assert.ok(turned, 'snake 2 ran into a trail before it could turn in each of four matches');
  await press(page, 'Escape');
  assert.equal((await seatEnd(page)).line, 'You left the game.');
  // The host plays on.
  await host.keys('Down');
  await host.waitFor('Number of Players - 2');
  assert.ok(await host.running(), 'the host ended with the seat');
  assert.deepEqual(page.errors, []);
  await page.close();
});
