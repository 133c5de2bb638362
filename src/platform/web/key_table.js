// The physical keys of a PC keyboard: DOM KeyboardEvent.code to the PC's set-1 make code. A grey
// key that the PC sends with an E0 prefix carries EXTENDED_KEY on top of its code, so that the
// grey arrows and the keypad's arrows stay two keys, as are the left and right Ctrl and Alt.
// Loaded before the page's program, and as a module by its table test under node.
var QUORX_EXTENDED_KEY = 0x100;

var QUORX_SCAN_CODES = (function() {
  var table = {
    Escape: 0x01, Minus: 0x0C, Equal: 0x0D, Backspace: 0x0E, Tab: 0x0F,
    BracketLeft: 0x1A, BracketRight: 0x1B, Enter: 0x1C, ControlLeft: 0x1D,
    Semicolon: 0x27, Quote: 0x28, Backquote: 0x29, ShiftLeft: 0x2A, Backslash: 0x2B,
    Comma: 0x33, Period: 0x34, Slash: 0x35, ShiftRight: 0x36, NumpadMultiply: 0x37,
    AltLeft: 0x38, Space: 0x39, CapsLock: 0x3A, NumLock: 0x45, ScrollLock: 0x46,
    Numpad7: 0x47, Numpad8: 0x48, Numpad9: 0x49, NumpadSubtract: 0x4A,
    Numpad4: 0x4B, Numpad5: 0x4C, Numpad6: 0x4D, NumpadAdd: 0x4E,
    Numpad1: 0x4F, Numpad2: 0x50, Numpad3: 0x51, Numpad0: 0x52, NumpadDecimal: 0x53,
    IntlBackslash: 0x56, F11: 0x57, F12: 0x58,
  };
  var rows = [['1234567890', 0x02, 'Digit'], ['QWERTYUIOP', 0x10, 'Key'],
              ['ASDFGHJKL', 0x1E, 'Key'], ['ZXCVBNM', 0x2C, 'Key']];
  rows.forEach(function(row) {
    for (var i = 0; i < row[0].length; i++) table[row[2] + row[0][i]] = row[1] + i;
  });
  for (var f = 1; f <= 10; f++) table['F' + f] = 0x3A + f;
  var grey = {
    NumpadEnter: 0x1C, ControlRight: 0x1D, NumpadDivide: 0x35, AltRight: 0x38,
    Home: 0x47, ArrowUp: 0x48, PageUp: 0x49, ArrowLeft: 0x4B, ArrowRight: 0x4D,
    End: 0x4F, ArrowDown: 0x50, PageDown: 0x51, Insert: 0x52, Delete: 0x53,
  };
  Object.keys(grey).forEach(function(code) { table[code] = QUORX_EXTENDED_KEY | grey[code]; });
  return table;
})();

// The keys the game may use: every key that can be bound to a move (letters, digits,
// punctuation, Space, Tab, Backspace, the arrows and the keys above them, the keypad, F1-F10,
// the left Alt held alone), whose browser actions (scrolling, moving the focus, help, Quick Find
// on / and ', reload, the menu bar) would get in the way of play while the page has the focus.
// Enter, Escape, Shift, F11, F12 and the right Alt (AltGr on many layouts) keep theirs, and with
// Ctrl or Meta every key is the browser's shortcut.
var QUORX_GAME_KEYS = (function() {
  var keys = ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Tab', 'Backspace', 'Space',
              'Home', 'End', 'PageUp', 'PageDown', 'Insert', 'Delete', 'AltLeft'];
  var notBound = ['Enter', 'Escape', 'ShiftLeft', 'ShiftRight', 'ControlLeft', 'ControlRight',
                  'AltRight', 'CapsLock', 'NumLock', 'ScrollLock', 'F11', 'F12'];
  for (var f = 1; f <= 10; f++) keys.push('F' + f);
  Object.keys(QUORX_SCAN_CODES).forEach(function(code) {
    if (!(QUORX_SCAN_CODES[code] & QUORX_EXTENDED_KEY) && notBound.indexOf(code) < 0) {
      keys.push(code);
    }
  });
  return new Set(keys);
})();

// The browser's own shortcuts that a key of the game would shadow: Alt+Left and Alt+Right go
// back and forward, Ctrl+C copies. The game gets neither the keys nor the right to stop them.
function quorxBrowserKeeps(event) {
  var plainAlt = event.altKey && !event.ctrlKey && !event.metaKey;
  if (plainAlt && (event.code === 'ArrowLeft' || event.code === 'ArrowRight')) return true;
  return event.ctrlKey && !event.altKey && !event.metaKey && event.code === 'KeyC';
}

// The make code of a physical key, or 0 for a key the PC did not have.
function quorxScanCode(code) {
  return Object.prototype.hasOwnProperty.call(QUORX_SCAN_CODES, code) ? QUORX_SCAN_CODES[code]
                                                                       : 0;
}

// The character a key event types, as a Unicode code point, or 0 for a key that types none
// ("Shift", "ArrowUp", "Dead" and the like are names of keys, not characters).
function quorxTypedCharacter(key) {
  if (typeof key !== 'string' || key.length === 0) return 0;
  var first = key.codePointAt(0);
  return String.fromCodePoint(first) === key ? first : 0;
}

if (typeof module !== 'undefined') {
  module.exports = {QUORX_EXTENDED_KEY, QUORX_SCAN_CODES, QUORX_GAME_KEYS, quorxBrowserKeeps,
                    quorxScanCode, quorxTypedCharacter};
}
