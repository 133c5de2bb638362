// The page side of the browser machine: the canvas, the DOM's events in a queue that the
// program takes one at a time (a finger's gestures as keys and clicks), the clocks, and the
// waits that give the browser its time. What a test may look at is on window.quorx: the PC tick
// of every changed page shown, the time of the first one, how often the program has waited, and
// whether it has ended.
mergeInto(LibraryManager.library, {
  $QuorxPage: {
    WIDTH: 720,
    HEIGHT: 400,
    KEY_DOWN: 1, KEY_UP: 2, MOTION: 3, BUTTON_DOWN: 4, BUTTON_UP: 5, RELEASE_ALL: 6,
    PAD_DIRECTION: 7, PAD_BUTTON_DOWN: 8, TAP: 9, PAD_BUTTON_UP: 10,
    PADS: 2,  // the first pad is player 1's, the second player 2's
    STICK: 0.35,  // of the stick's travel, past which it points
    BUTTON_LEFT: 1,
    FRAME_LOG: 4096,  // ticks kept in window.quorx.frameTicks
    SWIPE_LENGTH: 20,  // CSS pixels: a fingertip's width
    queue: [],
    wake: null,
    canvas: null,
    context: null,
    image: null,  // the program's image as ImageData, made once over its memory
    locks: 0,  // the lock states of the last key event
    pointer: {x: 360, y: 192},  // in image pixels: where the last tap or mouse motion was
    touch: null,  // the finger being followed: {id, swipe}
    clock: null,  // the local time of day at the start of the current minute
    pads: [],  // what the program was last told of each pad: {dx, dy, a, b}
    padFrame: 0,  // the animation frame that looks at the pads while any is connected
    hiddenFor: 0,  // milliseconds the page has been hidden, all told, before the present spell
    hiddenSince: null,  // performance.now() when the page was hidden, while it is

    // The PC's time runs only while the page shows: a hidden page is a PC suspended, whose
    // clock stands still and whose program takes no step; shown again, it goes on from there.
    pcNow: function() {
      var now = QuorxPage.hiddenSince !== null ? QuorxPage.hiddenSince : performance.now();
      return now - QuorxPage.hiddenFor;
    },
    onVisibility: function() {
      if (document.hidden) {
        if (QuorxPage.hiddenSince === null) QuorxPage.hiddenSince = performance.now();
        QuorxPage.releaseAll();
        return;
      }
      if (QuorxPage.hiddenSince === null) return;
      QuorxPage.hiddenFor += performance.now() - QuorxPage.hiddenSince;
      QuorxPage.hiddenSince = null;
      var wake = QuorxPage.wake;  // a wait whose time ran out while hidden ends now
      if (wake) wake();
    },

    // The event's fields in the order the program reads them:
    // kind, code, character, repeat, buttons, dx, dy, locks (1 Caps Lock, 2 Num Lock).
    push: function(fields) {
      QuorxPage.pushAll([fields]);
    },
    // Several events at once: the program wakes once and takes them in one read, as a mouse
    // driver reports a motion and the click that follows it together.
    pushAll: function(events) {
      if (window.quorx.ended) return;
      Array.prototype.push.apply(QuorxPage.queue, events);
      var wake = QuorxPage.wake;
      if (wake) wake();
    },
    // The picture as large as the room allows (page_layout.js).
    fit: function() {
      quorxFitPicture();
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
      if (quorxBrowserKeeps(event)) return;
      var code = quorxScanCode(event.code);
      if (QUORX_GAME_KEYS.has(event.code) && !event.ctrlKey && !event.metaKey) {
        event.preventDefault();
      }
      if (code === 0) return;
      var character = kind === QuorxPage.KEY_DOWN ? quorxTypedCharacter(event.key) : 0;
      QuorxPage.locks = (event.getModifierState('CapsLock') ? 1 : 0) |
                        (event.getModifierState('NumLock') ? 2 : 0);
      QuorxPage.push([kind, code, character, event.repeat ? 1 : 0, 0, 0, 0, QuorxPage.locks]);
    },
    // Keys pressed and let go, by DOM code, as the page's own buttons and gestures press them.
    pressKeys: function(codes) {
      var events = [];
      codes.forEach(function(code) {
        var pc = quorxScanCode(code);
        events.push([QuorxPage.KEY_DOWN, pc, 0, 0, 0, 0, 0, QuorxPage.locks],
                    [QuorxPage.KEY_UP, pc, 0, 0, 0, 0, 0, QuorxPage.locks]);
      });
      if (events.length) QuorxPage.pushAll(events);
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
      var locked = QuorxPage.locked();
      if (!locked && event.target !== QuorxPage.canvas) return;
      if (!locked) QuorxPage.pointer = QuorxPage.imagePoint(event);
      if (!event.movementX && !event.movementY) return;
      var scale = QuorxPage.imagePixelsPerCss();
      QuorxPage.push([QuorxPage.MOTION, 0, 0, 0, 0, event.movementX * scale,
                      event.movementY * scale, 0]);
    },
    // A place on the page (clientX, clientY) in the image's pixels.
    imagePoint: function(place) {
      var box = QuorxPage.canvas.getBoundingClientRect();
      return {x: (place.clientX - box.left) * QuorxPage.WIDTH / box.width,
              y: (place.clientY - box.top) * QuorxPage.HEIGHT / box.height};
    },
    // A tap on the picture is a click where it landed: the pointer moves there from where it
    // was last, and the left button goes down and up; the program is told that this press is a
    // finger's tap there, so that a menu chooses the item under it.
    tap: function(place) {
      var point = QuorxPage.imagePoint(place);
      if (point.x < 0 || point.y < 0 || point.x >= QuorxPage.WIDTH ||
          point.y >= QuorxPage.HEIGHT) {
        return;
      }
      var from = QuorxPage.pointer;
      QuorxPage.pointer = point;
      var left = QuorxPage.BUTTON_LEFT;
      QuorxPage.pushAll([[QuorxPage.MOTION, 0, 0, 0, 0, point.x - from.x, point.y - from.y, 0],
                         [QuorxPage.TAP, 0, 0, 0, 0, point.x, point.y, 0],
                         [QuorxPage.BUTTON_DOWN, 0, 0, 0, left, 0, 0, 0],
                         [QuorxPage.BUTTON_UP, 0, 0, 0, left, 0, 0, 0]]);
    },
    // The page's links and buttons keep their own touches.
    ownControl: function(event) {
      return event.target.closest && event.target.closest('a, button');
    },
    // The touch of the finger being followed among an event's changed touches.
    followedTouch: function(event) {
      var touch = QuorxPage.touch;
      if (!touch) return null;
      for (var i = 0; i < event.changedTouches.length; i++) {
        if (event.changedTouches[i].identifier === touch.id) return event.changedTouches[i];
      }
      return null;
    },
    // Anywhere on the page one finger steers; further fingers are ignored.
    onTouchStart: function(event) {
      if (QuorxPage.ownControl(event)) return;
      event.preventDefault();
      QuorxPage.showTouch();
      if (QuorxPage.touch) return;
      var touch = event.changedTouches[0];
      QuorxPage.touch = {id: touch.identifier,
                         swipe: new QuorxSwipe(touch.clientX, touch.clientY,
                                               QuorxPage.SWIPE_LENGTH)};
    },
    onTouchMove: function(event) {
      var touch = QuorxPage.followedTouch(event);
      if (!touch) return;
      event.preventDefault();
      QuorxPage.pressKeys(QuorxPage.touch.swipe.moveTo(touch.clientX, touch.clientY));
    },
    onTouchEnd: function(event) {
      var touch = QuorxPage.followedTouch(event);
      if (!touch) return;
      event.preventDefault();
      var gesture = QuorxPage.touch;
      QuorxPage.touch = null;
      if (event.type === 'touchend' && gesture.swipe.isTap()) QuorxPage.tap(touch);
    },
    // The hint and the Escape button for fingers, from the first touch on (or from the start
    // where the pointer is a finger).
    showTouch: function() {
      if (document.body.classList.contains('touch')) return;
      document.body.classList.add('touch');
      QuorxPage.fit();
    },
    onEscapeButton: function(event) {
      event.currentTarget.blur();  // so that Enter or Space cannot press it again
      QuorxPage.pressKeys(['Escape']);
    },
    // Game controllers (the Gamepad API's standard mapping): the browser reports no changes, so
    // while a pad is connected the page looks at them once an animation frame and tells the
    // program what changed: the d-pad (buttons 12-15), or else the left stick, as a direction;
    // A (button 0) and B (button 1).
    pollPads: function() {
      QuorxPage.padFrame = 0;
      var list = navigator.getGamepads ? navigator.getGamepads() : [];
      var events = [];
      var slot = 0;
      for (var i = 0; i < list.length && slot < QuorxPage.PADS; i++) {
        var pad = list[i];
        if (!pad || !pad.connected) continue;
        QuorxPage.padChanges(slot++, pad, events);
      }
      var any = slot > 0;
      for (; slot < QuorxPage.PADS; slot++) QuorxPage.padChanges(slot, null, events);
      if (events.length) QuorxPage.pushAll(events);
      if (any) QuorxPage.padFrame = requestAnimationFrame(QuorxPage.pollPads);
    },
    padChanges: function(slot, pad, events) {
      var held = function(n) { return !!(pad && pad.buttons[n] && pad.buttons[n].pressed); };
      var stick = function(n) {
        var value = pad && pad.axes[n] || 0;
        return value <= -QuorxPage.STICK ? -1 : value >= QuorxPage.STICK ? 1 : 0;
      };
      var dx = held(15) - held(14), dy = held(13) - held(12);
      if (!dx && !dy) {
        dx = stick(0);
        dy = stick(1);
      }
      var last = QuorxPage.pads[slot] || {dx: 0, dy: 0, a: false, b: false};
      var number = slot + 1;
      if (dx !== last.dx || dy !== last.dy) {
        events.push([QuorxPage.PAD_DIRECTION, number, 0, 0, 0, dx, dy, 0]);
      }
      var a = held(0), b = held(1);
      var button = function(down) {
        return down ? QuorxPage.PAD_BUTTON_DOWN : QuorxPage.PAD_BUTTON_UP;
      };
      if (a !== last.a) events.push([button(a), number, 0, 0, 1, 0, 0, 0]);
      if (b !== last.b) events.push([button(b), number, 0, 0, 2, 0, 0, 0]);
      QuorxPage.pads[slot] = {dx: dx, dy: dy, a: a, b: b};
    },
    onPadConnected: function() {
      if (!QuorxPage.padFrame) QuorxPage.padFrame = requestAnimationFrame(QuorxPage.pollPads);
    },
    // Pads are the player's to switch on: once a page watches for them, the browser looks at
    // the system's controllers many times a second whether any is there or not (about 2 % of
    // a core in Chromium), which an idle menu must not cost.
    onPadsButton: function(event) {
      var button = event.currentTarget;
      button.blur();  // so that Enter or Space cannot press it again
      button.hidden = true;
      window.addEventListener('gamepadconnected', QuorxPage.onPadConnected);
      QuorxPage.onPadConnected();  // a pad already known to the browser
    },
    releaseAll: function() {
      QuorxPage.touch = null;
      QuorxPage.push([QuorxPage.RELEASE_ALL, 0, 0, 0, 0, 0, 0, 0]);
    },
    // The program's image in its memory as ImageData, made again only when the memory moved.
    imageAt: function(rgba) {
      var image = QuorxPage.image;
      if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== rgba) {
        var size = QuorxPage.WIDTH * QuorxPage.HEIGHT * 4;
        image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, size),
                              QuorxPage.WIDTH, QuorxPage.HEIGHT);
        QuorxPage.image = image;
      }
      return image;
    },
    open: function() {
      var canvas = document.getElementById('screen');
      QuorxPage.canvas = canvas;
      QuorxPage.context = canvas.getContext('2d', {alpha: false});
      window.quorx = {frameTicks: [], firstFrameAt: null, waits: 0, ended: false, status: null};
      quorxLayOut();  // laid out before the first frame already (page_layout.js)
      window.addEventListener('keydown', function(e) { QuorxPage.onKey(e, QuorxPage.KEY_DOWN); });
      window.addEventListener('keyup', function(e) { QuorxPage.onKey(e, QuorxPage.KEY_UP); });
      canvas.addEventListener('mousedown', QuorxPage.onMouseDown);
      window.addEventListener('mouseup', QuorxPage.onMouseUp);
      window.addEventListener('mousemove', QuorxPage.onMouseMove);
      var touches = {passive: false};
      document.addEventListener('touchstart', QuorxPage.onTouchStart, touches);
      document.addEventListener('touchmove', QuorxPage.onTouchMove, touches);
      document.addEventListener('touchend', QuorxPage.onTouchEnd, touches);
      document.addEventListener('touchcancel', QuorxPage.onTouchEnd, touches);
      var escape = document.getElementById('escape');
      if (escape) escape.addEventListener('click', QuorxPage.onEscapeButton);
      window.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      var pads = document.getElementById('pads');
      if (pads) pads.addEventListener('click', QuorxPage.onPadsButton);
      window.addEventListener('blur', QuorxPage.releaseAll);
      document.addEventListener('visibilitychange', QuorxPage.onVisibility);
      QuorxPage.onVisibility();  // a page opened in the background starts suspended
    },
  },

  // The page as a seat at the quorx host that served it (doc/network.md): a WebSocket to the
  // host's /seat, one protocol message in each binary frame. What comes is queued for the
  // program, which it wakes, as the page's events do; what the program sends before the socket
  // is open waits for it.
  $QuorxSeat__deps: ['$QuorxPage'],
  $QuorxSeat: {
    MAX_MESSAGE: 16384,
    socket: null,
    inbox: [],
    outbox: [],
    broken: false,
    open: function() {
      var scheme = location.protocol === 'https:' ? 'wss://' : 'ws://';
      var socket = new WebSocket(scheme + location.host + '/seat');
      socket.binaryType = 'arraybuffer';
      QuorxSeat.socket = socket;
      socket.onopen = function() {
        QuorxSeat.outbox.forEach(function(message) { socket.send(message); });
        QuorxSeat.outbox = [];
      };
      socket.onmessage = function(event) {
        // Text frames are not the protocol: the program reads them as an empty message.
        var bytes = typeof event.data === 'string' ? new Uint8Array(0) : new Uint8Array(event.data);
        QuorxSeat.inbox.push(bytes);
        QuorxSeat.wake();
      };
      socket.onclose = socket.onerror = function() {
        QuorxSeat.broken = true;
        QuorxSeat.wake();
      };
    },
    wake: function() {
      var wake = QuorxPage.wake;
      if (wake) wake();
    },
  },

  // The seat's code when the page is to take a seat (index.html found a quorx host), written at
  // `buffer` (room for `size` bytes); its length, or 0 to play here as always. A code is ASCII
  // (index.html took it only so), as is every line the program gives the page.
  quorx_seat_code: function(buffer, size) {
    var seat = window.quorxSeat;
    var code = seat && seat.code || '';
    if (code.length > size) return 0;
    for (var i = 0; i < code.length; i++) HEAPU8[buffer + i] = code.charCodeAt(i) & 0x7F;
    return code.length;
  },

  quorx_seat_open__deps: ['$QuorxSeat'],
  quorx_seat_open: function() {
    QuorxSeat.open();
    window.quorx.seat = {sent: 0, received: 0};
  },

  quorx_seat_send__deps: ['$QuorxSeat'],
  quorx_seat_send: function(bytes, length) {
    var message = HEAPU8.slice(bytes, bytes + length);
    var socket = QuorxSeat.socket;
    window.quorx.seat.sent++;
    if (socket && socket.readyState === WebSocket.OPEN) {
      socket.send(message);
    } else if (socket && socket.readyState === WebSocket.CONNECTING) {
      QuorxSeat.outbox.push(message);
    }
  },

  // The oldest message received, copied to `buffer` (room for `size` bytes): its length, 0 when
  // none waits; one too long for the room is taken as an empty message (not the protocol).
  quorx_seat_take__deps: ['$QuorxSeat'],
  quorx_seat_take: function(buffer, size) {
    var message = QuorxSeat.inbox.shift();
    if (!message) return -1;
    window.quorx.seat.received++;
    if (message.length > size) return 0;
    HEAPU8.set(message, buffer);
    return message.length;
  },

  quorx_seat_broken__deps: ['$QuorxSeat'],
  quorx_seat_broken: function() {
    return QuorxSeat.broken && QuorxSeat.inbox.length === 0 ? 1 : 0;
  },

  // The seat is over: the socket closes and the page says why, above its link to join again.
  quorx_seat_ended__deps: ['$QuorxSeat'],
  quorx_seat_ended: function(line, length) {
    var text = String.fromCharCode.apply(null, HEAPU8.subarray(line, line + length));
    window.quorx.seat.ended = text;
    if (QuorxSeat.socket) QuorxSeat.socket.close();
    var why = document.getElementById('why');
    if (why) why.textContent = text + ' ';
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

  // Puts the changed rectangles of the image (RGBA bytes at rgba; count rectangles of x, y,
  // width, height at rects) on the canvas, and nothing else: the image is read where the
  // program keeps it, not copied, and only the cells that changed go to the canvas (four
  // snakes' heads are four cells, not the box round them).
  quorx_show__deps: ['$QuorxPage'],
  quorx_show: function(rgba, rects, count, tick) {
    var image = QuorxPage.imageAt(rgba);
    for (var i = 0, at = rects >> 2; i < count; i++, at += 4) {
      QuorxPage.context.putImageData(image, 0, 0, HEAP32[at], HEAP32[at + 1], HEAP32[at + 2],
                                     HEAP32[at + 3]);
    }
    var state = window.quorx;
    if (state.firstFrameAt === null) state.firstFrameAt = performance.now();
    state.frameTicks.push(tick);
    if (state.frameTicks.length > QuorxPage.FRAME_LOG) {
      state.frameTicks.splice(0, QuorxPage.FRAME_LOG / 2);
    }
  },

  // The local time of day, behind by the time the page was hidden. The local clock is read through a Date once a minute: time zones
  // and summer time change it on whole minutes.
  quorx_time_of_day_micros__deps: ['$QuorxPage'],
  quorx_time_of_day_micros: function() {
    var now = performance.timeOrigin + QuorxPage.pcNow();
    var clock = QuorxPage.clock;
    if (!clock || now < clock.from || now >= clock.from + 60000) {
      var date = new Date(now);
      var intoMinute = date.getSeconds() * 1000 + now % 1000;
      clock = {from: now - intoMinute,
               millis: (date.getHours() * 60 + date.getMinutes()) * 60000};
      QuorxPage.clock = clock;
    }
    return Math.floor((clock.millis + now - clock.from) * 1000);
  },

  quorx_steady_micros__deps: ['$QuorxPage'],
  quorx_steady_micros: function() {
    return Math.floor(QuorxPage.pcNow() * 1000);
  },

  // Gives the browser its time until the next event, or for at most timeoutMillis (< 0: no
  // limit). Yields through Asyncify, so the program's loop goes on where it was.
  // While it waits, main has returned to the browser (Asyncify unwound it), and the runtime
  // takes a returned main for the program's end unless something keeps it alive. emscripten
  // 3.1.6 always does (noExitRuntime); 3.1.69 counts noExitRuntime only where Module may pass
  // it (INCOMING_MODULE_JS_API, empty here) and compiles Asyncify's own hold out of a runtime
  // that never exits, so main's return set ABORT and the first wake-up resumed nothing (the
  // page stopped after its first frame). So each wait holds the runtime until it wakes.
  quorx_wait__deps: ['$QuorxPage', '$runtimeKeepalivePush', '$runtimeKeepalivePop'],
  quorx_wait: function(timeoutMillis) {
    return Asyncify.handleSleep(function(wakeUp) {
      // (Only a wait that begins comes here, not the call again that resumes the program.)
      window.quorx.waits++;
      runtimeKeepalivePush();
      var timer = 0;
      QuorxPage.wake = function() {
        QuorxPage.wake = null;
        if (timer) clearTimeout(timer);
        runtimeKeepalivePop();
        wakeUp();
      };
      // Timers count whole milliseconds: rounded down, the wait would end just before the
      // tick it waits for, and wait again.
      // While the page is hidden the PC's time stands still, so no wait for it ends.
      if (timeoutMillis >= 0) {
        timer = setTimeout(function() {
          timer = 0;
          if (QuorxPage.hiddenSince === null) QuorxPage.wake();
        }, Math.ceil(timeoutMillis));
      }
    });
  },

  // The program is over: the last image stays, the pointer is freed, the page offers to play
  // again, and the program sleeps for good (no exception through the page's event handlers).
  quorx_page_end__deps: ['$QuorxPage'],
  quorx_page_end: function(status) {
    window.quorx.ended = true;
    window.quorx.status = status;
    if (QuorxPage.locked()) document.exitPointerLock();
    var bar = document.getElementById('bar');
    var again = document.getElementById('again');
    if (bar) bar.hidden = true;
    if (again) again.hidden = false;
    return Asyncify.handleSleep(function() {});
  },
});
