// The page served from its build folder on 127.0.0.1 and opened in the system's headless
// Chromium or Firefox through puppeteer-core (Chromium over its DevTools protocol, Firefox over
// WebDriver BiDi). The server notes every request, so that a test can check that the page needs
// nothing but its own files, and can stop for good, so that a test can take the page offline.
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {extname, join, normalize} from 'node:path';
import puppeteer from 'puppeteer-core';

const TYPES = {'.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript',
               '.wasm': 'application/wasm',
               '.webmanifest': 'application/manifest+json', '.png': 'image/png'};

export const PAGE_DIR = process.env.QUORX_PAGE_DIR;
// 'chromium' or 'firefox', and the system's binary of it.
export const BROWSER = process.env.QUORX_BROWSER || 'chromium';
export const BROWSER_PATH = process.env.QUORX_BROWSER_PATH ||
                            (BROWSER === 'firefox' ? '/usr/bin/firefox-esr' : '/usr/bin/chromium');
export const IN_CHROMIUM = BROWSER === 'chromium';

export async function startServer(dir = PAGE_DIR) {
  const requests = [];
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    requests.push(path);
    const file = normalize(join(dir, path === '/' ? 'index.html' : path));
    try {
      const body = await readFile(file);
      response.writeHead(200, {'Content-Type': TYPES[extname(file)] || 'application/octet-stream'});
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  // Closing also ends the connections kept alive, so that nothing answers any more.
  const close = () => new Promise((resolve) => {
    server.close(resolve);
    server.closeAllConnections();
  });
  return {url, requests, close};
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
