// The page's figures, measured in the system's headless Chromium (not a test: nothing here
// passes or fails): the sizes of the page's files raw and gzipped, the time from the load event
// to the first frame, the layout shift while it loads on a phone, and the CPU that all of Chromium's processes take while a plain page
// stands, while the main menu waits, during a match of four computer snakes and, beside it in
// the same browser, for a bare 720 x 400 canvas that changes 8 cells every 55 ms (a PC tick):
// the least a page that shows a frame per tick can cost. The match's figure over the bare
// canvas's is printed for every round.
// Usage: node tools/web/measure.mjs [page folder] [seconds per CPU figure] [rounds]
// (needs tests/web's node modules: cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci)
import {readFileSync, readdirSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';
import {fileURLToPath} from 'node:url';
import {launchBrowser, startServer, waitUntil} from '../../tests/web/lib/browser.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const pageDir = process.argv[2] || join(root, 'build-web/page');
const seconds = Number(process.argv[3] || 10);
const rounds = Number(process.argv[4] || 3);
const LOADS = 10;
const CLOCK_TICKS = 100;  // of /proc/PID/stat, per second

function sizes() {
  console.log('file             raw     gzip -9');
  let raw = 0;
  let gzip = 0;
  for (const name of readdirSync(pageDir).sort()) {
    const bytes = readFileSync(join(pageDir, name));
    const packed = gzipSync(bytes, {level: 9}).length;
    console.log(`${name.padEnd(14)} ${String(bytes.length).padStart(7)} ${String(packed).padStart(9)}`);
    if (name.endsWith('.js') || name.endsWith('.wasm')) {
      raw += bytes.length;
      gzip += packed;
    }
  }
  console.log(`.js + .wasm    ${String(raw).padStart(7)} ${String(gzip).padStart(9)}`);
}

async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.goto(url, {waitUntil: 'load'});
  await waitUntil(() => page.evaluate(() => window.quorx && window.quorx.firstFrameAt !== null),
                  {what: 'the first frame'});
  return page;
}

async function firstFrame(browser, url) {
  const delays = [];
  for (let i = 0; i < LOADS; ++i) {
    const page = await openPage(browser, url);
    delays.push(await page.evaluate(() =>
        window.quorx.firstFrameAt - performance.getEntriesByType('navigation')[0].loadEventStart));
    await page.close();
  }
  delays.sort((a, b) => a - b);
  console.log(`first frame after the load event, ${LOADS} loads: median ` +
              `${delays[LOADS >> 1].toFixed(1)} ms, max ${delays[LOADS - 1].toFixed(1)} ms`);
}

// The cumulative layout shift of a load on a phone's screen (412 x 823), over a slow network and
// processor as Lighthouse's mobile run emulates them, in a browser that has kept nothing.
async function loadingShift(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({userAgent: await browser.userAgent(),
                      viewport: {width: 412, height: 823, deviceScaleFactor: 1.75, isMobile: true,
                                 hasTouch: true}});
  await page.evaluateOnNewDocument(() => {
    window.shift = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) if (!entry.hadRecentInput) window.shift += entry.value;
    }).observe({type: 'layout-shift', buffered: true});
  });
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions',
                     {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8,
                      uploadThroughput: 750e3 / 8});
  await session.send('Emulation.setCPUThrottlingRate', {rate: 4});
  await page.goto(url, {waitUntil: 'load'});
  await new Promise((resolve) => setTimeout(resolve, 5000));  // the title's first frames
  console.log(`layout shift while loading on a phone: ${(await page.evaluate(() =>
      window.shift)).toFixed(3)}`);
  await context.close();
}

// User + system clock ticks of every Chromium process (the browser and its children), by pid.
function chromiumTicks(browserPid) {
  const all = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      all.set(Number(entry), {parent: Number(fields[1]),
                              ticks: Number(fields[11]) + Number(fields[12])});
    } catch {
      // gone meanwhile
    }
  }
  const wanted = new Map([[browserPid, all.get(browserPid)?.ticks || 0]]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, p] of all) {
      if (!wanted.has(pid) && wanted.has(p.parent)) {
        wanted.set(pid, p.ticks);
        grew = true;
      }
    }
  }
  return wanted;
}

// Clock ticks taken between two readings by the processes of the second one (a process that
// started meanwhile counts from 0).
function ticksBetween(before, after) {
  let total = 0;
  for (const [pid, ticks] of after) total += ticks - (before.get(pid) || 0);
  return total;
}

