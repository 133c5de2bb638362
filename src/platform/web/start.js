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
  // A quorx host serving the page answers for its seat (doc/network.md); any other server,
  // or none, does not, and the page plays the game itself.
  function servedByHost() {
    return fetch('seat', {cache: 'no-store'}).then(function(answer) {
      return answer.ok ? answer.json() : null;
    }).then(function(about) {
      return !!about && about.quorx === 'host';
    }, function() { return false; });
  }
  // The code from the address (#CODE), or asked for; then the program takes the seat.
  function joinHost() {
    document.body.classList.add('seat');
    document.title = 'QUORX - player 2';
    document.querySelector('#again a').textContent = 'Join again';
    var code = decodeURIComponent(location.hash.slice(1));
    if (/^[A-Za-z0-9._-]{1,64}$/.test(code)) {
      window.quorxSeat = {code: code};
      start();
      return;
    }
    var form = document.getElementById('join');
    var input = document.getElementById('code');
    document.getElementById('screen').hidden = true;
    document.getElementById('bar').hidden = true;
    form.hidden = false;
    input.focus();
    form.addEventListener('submit', function(event) {
      event.preventDefault();
      form.hidden = true;
      document.getElementById('screen').hidden = false;
      document.getElementById('bar').hidden = false;
      history.replaceState(null, '', '#' + encodeURIComponent(input.value));
      window.quorxSeat = {code: input.value};
      start();
    });
  }
  if (location.protocol === 'file:') {
    fetch('quorx.wasm').then(start, cannotLoad);
    return;
  }
  servedByHost().then(function(host) {
    if (host) joinHost(); else start();
  });
  if ('serviceWorker' in navigator) {
    window.addEventListener('load', function() {
      navigator.serviceWorker.register('service_worker.js').catch(function() {});
    });
  }
})();
