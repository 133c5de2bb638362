#!/usr/bin/env bash
# Network play on loopback, each program in a tmux session of its own at 80 x 25: a host
# (--host 127.0.0.1:0, the port the system chooses, read from the join line it printed), a
# joiner and a watcher. The joiner's and the watcher's screens equal the host's, colours
# included; a wrong code is refused with a message and status 1; garbage, an HTTP request and
# 20 idle connections leave the host's game playing; in a two-player match the watcher's arrows
# change nothing and the joiner's turn snake 2; Enter on the joiner closes "Round Over."; Escape
# leaves the seat and the seat comes back with the code; killing the host ends the joiner and
# the watcher within 3 s with a line that says so, their terminals back in cooked mode.
# Usage: network.sh <path to quorx>
set -u
# shellcheck source=lib/tmux.sh
. "$(dirname "$0")/lib/tmux.sh"
e2eSetUp network "${1:-}"
needPython
lib="$(cd "$(dirname "$0")/lib" && pwd)"

# A build without network play says so; under CI every build has it.
if "$binary" --join 127.0.0.1:1 x </dev/null 2>&1 | grep -q "no network play"; then
    [ "${CI:-}" = true ] && { echo "FAIL: this build has no network play (CI needs Boost)"; exit 1; }
    echo "SKIP: built without network play (Boost)"
    exit 77
fi

code="e2e-$$-$RANDOM"
target=host
screen() { tmux -S "$socket" capture-pane -p -t "$target" "$@"; }
keys() { tmux -S "$socket" send-keys -t "$target" "$@"; }
on() { target=$1; }

# start <session> <arguments...>: the game in a new session, its status and modes recorded in
# $work/<session>.status and $work/<session>.stty as it ends.
start() {
    local name=$1
    shift
    printf '%q ' "$binary" "$@" >"$work/$name.sh"
    {
        echo
        echo "echo \"status=\$?\" >'$work/$name.status'"
        echo "stty -a >'$work/$name.stty'"
    } >>"$work/$name.sh"
    rm -f "$work/$name.status" "$work/$name.stty"
    if tmux -S "$socket" has-session -t "$name" 2>/dev/null; then
        tmux -S "$socket" send-keys -t "$name" "clear; bash $work/$name.sh" Enter
    else
        tmux -S "$socket" -f /dev/null new-session -d -s "$name" -x 80 -y 25 \
            "bash --norc --noprofile" || fail "tmux would not start"
        tmux -S "$socket" send-keys -t "$name" "bash $work/$name.sh" Enter
    fi
}
# ended <session> <status> <what>: the program ended with that status, the terminal cooked.
ended() {
    local name=$1
    waitUntil 50 test -s "$work/$name.stty" || { on "$name"; fail "$name did not end after $3"; }
    grep -qx "status=$2" "$work/$name.status" ||
        { on "$name"; fail "$name: $(cat "$work/$name.status") after $3, expected status=$2"; }
    grep -qE '(^|[ ;])icanon([ ;]|$)' "$work/$name.stty" ||
        fail "$name's terminal was left without icanon after $3"
}
# The whole screen with its colours, of a session.
look() { tmux -S "$socket" capture-pane -p -e -t "$1"; }
sameScreen() { [ "$(look host)" = "$(look "$1")" ]; }

start host --host 127.0.0.1:0 --code "$code"
on host
waitFor "Play Game" || fail "the host's main menu did not come up"
port=$(tmux -S "$socket" capture-pane -p -a -t host | grep -oE "quorx --join 127\.0\.0\.1:[0-9]+ $code" |
    grep -oE ':[0-9]+' | tr -d :)
[ -n "$port" ] || fail "the host printed no join line"
tmux -S "$socket" capture-pane -p -a -t host | grep -qF "http://127.0.0.1:$port/#$code" ||
    fail "the host printed no browser address"
where="127.0.0.1:$port"

start join --join "$where" "$code"
start watch --watch "$where" "$code"
on join
waitFor "Play Game" || fail "the joiner does not show the host's menu"
waitUntil 30 sameScreen join || fail "the joiner's screen differs from the host's"
waitUntil 30 sameScreen watch || fail "the watcher's screen differs from the host's"

# A wrong code: refused with a message, status 1.
start wrong --join "$where" not-the-code
ended wrong 1 "a wrong code"
on wrong
waitFor "quorx: Wrong code." 30 || fail "no message for a wrong code"

