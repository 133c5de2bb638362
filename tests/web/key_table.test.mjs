// The page's key table: every physical key of a PC keyboard by its DOM code to the set-1 make
// code (E0 keys marked as extended), the keys kept from the browser, and the typed character.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';
import {readFileSync} from 'node:fs';

const require = createRequire(import.meta.url);
const keys = require('../../src/platform/web/key_table.js');
const E0 = keys.QUORX_EXTENDED_KEY;

// [DOM code, make code]: the PC's keyboard, row by row.
const TABLE = [
  ['Escape', 0x01], ['Digit1', 0x02], ['Digit2', 0x03], ['Digit9', 0x0A], ['Digit0', 0x0B],
  ['Minus', 0x0C], ['Equal', 0x0D], ['Backspace', 0x0E], ['Tab', 0x0F],
  ['KeyQ', 0x10], ['KeyW', 0x11], ['KeyE', 0x12], ['KeyR', 0x13], ['KeyT', 0x14],
  ['KeyY', 0x15], ['KeyU', 0x16], ['KeyI', 0x17], ['KeyO', 0x18], ['KeyP', 0x19],
  ['BracketLeft', 0x1A], ['BracketRight', 0x1B], ['Enter', 0x1C], ['ControlLeft', 0x1D],
  ['KeyA', 0x1E], ['KeyS', 0x1F], ['KeyD', 0x20], ['KeyF', 0x21], ['KeyG', 0x22],
  ['KeyH', 0x23], ['KeyJ', 0x24], ['KeyK', 0x25], ['KeyL', 0x26],
  ['Semicolon', 0x27], ['Quote', 0x28], ['Backquote', 0x29], ['ShiftLeft', 0x2A],
  ['Backslash', 0x2B], ['KeyZ', 0x2C], ['KeyX', 0x2D], ['KeyC', 0x2E], ['KeyV', 0x2F],
  ['KeyB', 0x30], ['KeyN', 0x31], ['KeyM', 0x32], ['Comma', 0x33], ['Period', 0x34],
  ['Slash', 0x35], ['ShiftRight', 0x36], ['NumpadMultiply', 0x37], ['AltLeft', 0x38],
  ['Space', 0x39], ['CapsLock', 0x3A], ['F1', 0x3B], ['F2', 0x3C], ['F5', 0x3F],
  ['F10', 0x44], ['NumLock', 0x45], ['ScrollLock', 0x46],
  ['Numpad7', 0x47], ['Numpad8', 0x48], ['Numpad9', 0x49], ['NumpadSubtract', 0x4A],
  ['Numpad4', 0x4B], ['Numpad5', 0x4C], ['Numpad6', 0x4D], ['NumpadAdd', 0x4E],
  ['Numpad1', 0x4F], ['Numpad2', 0x50], ['Numpad3', 0x51], ['Numpad0', 0x52],
  ['NumpadDecimal', 0x53], ['IntlBackslash', 0x56], ['F11', 0x57], ['F12', 0x58],
  ['NumpadEnter', E0 | 0x1C], ['ControlRight', E0 | 0x1D], ['NumpadDivide', E0 | 0x35],
  ['AltRight', E0 | 0x38], ['Home', E0 | 0x47], ['ArrowUp', E0 | 0x48],
  ['PageUp', E0 | 0x49], ['ArrowLeft', E0 | 0x4B], ['ArrowRight', E0 | 0x4D],
  ['End', E0 | 0x4F], ['ArrowDown', E0 | 0x50], ['PageDown', E0 | 0x51],
  ['Insert', E0 | 0x52], ['Delete', E0 | 0x53],
];

test('every key of the PC keyboard has its make code', () => {
  for (const [code, make] of TABLE) {
    assert.equal(keys.quorxScanCode(code), make, code);
  }
});

// The program's own names of the keys (pc_keys.h), as the keyboard model takes them.
function programKeys() {
  const header = readFileSync(new URL('../../src/platform/pc/physical_keys.h', import.meta.url),
                              'utf8');
  const names = new Map();
  for (const [, name, value] of header.matchAll(
           /constexpr PcKey (PC_\w+) = (?:PC_EXTENDED \| )?(0x[0-9A-Fa-f]+);/g)) {
    const extended = new RegExp(`${name} = PC_EXTENDED \\|`).test(header);
    names.set(name, (extended ? names.get('PC_EXTENDED') : 0) | parseInt(value, 16));
  }
  return names;
}

