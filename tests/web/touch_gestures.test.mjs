// The page's touch gestures: the keys of a swipe by its direction, and one finger's gesture
// from touch-down to lift-off (swipes, turns, taps).
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';

const require = createRequire(import.meta.url);
const gestures = require('../../src/platform/web/touch_gestures.js');
const keys = require('../../src/platform/web/key_table.js');

test('a swipe presses the arrow of its direction, and near a diagonal its diagonal key after it',
     () => {
       // [dx, dy (downwards), keys]
       const cases = [
         [40, 0, ['ArrowRight']], [-40, 0, ['ArrowLeft']], [0, 40, ['ArrowDown']],
         [0, -40, ['ArrowUp']],
         // Up to 30 degrees off an axis a swipe is straight.
         [40, 20, ['ArrowRight']], [-40, -22, ['ArrowLeft']], [-20, 40, ['ArrowDown']],
         [22, -40, ['ArrowUp']],
         // Nearer a diagonal: the main axis's arrow, then player 1's key of that diagonal.
         [40, 40, ['ArrowRight', 'PageDown']], [-40, -40, ['ArrowLeft', 'Home']],
         [40, -30, ['ArrowRight', 'PageUp']], [-30, 40, ['ArrowDown', 'End']],
         [30, 40, ['ArrowDown', 'PageDown']], [-40, 30, ['ArrowLeft', 'End']],
         [30, -40, ['ArrowUp', 'PageUp']], [-30, -40, ['ArrowUp', 'Home']],
         [0, 0, []],
       ];
       for (const [dx, dy, expected] of cases) {
         assert.deepEqual(gestures.quorxSwipeKeys(dx, dy), expected, `(${dx}, ${dy})`);
       }
     });

test('every key a swipe presses is a grey key of the PC keyboard', () => {
  for (const code of ['ArrowRight', 'ArrowLeft', 'ArrowUp', 'ArrowDown', 'Home', 'PageUp',
                      'End', 'PageDown']) {
    assert.equal(keys.quorxScanCode(code) & keys.QUORX_EXTENDED_KEY, keys.QUORX_EXTENDED_KEY,
                 code);
  }
});

// Moves a finger that touched down at the first point through the others; the keys each move
// gave, and whether lifting it then is a tap.
function trace(points, length = 20) {
  const [start, ...moves] = points;
  const swipe = new gestures.QuorxSwipe(start[0], start[1], length);
  const pressed = moves.map(([x, y]) => swipe.moveTo(x, y));
  return {pressed, tap: swipe.isTap()};
}

test('one finger: taps, swipes, a turn and a long swipe', () => {
  const cases = [
    ['a touch that stays put is a tap', [[100, 100]], [], true],
    ['a finger that wobbles less than a swipe is a tap', [[100, 100], [110, 105], [95, 92]],
     [[], []], true],
    ['a swipe right', [[100, 100], [112, 101], [125, 102]], [[], ['ArrowRight']], false],
    // The next swipe is measured from where the last one was taken.
    ['an L: down, then left', [[100, 100], [100, 125], [100, 130], [80, 131]],
     [['ArrowDown'], [], ['ArrowLeft']], false],
    ['a long swipe up presses Up again at each swipe\'s length',
     [[100, 200], [100, 175], [100, 150], [100, 140], [100, 125]],
     [['ArrowUp'], ['ArrowUp'], [], ['ArrowUp']], false],
    ['a swipe that comes back is still no tap', [[100, 100], [125, 100], [100, 100]],
     [['ArrowRight'], ['ArrowLeft']], false],
  ];
  for (const [what, points, pressed, tap] of cases) {
    assert.deepEqual(trace(points), {pressed, tap}, what);
  }
});

test('the swipe\'s length is the gesture\'s own', () => {
  assert.deepEqual(trace([[0, 0], [30, 0]], 40), {pressed: [[]], tap: true});
  assert.deepEqual(trace([[0, 0], [30, 0]], 25), {pressed: [['ArrowRight']], tap: false});
});
