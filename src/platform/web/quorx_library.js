// The page side of the browser machine: the canvas, the DOM's events in a queue that the
// program takes one at a time, the clocks, and the waits that give the browser its time. What a
// test may look at is on window.quorx: the PC tick of every changed page shown, the time of the
// first one, how often the program has waited, and whether it has ended.
mergeInto(LibraryManager.library, {
  $QuorxPage: {
    WIDTH: 720,
    HEIGHT: 400,
    KEY_DOWN: 1, KEY_UP: 2, MOTION: 3, BUTTON_DOWN: 4, BUTTON_UP: 5, RELEASE_ALL: 6,
    FRAME_LOG: 4096,  // ticks kept in window.quorx.frameTicks
    queue: [],
    wake: null,
    canvas: null,
    context: null,

    // The event's fields in the order the program reads them:
    // kind, code, character, repeat, buttons, dx, dy, locks (1 Caps Lock, 2 Num Lock).
    push: function(fields) {
      if (window.quorx.ended) return;
      QuorxPage.queue.push(fields);
      var wake = QuorxPage.wake;
      if (wake) wake();
    },
    // Whole multiples of the image's size in device pixels, as large as the window allows.
    fit: function() {
      var canvas = QuorxPage.canvas;
      var ratio = window.devicePixelRatio || 1;
      var note = document.getElementById('note');
      var room = window.innerHeight - (note ? note.offsetHeight : 0);
      var scale = Math.max(1, Math.floor(Math.min(window.innerWidth * ratio / QuorxPage.WIDTH,
                                                  room * ratio / QuorxPage.HEIGHT)));
      canvas.style.width = (QuorxPage.WIDTH * scale / ratio) + 'px';
      canvas.style.height = (QuorxPage.HEIGHT * scale / ratio) + 'px';
    },
    // CSS pixels to the image's pixels.
    imagePixelsPerCss: function() {
      return QuorxPage.WIDTH / (QuorxPage.canvas.clientWidth || QuorxPage.WIDTH);
    },
    locked: function() {
      return document.pointerLockElement === QuorxPage.canvas;
    },
    mouseButton: function(event) {
      return event.button === 0 ? 1 : event.button === 2 ? 2 : 0;
    },
    onKey: function(event, kind) {
      var code = quorxScanCode(event.code);
      if (QUORX_GAME_KEYS.has(event.code) && !event.ctrlKey && !event.metaKey) {
        event.preventDefault();
      }
      if (code === 0) return;
      var character = kind === QuorxPage.KEY_DOWN ? quorxTypedCharacter(event.key) : 0;
      var locks = (event.getModifierState('CapsLock') ? 1 : 0) |
                  (event.getModifierState('NumLock') ? 2 : 0);
      QuorxPage.push([kind, code, character, event.repeat ? 1 : 0, 0, 0, 0, locks]);
    },
    onMouseDown: function(event) {
      event.preventDefault();
      // The browser's rule: the pointer is captured only on a gesture, and Escape frees it.
      if (!QuorxPage.locked() && QuorxPage.canvas.requestPointerLock) {
        var asked = QuorxPage.canvas.requestPointerLock();
        if (asked && asked.catch) asked.catch(function() {});
      }
      var button = QuorxPage.mouseButton(event);
      if (button) QuorxPage.push([QuorxPage.BUTTON_DOWN, 0, 0, 0, button, 0, 0, 0]);
    },
    onMouseUp: function(event) {
      var button = QuorxPage.mouseButton(event);
      if (button) QuorxPage.push([QuorxPage.BUTTON_UP, 0, 0, 0, button, 0, 0, 0]);
    },
    onMouseMove: function(event) {
      if (!QuorxPage.locked() && event.target !== QuorxPage.canvas) return;
      if (!event.movementX && !event.movementY) return;
      var scale = QuorxPage.imagePixelsPerCss();
      QuorxPage.push([QuorxPage.MOTION, 0, 0, 0, 0, event.movementX * scale,
                      event.movementY * scale, 0]);
    },
    releaseAll: function() {
      QuorxPage.push([QuorxPage.RELEASE_ALL, 0, 0, 0, 0, 0, 0, 0]);
    },
    open: function() {
      var canvas = document.getElementById('screen');
      QuorxPage.canvas = canvas;
      QuorxPage.context = canvas.getContext('2d', {alpha: false});
      window.quorx = {frameTicks: [], firstFrameAt: null, waits: 0, ended: false, status: null};
      QuorxPage.fit();
      window.addEventListener('resize', QuorxPage.fit);
      window.addEventListener('keydown', function(e) { QuorxPage.onKey(e, QuorxPage.KEY_DOWN); });
      window.addEventListener('keyup', function(e) { QuorxPage.onKey(e, QuorxPage.KEY_UP); });
      canvas.addEventListener('mousedown', QuorxPage.onMouseDown);
      window.addEventListener('mouseup', QuorxPage.onMouseUp);
      window.addEventListener('mousemove', QuorxPage.onMouseMove);
      window.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      window.addEventListener('blur', QuorxPage.releaseAll);
      document.addEventListener('visibilitychange', function() {
        if (document.hidden) QuorxPage.releaseAll();
      });
    },
  },

  quorx_page_open__deps: ['$QuorxPage'],
  quorx_page_open: function() {
    QuorxPage.open();
  },

  quorx_take_event__deps: ['$QuorxPage'],
  quorx_take_event: function(fields) {
    var event = QuorxPage.queue.shift();
    if (!event) return 0;
    HEAPF64.set(event, fields >> 3);
    return 1;
  },

  // Puts the changed rectangle of the image (RGBA bytes at rgba) on the canvas.
  quorx_show__deps: ['$QuorxPage'],
  quorx_show: function(rgba, x, y, width, height, tick) {
    var size = QuorxPage.WIDTH * QuorxPage.HEIGHT * 4;
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, size);
    var image = new ImageData(pixels, QuorxPage.WIDTH, QuorxPage.HEIGHT);
    QuorxPage.context.putImageData(image, 0, 0, x, y, width, height);
    var state = window.quorx;
    if (state.firstFrameAt === null) state.firstFrameAt = performance.now();
    state.frameTicks.push(tick);
    if (state.frameTicks.length > QuorxPage.FRAME_LOG) {
      state.frameTicks.splice(0, QuorxPage.FRAME_LOG / 2);
    }
  },

  quorx_time_of_day_micros: function() {
    var now = performance.timeOrigin + performance.now();
    var date = new Date(now);
    var seconds = (date.getHours() * 60 + date.getMinutes()) * 60 + date.getSeconds();
    return Math.floor((seconds * 1000 + now % 1000) * 1000);
  },

  quorx_steady_micros: function() {
    return Math.floor(performance.now() * 1000);
  },

  // Gives the browser its time until the next event, or for at most timeoutMillis (< 0: no
  // limit). Yields through Asyncify, so the program's loop goes on where it was.
  quorx_wait__deps: ['$QuorxPage'],
  quorx_wait: function(timeoutMillis) {
    return Asyncify.handleSleep(function(wakeUp) {
      // (Only a wait that begins comes here, not the call again that resumes the program.)
      window.quorx.waits++;
      var timer = 0;
      QuorxPage.wake = function() {
        QuorxPage.wake = null;
        if (timer) clearTimeout(timer);
        wakeUp();
      };
      // Timers count whole milliseconds: rounded down, the wait would end just before the
      // tick it waits for, and wait again.
      if (timeoutMillis >= 0) timer = setTimeout(QuorxPage.wake, Math.ceil(timeoutMillis));
    });
  },

  // The program is over: the last image stays, the pointer is freed, the page offers to play
  // again, and the program sleeps for good (no exception through the page's event handlers).
  quorx_page_end__deps: ['$QuorxPage'],
  quorx_page_end: function(status) {
    window.quorx.ended = true;
    window.quorx.status = status;
    if (QuorxPage.locked()) document.exitPointerLock();
    var note = document.getElementById('note');
    var again = document.getElementById('again');
    if (note) note.hidden = true;
    if (again) again.hidden = false;
    return Asyncify.handleSleep(function() {});
  },
});