test('the table speaks the keyboard model\'s codes', () => {
  const names = programKeys();
  assert.equal(E0, names.get('PC_EXTENDED'));
  const pairs = [['ShiftLeft', 'PC_LEFT_SHIFT'], ['ShiftRight', 'PC_RIGHT_SHIFT'],
                 ['ControlLeft', 'PC_LEFT_CTRL'], ['ControlRight', 'PC_RIGHT_CTRL'],
                 ['AltLeft', 'PC_LEFT_ALT'], ['AltRight', 'PC_RIGHT_ALT'],
                 ['CapsLock', 'PC_CAPS_LOCK'], ['NumLock', 'PC_NUM_LOCK'],
                 ['ArrowUp', 'PC_UP'], ['ArrowDown', 'PC_DOWN'], ['Home', 'PC_HOME'],
                 ['NumpadEnter', 'PC_KEYPAD_ENTER'], ['IntlBackslash', 'PC_BACKSLASH_102'],
                 ['F1', 'PC_F1'], ['F10', 'PC_F10'], ['Space', 'PC_SPACE']];
  for (const [code, name] of pairs) {
    assert.ok(names.has(name), name);
    assert.equal(keys.quorxScanCode(code), names.get(name), `${code} and ${name}`);
  }
});

test('no two keys share a code', () => {
  const codes = Object.values(keys.QUORX_SCAN_CODES);
  assert.equal(new Set(codes).size, codes.length);
  assert.equal(codes.length, 100);  // the 102-key board but Print Screen and Pause
});

test('keys the PC did not have give 0', () => {
  for (const code of ['MetaLeft', 'MetaRight', 'ContextMenu', 'F13', 'AudioVolumeUp', '',
                      'constructor', 'toString', undefined]) {
    assert.equal(keys.quorxScanCode(code), 0, String(code));
  }
});

test('every key that can be bound is kept from the browser, its own keys are not', () => {
  for (const code of ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Tab', 'Backspace',
                      'Space', 'Home', 'End', 'PageUp', 'PageDown', 'Insert', 'Delete', 'F1',
                      'F5', 'F10', 'KeyA', 'KeyR', 'KeyL', 'Digit1', 'Slash', 'Quote',
                      'Backquote', 'Minus', 'Equal', 'BracketLeft', 'Semicolon', 'Comma',
                      'Period', 'Backslash', 'IntlBackslash', 'Numpad5', 'NumpadAdd',
                      'AltLeft']) {
    assert.ok(keys.QUORX_GAME_KEYS.has(code), code);
  }
  for (const code of ['F11', 'F12', 'Escape', 'Enter', 'NumpadEnter', 'ShiftLeft', 'ShiftRight',
                      'ControlLeft', 'ControlRight', 'AltRight', 'CapsLock', 'NumLock',
                      'NumpadDivide', 'MetaLeft', 'ContextMenu']) {
    assert.ok(!keys.QUORX_GAME_KEYS.has(code), code);
  }
});

test('Alt+Left, Alt+Right and Ctrl+C are the browser\'s, and no other key is', () => {
  const press = (code, ...held) => ({code, altKey: held.includes('Alt'),
                                     ctrlKey: held.includes('Ctrl'),
                                     metaKey: held.includes('Meta'),
                                     shiftKey: held.includes('Shift')});
  const cases = [
    [press('ArrowLeft', 'Alt'), true], [press('ArrowRight', 'Alt'), true],
    [press('ArrowLeft', 'Alt', 'Shift'), true], [press('KeyC', 'Ctrl'), true],
    [press('KeyC', 'Ctrl', 'Shift'), true],
    // The game's own: plain arrows, Alt with the other arrows and the keypad's, Alt+C, a C
    // typed with AltGr (Ctrl and Alt together), Ctrl with the arrows.
    [press('ArrowLeft'), false], [press('ArrowRight'), false], [press('ArrowUp', 'Alt'), false],
    [press('Numpad4', 'Alt'), false], [press('KeyC'), false], [press('KeyC', 'Alt'), false],
    [press('KeyC', 'Ctrl', 'Alt'), false], [press('ArrowLeft', 'Ctrl', 'Alt'), false],
    [press('ArrowLeft', 'Ctrl'), false], [press('KeyV', 'Ctrl'), false],
  ];
  for (const [event, kept] of cases) {
    const held = ['altKey', 'ctrlKey', 'metaKey', 'shiftKey'].filter((k) => event[k]).join('+');
    assert.equal(keys.quorxBrowserKeeps(event), kept, `${event.code} with ${held || 'nothing'}`);
  }
});

test('a key event types its character, and key names type nothing', () => {
  const cases = [['a', 0x61], ['Q', 0x51], [' ', 0x20], ['ü', 0xFC], ['€', 0x20AC],
                 ['😀', 0x1F600], ['Shift', 0], ['ArrowUp', 0], ['Dead', 0], ['Enter', 0],
                 ['', 0], [undefined, 0]];
  for (const [key, character] of cases) {
    assert.equal(keys.quorxTypedCharacter(key), character, String(key));
  }
});
