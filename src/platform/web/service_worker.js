// Keeps the page's files for use offline, one build at a time. BUILD names this build (a hash of
// the page's other files, written in as the page is built), so that a new build is a new worker
// to the browser, which installs it at the next visit: it keeps that build's files in a cache of
// their own, fetched past the browser's HTTP cache, and once active drops every older build's.
// Every request of the page goes to the network first, again past the HTTP cache (a server such
// as `make serve` sends no Cache-Control, and the browser would otherwise take its old quorx.js
// and quorx.wasm as fresh beside a new index.html); without a network this build's kept files
// serve, so that a reload or "Play again" works offline and the installed page starts without
// one.
var BUILD = '@QUORX_PAGE_BUILD@';
// Every file of the build (written in with the name).
var FILES = [@QUORX_PAGE_FILES@];
var PREFIX = 'quorx-';
var CACHE = PREFIX + BUILD;

self.addEventListener('install', function(event) {
  var requests = FILES.map(function(file) { return new Request(file, {cache: 'reload'}); });
  event.waitUntil(caches.open(CACHE)
                      .then(function(cache) { return cache.addAll(requests); })
                      .then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf(PREFIX) === 0 && name !== CACHE;
    }).map(function(name) { return caches.delete(name); }));
  }).then(function() { return self.clients.claim(); }));
});

// The kept answer to a request; a page opened at another address of the folder is the page.
function kept(request) {
  return caches.open(CACHE).then(function(cache) {
    return cache.match(request, {ignoreSearch: true}).then(function(answer) {
      if (answer || request.mode !== 'navigate') return answer || Response.error();
      return cache.match('./').then(function(page) { return page || Response.error(); });
    });
  });
}

self.addEventListener('fetch', function(event) {
  var request = event.request;
  var url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // Whether a quorx host serves the page is the network's answer alone: kept, it would send
  // a page opened offline to a host that is not there.
  if (url.pathname.endsWith('/seat')) return;
  // Asked of the server every time ('no-cache': an unchanged file is a short "not modified").
  event.respondWith(fetch(request, {cache: 'no-cache'}).catch(function() {
    return kept(request);
  }));
});
