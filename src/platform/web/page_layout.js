// The page's layout: the picture as large as the room allows, the hints for fingers, the hint to
// turn a phone held upright and the full-screen button. Loaded in the page's head, before
// anything shows, so that the first frame the browser paints is laid out as the last: nothing on
// the page moves while the program loads (no layout shift). The program's library calls
// quorxFitPicture again when a finger first touches the page.

var QUORX_PICTURE = {width: 720, height: 400};

// The picture as large as the room beside the page's other lines allows: whole multiples of the
// image in device pixels, sharp, while one of at least a CSS pixel per image pixel fits (so a
// screen of 1.25 or 1.5 device pixels to a CSS pixel shows twice the image where 1440 x 800
// device pixels fit); below that (a phone) the largest fractional size that fits, smoothed.
function quorxFitPicture() {
  var canvas = document.getElementById('screen');
  if (!canvas) return;
  var ratio = window.devicePixelRatio || 1;
  var room = window.innerHeight;
  ['bar', 'turn'].forEach(function(id) {
    var line = document.getElementById(id);
    if (line) room -= line.offsetHeight;  // 0 while hidden
  });
  var fits = Math.min(window.innerWidth / QUORX_PICTURE.width, room / QUORX_PICTURE.height);
  var whole = Math.floor(fits * ratio) / ratio;
  var sharp = whole >= 1;
  var scale = sharp ? whole : Math.max(fits, 0.1);
  canvas.classList.toggle('smooth', !sharp);
  canvas.style.width = (QUORX_PICTURE.width * scale) + 'px';
  canvas.style.height = (QUORX_PICTURE.height * scale) + 'px';
}

// Fingers' hints from the start where the pointer is a finger; the library adds them at the
// first touch elsewhere.
function quorxTouchFirst() {
  return !!(window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
}

// The full-screen button, where the browser can show the page so (not iPhone's Safari): full
// screen, and turned on its side where the browser lets a page lock the orientation.
function quorxFullScreen(event) {
  event.currentTarget.blur();
  var page = document.documentElement;
  if (!page.requestFullscreen) return;
  var asked = page.requestFullscreen({navigationUI: 'hide'});
  if (!asked || !asked.then) return;
  asked.then(function() {
    var orientation = screen.orientation;
    if (orientation && orientation.lock) return orientation.lock('landscape');
    return undefined;
  }).catch(function() {});
}

function quorxLayOut() {
  var body = document.body;
  if (!body) return;
  if (quorxTouchFirst()) body.classList.add('touch');
  var button = document.getElementById('fullscreen');
  if (button) button.hidden = !document.fullscreenEnabled || !!document.fullscreenElement;
  quorxFitPicture();
}

(function() {
  // Laid out before every frame the browser paints until the page is read whole (a frame runs
  // its animation callbacks before it paints), then on every change of size.
  function beforePaint() {
    quorxLayOut();
    if (document.readyState === 'loading') requestAnimationFrame(beforePaint);
  }
  requestAnimationFrame(beforePaint);
  document.addEventListener('DOMContentLoaded', function() {
    quorxLayOut();
    var button = document.getElementById('fullscreen');
    if (button) button.addEventListener('click', quorxFullScreen);
  });
  window.addEventListener('resize', quorxFitPicture);
  document.addEventListener('fullscreenchange', quorxLayOut);
})();
