// The program is WebAssembly, which Chromium fetches from no file:// address (Firefox does):
// there the page says what to do instead. Served, the page keeps its files for use offline.
(function() {
  function start() {
    var script = document.createElement('script');
    script.src = 'quorx.js';
    document.body.appendChild(script);
  }
  function cannotLoad() {
    document.getElementById('screen').hidden = true;
    document.getElementById('bar').hidden = true;
    document.getElementById('served').hidden = false;
  }
  if (location.protocol === 'file:') {
    fetch('quorx.wasm').then(start, cannotLoad);
    return;
  }
  start();
  if ('serviceWorker' in navigator) {
    window.addEventListener('load', function() {
      navigator.serviceWorker.register('service_worker.js').catch(function() {});
    });
  }
})();