// A canvas as large as the page's picture that changes 8 cells (9 x 16 pixels) every 55 ms.
const BARE_CANVAS = `<body style="margin:0;background:#000"><canvas id="c" width="720" height="400">
</canvas><script>
  const context = document.getElementById('c').getContext('2d', {alpha: false});
  const cell = context.createImageData(9, 16);
  let step = 0;
  setInterval(() => {
    for (let i = 0; i < 8; ++i, ++step) {
      const colour = [(step * 40) & 255, (step * 90) & 255, (step * 150) & 255, 255];
      for (let p = 0; p < cell.data.length; p += 4) cell.data.set(colour, p);
      context.putImageData(cell, 9 * ((step * 7) % 80), 16 * ((step * 3) % 25));
    }
  }, 55);
</script>`;

// Chromium's share of a core (all its processes) over the measuring time, printed; returned.
// With blanks, Space is pressed on the page twice a second meanwhile.
async function cpu(browser, what, page, {blanks = false} = {}) {
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const metric = async () => (await session.send('Performance.getMetrics')).metrics
                                 .find((m) => m.name === 'TaskDuration').value;
  const pid = browser.process().pid;
  const ticks0 = chromiumTicks(pid);
  const task0 = await metric();
  const waits0 = await page.evaluate(() => window.quorx?.waits || 0);
  const start = Date.now();
  const presses = blanks && setInterval(() => page.keyboard.press('Space').catch(() => {}), 500);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  if (presses) clearInterval(presses);
  const wall = (Date.now() - start) / 1000;
  const ticks = ticksBetween(ticks0, chromiumTicks(pid));
  const task = (await metric()) - task0;
  const waits = (await page.evaluate(() => window.quorx?.waits || 0)) - waits0;
  const share = 100 * ticks / CLOCK_TICKS / wall;
  console.log(`${what.padEnd(28)} Chromium ${share.toFixed(2)} % of a core, the page's main ` +
              `thread ${(100 * task / wall).toFixed(2)} %, ${(waits / wall).toFixed(1)} waits a ` +
              `second`);
  return share;
}

async function bareCanvas(browser) {
  const bare = await browser.newPage();
  await bare.setContent(BARE_CANVAS);
  const share = await cpu(browser, 'a bare canvas, 8 cells/55 ms', bare, {blanks: true});
  await bare.close();
  return share;
}

// The main menu waiting, then a match of four computer snakes; the page is closed afterwards.
async function menuAndMatch(browser, url) {
  const page = await openPage(browser, url);
  await new Promise((resolve) => setTimeout(resolve, 4000));  // past the title
  await cpu(browser, 'the main menu waiting', page);
  for (const key of ['n', 'n', 'p']) {
    await page.keyboard.press(key);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  // Blanks close the "Round Over." windows, so that play is measured, not a window waiting;
  // the bare canvas gets them too.
  const before = await page.evaluate(() => window.quorx.frameTicks.length);
  const share = await cpu(browser, 'a match of computer snakes', page, {blanks: true});
  const ticks = await page.evaluate((n) => window.quorx.frameTicks.slice(n), before);
  const gaps = ticks.slice(1).map((t, i) => t - ticks[i]);
  console.log(`match: ${ticks.length} pages shown, ${gaps.filter((g) => g === 1).length} of ` +
              `${gaps.length} one PC tick after the one before`);
  await page.close();
  return share;
}

sizes();
const server = await startServer(pageDir);
const browser = await launchBrowser();
try {
  await firstFrame(browser, server.url);
  await loadingShift(browser, server.url);
  const plain = await browser.newPage();
  await plain.setContent('<body style="background:#000"><canvas width=720 height=400></canvas>');
  await cpu(browser, 'a plain page', plain);
  await plain.close();

  const ratios = [];
  for (let round = 1; round <= rounds; ++round) {
    const match = await menuAndMatch(browser, server.url);
    const bare = await bareCanvas(browser);
    ratios.push(match / bare);
    console.log(`round ${round}: the match costs ${(match / bare).toFixed(2)} x the bare canvas`);
  }
  ratios.sort((a, b) => a - b);
  console.log(`the match over the bare canvas, ${rounds} rounds: median ` +
              `${ratios[(rounds - 1) >> 1].toFixed(2)}, ${ratios[0].toFixed(2)} to ` +
              `${ratios[rounds - 1].toFixed(2)}`);
} finally {
  await browser.close();
  await server.close();
}
