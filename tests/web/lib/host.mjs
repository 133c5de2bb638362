// A real quorx host for the page's seat tests: `quorx --host 127.0.0.1:PORT --code CODE` in a
// private tmux server at 80 x 25, serving the page built by make web (QUORX_PAGE_DIR); its keys
// through send-keys, its screen through capture-pane. Only loopback is used.
import {execFileSync} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {createServer} from 'node:net';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {waitUntil} from './browser.mjs';

export const BINARY = process.env.QUORX_BINARY;

// A port that no one listens on now, on 127.0.0.1.
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

export async function startHost({code, page}) {
  if (!BINARY) throw new Error('QUORX_BINARY names no quorx to host with');
  const work = mkdtempSync(join(tmpdir(), 'quorx-host-'));
  const socket = join(work, 'tmux.sock');
  const tmux = (...args) => execFileSync('tmux', ['-S', socket, ...args], {encoding: 'utf8'});
  const port = await freePort();
  const command = `env COLORTERM=truecolor QUORX_PAGE_DIR='${page}' '${BINARY}' ` +
                  `--host 127.0.0.1:${port} --code ${code}; echo "status=$?"; sleep 600`;
  tmux('-f', '/dev/null', 'new-session', '-d', '-x', '80', '-y', '25', command);
  const screen = () => tmux('capture-pane', '-p');
  const host = {
    url: `http://127.0.0.1:${port}/`,
    port,
    screen,
    keys: async (...keys) => {
      for (const key of keys) {
        tmux('send-keys', key);
        await new Promise((resolve) => setTimeout(resolve, 60));
      }
    },
    waitFor: (words) => waitUntil(() => screen().includes(words),
                                  {what: `"${words}" on the host's screen`}),
    running: async () => !screen().includes('status='),
    stop: async () => {
      try {
        tmux('kill-server');
      } catch {
        // gone already
      }
      rmSync(work, {recursive: true, force: true});
    },
  };
  // The host listens once its game has started.
  await waitUntil(async () => {
    try {
      return (await fetch(`${host.url}seat`)).ok;
    } catch {
      return false;
    }
  }, {what: `the host on port ${port}`});
  return host;
}
