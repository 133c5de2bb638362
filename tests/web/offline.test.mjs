// The page as an installed, offline page, in headless Chromium and Firefox: once its service
// worker has kept its files, a reload and "Play again" start the game with the server gone; the
// manifest names the page and its icons (the maskable ones among them), and Chromium finds it
// installable; opened from a file:// address, Chromium's page says how to serve it, and
// Firefox's runs.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {pathToFileURL} from 'node:url';
import {join} from 'node:path';
import {IN_CHROMIUM, PAGE_DIR, launchBrowser, startServer, waitUntil} from './lib/browser.mjs';
import {openPage, press, programStarted, waitForMainMenu, waitForText} from './lib/page.mjs';

let browser;

before(async () => {
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
});

// A server of the page's own, closed at the test's end whatever happens.
async function ownServer(t) {
  const server = await startServer();
  t.after(() => server.close());
  return server;
}

test('offline, a reload and "Play again" still start the game', async (t) => {
  const server = await ownServer(t);
  const page = await openPage(browser, server.url);
  // The worker is active once it has kept every file.
  await waitUntil(() => page.evaluate(async () =>
                    Boolean((await navigator.serviceWorker.getRegistration())?.active)),
                  {what: 'the service worker'});
  await server.close();
  await page.reload({waitUntil: 'load'});
  await programStarted(page);
  await waitForMainMenu(page);
  await press(page, 'q');
  await waitUntil(() => page.evaluate(() => window.quorx.ended), {what: 'the end'});
  await waitForText(page, 2, 29, 'Thank You For Playing');
  await Promise.all([page.waitForNavigation({waitUntil: 'load'}), page.click('#again a')]);
  await programStarted(page);
  await waitForMainMenu(page);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the manifest names the page, full screen and on its side, with its icons', async (t) => {
  const server = await ownServer(t);
  const page = await openPage(browser, server.url);
  const found = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const manifest = await (await fetch(link.href)).json();
    const sizes = await Promise.all(manifest.icons.map((icon) => new Promise((resolve) => {
      const image = new Image();
      image.onload = () => resolve(`${image.naturalWidth}x${image.naturalHeight}`);
      image.onerror = () => resolve('not an image');
      image.src = new URL(icon.src, link.href).href;
    })));
    return {manifest, sizes};
  });
  const {manifest, sizes} = found;
  assert.equal(manifest.name, 'QUORX');
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'landscape');
  assert.equal(manifest.start_url, '.');
  const listed = ['192x192', '512x512', '192x192', '384x384'];
  assert.deepEqual(manifest.icons.map((icon) => icon.sizes), listed);
  assert.deepEqual(manifest.icons.map((icon) => icon.purpose || 'any'),
                   ['any', 'any', 'maskable', 'maskable']);
  assert.deepEqual(sizes, listed);
  if (IN_CHROMIUM) {
    const session = await page.createCDPSession();
    const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
  }
  await page.close();
});

test('from a file:// address Chromium\'s page says how to serve it, and Firefox\'s runs',
     async () => {
       const page = await browser.newPage();
       const errors = [];
       page.on('pageerror', (error) => errors.push(error.message));
       await page.goto(pathToFileURL(join(PAGE_DIR, 'index.html')).href, {waitUntil: 'load'});
       if (IN_CHROMIUM) {
         const served = await waitUntil(() => page.evaluate(() => {
           const note = document.getElementById('served');
           return !note.hidden && {text: note.textContent.replace(/\s+/g, ' '),
                                   canvas: document.getElementById('screen').hidden,
                                   program: typeof window.quorx};
         }), {what: 'the note on serving the page'});
         assert.match(served.text, /make serve/);
         assert.equal(served.canvas, true, 'the black canvas is still there');
         assert.equal(served.program, 'undefined');
       } else {
         await programStarted(page);
         await waitForMainMenu(page);
       }
       assert.deepEqual(errors, []);
       await page.close();
     });