# Strangers: garbage, an HTTP request (the host's page, or the note that it has none) and 20
# connections that say nothing, held open while the host plays on.
# (Past 16 connections waiting, the host closes new ones at once.)
exec 24<>"/dev/tcp/127.0.0.1/$port" && printf 'GET / HTTP/1.1\r\nHost: x\r\n\r\n' >&24
timeout 3 head -1 <&24 | grep -q "^HTTP/1.1 200" || fail "GET / did not answer 200"
exec 3<>"/dev/tcp/127.0.0.1/$port" && printf '\x00\x00\x00\x04junk' >&3
for n in $(seq 4 23); do eval "exec $n<>/dev/tcp/127.0.0.1/$port"; done

# Two players, trails that stay, and the slowest speed, so that a turn is plain to see.
on host
keys n
waitFor "Number of Players - 2" 50 || fail "n did not give two players"
keys t
waitFor "Trails Disappear - No" 50 || fail "t did not keep the trails"
keys s
waitFor "Boring" 50 || fail "the speeds did not open"
keys b
waitGone "Suicidal" 50 || fail "b did not choose Boring"
keys p
on join
scoreboard() { screen | sed -n 25p | grep -qE '[0-9]+ +.* [0-9]+'; }
waitUntil 50 scoreboard || fail "the joiner does not show the match"

# Snake 2's trail from its start cell (board row 12, column 27: screen row 12, columns 53-54),
# as the joiner sees it: "H" while it runs along row 12, "V" down column 27, "T" once it has
# turned, "-" before it has moved.
trail() {
    look join | "$python" -c '
import sys
sys.path.insert(0, sys.argv[1])
import xscreen
grid = xscreen.ansiGrid(sys.stdin.read(), carried=True)
colour = xscreen.fill(grid[11], 53)
cells = xscreen.trailCells(grid, colour) if colour not in ("glyph", "-") else set()
rows = {r for r, _ in cells}
cols = {c for _, c in cells}
print("-" if len(cells) < 2 else "H" if rows == {12} else "V" if cols == {27} else "T")
' "$lib"
}
moved() { [ "$(trail)" != - ]; }
waitUntil 50 moved || fail "snake 2 did not move on the joiner's screen"
line=$(trail)
[ "$line" = H ] || [ "$line" = V ] || fail "snake 2 did not start straight ($line)"
turn=Up
[ "$line" = V ] && turn=Left

on watch
keys "$turn"
sleep 0.8
[ "$(trail)" = "$line" ] || fail "a watcher's $turn turned snake 2"
on join
keys "$turn"
turned() { [ "$(trail)" = T ]; }
waitUntil 30 turned || fail "the joiner's $turn did not turn snake 2"
waitUntil 30 sameScreen join || fail "the joiner's screen differs from the host's in the match"
for n in $(seq 3 24); do eval "exec $n>&-"; done

# Back to the menu, the fastest speed, a match that soon has a round over: the joiner's Enter
# closes its window.
on host
backToMenu() {
    for _ in 1 2 3 4 5; do
        keys Escape
        waitFor "Play Game" 20 && return 0
    done
    fail "Escape did not return the host to its menu"
}
backToMenu
keys s
waitFor "Suicidal" 50 || fail "the speeds did not open again"
keys s
waitGone "Boring" 50 || fail "s did not choose Suicidal"
keys p
waitFor "Round Over." 600 || fail "no round over on the host within a minute"
on join
waitFor "Round Over." 30 || fail "the joiner does not show Round Over."
keys Enter
on host
waitGone "Round Over." 30 || fail "the joiner's Enter did not close Round Over."

# Escape leaves the joiner's seat (the host plays on); the code brings it back.
backToMenu
on join
keys Escape
ended join 0 "Escape"
waitFor "quorx: You left the game." 30 || fail "no line on leaving the seat"
start join --join "$where" "$code"
waitUntil 50 sameScreen join || fail "the joiner did not come back"

# The host killed: both seats end within 3 s, saying so.
pid=$(pgrep -f -- "--code $code" | head -1)
[ -n "$pid" ] || fail "the host's process was not found"
kill -KILL "$pid"
seatEnded() { test -s "$work/$1.stty"; }
waitUntil 30 seatEnded join || fail "the joiner did not end within 3 s of the host's end"
waitUntil 30 seatEnded watch || fail "the watcher did not end within 3 s of the host's end"
ended join 1 "the host was killed"
ended watch 1 "the host was killed"
on join
waitFor "quorx: The connection to the host was lost." 30 || fail "the joiner did not say the host went"
on watch
waitFor "quorx: The connection to the host was lost." 30 || fail "the watcher did not say the host went"
echo "PASS: host, joiner and watcher see one screen; wrong code; strangers; snake 2 turned by the joiner alone; Enter; leave and come back; host killed"
