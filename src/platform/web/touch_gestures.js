// A finger on the page as the keyboard and the mouse would be: a swipe presses player 1's key of
// its direction, each time the finger has gone a swipe's length from where the last one began
// (so a finger that draws an L turns twice), and a touch that ends before it went that far is a
// tap. Loaded before the page's program, and as a module by its test under node.

// A swipe that runs within 30 degrees of an axis is straight; nearer a diagonal it is diagonal.
var QUORX_DIAGONAL_SLOPE = Math.tan(Math.PI / 6);

// The keys of a swipe by (dx, dy), y downwards, as DOM codes: the arrow of its main axis, and
// for a diagonal swipe player 1's diagonal key (Home, PgUp, End, PgDn) after it. The game
// ignores the diagonal keys unless Allow Diagonals is on, so a diagonal swipe steers straight
// then; with diagonals on, the diagonal key comes last and wins.
function quorxSwipeKeys(dx, dy) {
  var across = Math.abs(dx) >= Math.abs(dy);
  var major = across ? Math.abs(dx) : Math.abs(dy);
  var minor = across ? Math.abs(dy) : Math.abs(dx);
  if (major === 0) return [];
  var straight = across ? (dx > 0 ? 'ArrowRight' : 'ArrowLeft')
                        : (dy > 0 ? 'ArrowDown' : 'ArrowUp');
  if (minor < major * QUORX_DIAGONAL_SLOPE) return [straight];
  var diagonal = dy < 0 ? (dx < 0 ? 'Home' : 'PageUp') : (dx < 0 ? 'End' : 'PageDown');
  return [straight, diagonal];
}

// One finger's gesture from where it touched down (x, y), with the swipe's length, all in the
// same units (CSS pixels).
function QuorxSwipe(x, y, length) {
  this.x = x;
  this.y = y;
  this.length = length;
  this.swiped = false;
}

// The finger is at (x, y): the keys of a swipe when it has gone far enough, else none.
QuorxSwipe.prototype.moveTo = function(x, y) {
  var dx = x - this.x;
  var dy = y - this.y;
  if (dx * dx + dy * dy < this.length * this.length) return [];
  this.x = x;
  this.y = y;
  this.swiped = true;
  return quorxSwipeKeys(dx, dy);
};

// Whether the gesture, ending now, is a tap.
QuorxSwipe.prototype.isTap = function() {
  return !this.swiped;
};

if (typeof module !== 'undefined') {
  module.exports = {QUORX_DIAGONAL_SLOPE, QuorxSwipe, quorxSwipeKeys};
}
