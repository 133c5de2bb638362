// A new build served at the same address, in headless Chromium: once the page's service worker
// is in control, a reload runs the new build whole (its index.html, quorx.js and quorx.wasm
// fetched from the server, past the browser's HTTP cache), and the new build's worker keeps its
// own build's files alone. The server answers as `make serve` does (Last-Modified, no
// Cache-Control), with the old build's files 3 h old: the browser takes them as fresh for 18
// minutes, so that a worker asking through the HTTP cache would run the old quorx.js and
// quorx.wasm beside the new index.html.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {cp, mkdtemp, readFile, rm, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {PAGE_DIR, launchBrowser, startServer, waitUntil} from './lib/browser.mjs';
import {MENU_ROW, MENU_TEXT_COLUMN, openPage, programStarted, text,
        waitForMainMenu} from './lib/page.mjs';

const SOURCE = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const HOUR = 3600 * 1000;

let browser;

before(async () => {
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
});

// The built page again with one menu text changed, "Play Game" to "Play Gamf" in the program
// (as a rebuild with that text changed gives), and its worker named anew by the build's own
// step.
async function rebuild(folder) {
  await cp(PAGE_DIR, folder, {recursive: true});
  const wasm = join(folder, 'quorx.wasm');
  const bytes = await readFile(wasm);
  const before = Buffer.from('Play Game');
  let at = bytes.indexOf(before);
  assert.ok(at >= 0, 'no "Play Game" in quorx.wasm');
  for (; at >= 0; at = bytes.indexOf(before, at + 1)) Buffer.from('Play Gamf').copy(bytes, at);
  await writeFile(wasm, bytes);
  execFileSync(process.env.QUORX_CMAKE || 'cmake',
               [`-DPAGE=${folder}`, `-DTEMPLATE=${join(SOURCE, 'src/platform/web/service_worker.js')}`,
                '-P', join(SOURCE, 'cmake/web_page_build.cmake')]);
}

async function buildName(folder) {
  const worker = await readFile(join(folder, 'service_worker.js'), 'utf8');
  return `quorx-${worker.match(/var BUILD = '(\w+)'/)[1]}`;
}

const firstItem = (page) => text(page, MENU_ROW(1), MENU_TEXT_COLUMN, 9);

test('a reload after a new build runs the new build, and its worker keeps that build alone',
     async (t) => {
       const scratch = await mkdtemp(join(tmpdir(), 'quorx-update-'));
       t.after(() => rm(scratch, {recursive: true, force: true}));
       const next = join(scratch, 'page');
       await rebuild(next);
       assert.notEqual(await buildName(next), await buildName(PAGE_DIR));
       let serving = PAGE_DIR;
       const now = Date.now();
       const server = await startServer(() => serving, {
         modified: (folder) => new Date(now - (folder === PAGE_DIR ? 3 : 2) * HOUR),
       });
       t.after(() => server.close());

       const page = await openPage(browser, server.url);
       await waitUntil(() => page.evaluate(() => Boolean(navigator.serviceWorker.controller)),
                       {what: 'the service worker in control'});
       await waitForMainMenu(page);
       assert.equal(await firstItem(page), 'Play Game');
       const oldCaches = await page.evaluate(() => caches.keys());
       assert.deepEqual(oldCaches, [await buildName(PAGE_DIR)]);

       serving = next;
       const from = server.answers.length;
       await page.reload({waitUntil: 'load'});
       await programStarted(page);
       await waitForMainMenu(page);
       assert.equal(await firstItem(page), 'Play Gamf', 'the reload ran the old program');
       const answered = server.answers.slice(from);
       for (const path of ['/', '/quorx.js', '/quorx.wasm']) {
         const sent = answered.filter((answer) => answer.path === path);
         assert.ok(sent.some((answer) => answer.folder === next && answer.status === 200),
                   `${path} did not come from the new build: ${JSON.stringify(sent)}`);
       }
       const wanted = await buildName(next);
       await waitUntil(() => page.evaluate(async (name) => {
         const names = await caches.keys();
         return names.length === 1 && names[0] === name;
       }, wanted), {what: `the one cache ${wanted}`});
       assert.deepEqual(page.errors, []);
       await page.close();
     });
