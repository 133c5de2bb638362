// Keeps the page's files for use offline. Every request of the page goes to the network first,
// and a good answer is kept; without a network the kept answer serves, so that a reload or
// "Play again" works offline and the installed page starts without one. (Network first, so
// that a page built again is seen at the next reload.)
var CACHE = 'quorx-page';
var FILES = ['./', 'index.html', 'page_layout.js', 'page_layout.css', 'quorx.js', 'quorx.wasm',
             'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE)
                      .then(function(cache) { return cache.addAll(FILES); })
                      .then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(self.clients.claim());
});

// The kept answer to a request; a page opened at another address of the folder is the page.
function kept(request) {
  return caches.match(request, {ignoreSearch: true}).then(function(answer) {
    if (answer || request.mode !== 'navigate') return answer || Response.error();
    return caches.match('./').then(function(page) { return page || Response.error(); });
  });
}

self.addEventListener('fetch', function(event) {
  var request = event.request;
  var url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // Whether a quorx host serves the page is the network's answer alone: kept, it would send
  // a page opened offline to a host that is not there.
  if (url.pathname.endsWith('/seat')) return;
  var fresh = fetch(request);
  // (Copied before the page reads the answer.)
  var copy = fresh.then(function(answer) { return answer.ok ? answer.clone() : null; });
  event.respondWith(fresh.catch(function() { return kept(request); }));
  event.waitUntil(copy.then(function(answer) {
    if (!answer) return undefined;
    return caches.open(CACHE).then(function(cache) { return cache.put(request, answer); });
  }).catch(function() {}));
});
