// The page served from its build folder on 127.0.0.1 and opened in the system's headless
// Chromium or Firefox through puppeteer-core (Chromium over its DevTools protocol, Firefox over
// WebDriver BiDi). The server notes every request, so that a test can check that the page needs
// nothing but its own files, and can stop for good, so that a test can take the page offline.
// It can also answer as `make serve` (Python's http.server) does, with Last-Modified, "not
// modified" to a request that names that time, and no Cache-Control, so that the browser takes a
// file as fresh for a while (a tenth of its age); and it can send a file's .gz, compressed, as a
// server that serves such files does.
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {extname, join, normalize} from 'node:path';
import puppeteer from 'puppeteer-core';

const TYPES = {'.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript',
               '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
               '.png': 'image/png'};

export const PAGE_DIR = process.env.QUORX_PAGE_DIR;
// 'chromium' or 'firefox', and the system's binary of it.
export const BROWSER = process.env.QUORX_BROWSER || 'chromium';
export const BROWSER_PATH = process.env.QUORX_BROWSER_PATH ||
                            (BROWSER === 'firefox' ? '/usr/bin/firefox-esr' : '/usr/bin/chromium');
export const IN_CHROMIUM = BROWSER === 'chromium';

// The page's files from dir (a folder, or a function that gives the folder of the moment).
// Options: modified(folder), the time to send as a file's Last-Modified; gzip, to send NAME.gz
// where the browser accepts it. Every answer is noted in answers: {path, folder, status, gzip}.
export async function startServer(dir = PAGE_DIR, {modified = null, gzip = false} = {}) {
  const requests = [];
  const answers = [];
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    requests.push(path);
    const folder = typeof dir === 'function' ? dir() : dir;
    const file = normalize(join(folder, path === '/' ? 'index.html' : path));
    const headers = {'Content-Type': TYPES[extname(file)] || 'application/octet-stream'};
    const answer = (status, body, compressed = false) => {
      answers.push({path, folder, status, gzip: compressed});
      response.writeHead(status, headers);
      response.end(body);
    };
    try {
      if (modified) {
        const time = modified(folder);
        headers['Last-Modified'] = time.toUTCString();
        const since = Date.parse(request.headers['if-modified-since'] || '');
        if (since >= Math.floor(time.getTime() / 1000) * 1000) return answer(304);
      }
      if (gzip && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        const body = await readFile(`${file}.gz`).catch(() => null);
        if (body) {
          headers['Content-Encoding'] = 'gzip';
          return answer(200, body, true);
        }
      }
      return answer(200, await readFile(file));
    } catch {
      return answer(404);
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  // Closing also ends the connections kept alive, so that nothing answers any more.
  const close = () => new Promise((resolve) => {
    server.close(resolve);
    server.closeAllConnections();
  });
  return {url, requests, answers, close};
}

const VIEWPORT = {width: 800, height: 520};

export async function launchBrowser() {
  if (BROWSER === 'firefox') {
    return puppeteer.launch({browser: 'firefox', executablePath: BROWSER_PATH, headless: true,
                             defaultViewport: VIEWPORT});
  }
  return puppeteer.launch({
    executablePath: BROWSER_PATH,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--window-size=800,600', '--mute-audio',
           '--no-first-run', '--disable-background-timer-throttling',
           '--disable-renderer-backgrounding'],
    defaultViewport: VIEWPORT,
  });
}

// Polls a condition on the page's side until it holds (or fails after timeoutMs).
export async function waitUntil(check, {timeoutMs = 10000, stepMs = 50, what = 'a condition'} = {}) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, stepMs));
  }
}
