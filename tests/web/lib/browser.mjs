// The page served from its build folder on 127.0.0.1 and opened in the system's headless
// Chromium through puppeteer-core. The server notes every request, so that a test can check
// that the page needs nothing but its own three files.
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {extname, join, normalize} from 'node:path';
import puppeteer from 'puppeteer-core';

const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};

export const PAGE_DIR = process.env.QUORX_PAGE_DIR;
export const CHROMIUM = process.env.QUORX_CHROMIUM || '/usr/bin/chromium';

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
  return {url, requests, close: () => new Promise((resolve) => server.close(resolve))};
}

export async function launchBrowser() {
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--window-size=800,600', '--mute-audio',
           '--no-first-run', '--disable-background-timer-throttling',
           '--disable-renderer-backgrounding'],
    defaultViewport: {width: 800, height: 520},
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
