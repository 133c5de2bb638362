#!/usr/bin/env bash
# The window as a seat on a virtual X server, at a host in tmux, on loopback: `quorx --join
# 127.0.0.1:PORT CODE --window` shows the host's screen pixel for pixel (the host's screen in
# tmux drawn as the VGA draws a text page, seat_picture.py), on the main menu and as the host
# moves through it; in a match of two players the window's arrows turn snake 2; Escape ends the
# seat with status 0 and the host plays on. A watcher's window (--watch) shows the same and its
# keys change nothing; the host's quitting ends it within 3 s, with one line that says so and
# status 1.
# Usage: window_seat.sh <path to quorx>
set -u
# shellcheck source=../lib/x11.sh
. "$(dirname "$0")/../lib/x11.sh"
# shellcheck source=../lib/x11_pixels.sh
. "$(dirname "$0")/../lib/x11_pixels.sh"
x11SetUp window_seat "${1:-}" tmux
requireWindow
source=$(cd "$(dirname "$0")/../../.." && pwd)
picture="$(dirname "$0")/../lib/seat_picture.py"
screen="$(dirname "$0")/../lib/window_screen.py"
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
code=amber-fox-42
socket="$work/tmux.sock"
trap 'tmux -S "$socket" kill-server 2>/dev/null; x11CleanUp' EXIT

# The host, in tmux at 80 x 25 in 24-bit colour, on a free port of 127.0.0.1.
port=$("$python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
tmux -S "$socket" -f /dev/null new-session -d -x 80 -y 25 \
    "env COLORTERM=truecolor '$binary' --host 127.0.0.1:$port --code $code; echo \"status=\$?\" >'$work/host.status'; sleep 600" ||
    fail "tmux would not start"
hostKeys() { tmux -S "$socket" send-keys "$@"; }
hostScreen() { tmux -S "$socket" capture-pane -p "$@"; }
hostShows() { hostScreen | grep -qF -- "$1"; }
waitUntil 100 hostShows "Play Game" || fail "the host's main menu did not come up: $(hostScreen)"

# Starts seat N ($1) in its window: --join or --watch ($2).
startSeat() {
    "$binary" "$2" "127.0.0.1:$port" "$code" --window </dev/null >"$work/seat.$1" 2>&1 &
    terminalPid=$!
    findWindow
    [ "$cellWidth,$cellHeight" = 9,16 ] || fail "the seat's window is not 720 x 400"
}
# Seat N ($1) ended with status $2; $3 says what ended it.
checkSeatExit() { checkProgramExit "seat $1" "$2" "$3" "$work/seat.$1"; }
sameAsHost() {
    snap && hostScreen -e -N | "$python" "$picture" compare "$work/screen.xwd" "$source" >"$work/compare"
}
waitSame() { waitUntil 50 sameAsHost || fail "$1: $(cat "$work/compare")"; }

# --- seat 1: the player -------------------------------------------------------------------
startSeat 1 --join
waitSame "the seat's window is not the host's main menu"
[ "$(xdotool getwindowname "$window")" = "QUORX - player 2 at 127.0.0.1:$port" ] ||
    fail "the seat's title is \"$(xdotool getwindowname "$window")\""
hostKeys Down
waitSame "the host's Down is not shown in the seat's window"
hostKeys Enter
waitSame "the host's instructions are not shown in the seat's window"
hostKeys Escape
waitForMenu "$INSTRUCTIONS" "$PLAY" || fail "the seat does not show the main menu again"
# The seat's arrows do not move the host's menu.
keys Down Down
sleep 0.5
hostScreen -e | grep -F "Instructions" | grep -q $'\e\[48;2;170;0;170m' ||
    fail "the seat's arrows moved the host's highlight"

# A match of two players (n: 1 -> 2 players, p: play): snake 2, bright red from board cell
# 12,27, turns with the seat's arrows. Once it runs one way, an arrow across turns it.
hostKeys n
waitUntil 50 hostShows "Number of Players - 2" || fail "the host did not choose 2 players"
follow() { "$python" "$screen" follow "$work/screen.xwd" "${pc[12]}" 12,27 "$work/trail"; }
runs=()
died=0
readRuns() {
    snap && read -r -a runs <<<"$(follow)" || return 1
    [ "${runs[0]}" != gone ] || { died=1; return 0; }
}
turned() { # $1 heading
    readRuns
    [ $died = 1 ] && return 0
    [ "${runs[-1]%,*}" = "$1" ]
}
steer() {
    died=0
    rm -f "$work/trail"
    hostKeys p
    waitUntil 50 eval 'readRuns; [ $died = 1 ] || [ "${runs[0]:-0}" -ge 2 ]' ||
        fail "snake 2 did not move in the seat's window: ${runs[*]}"
    [ $died = 1 ] && return 2
    local heading=${runs[-1]%,*} key want
    case $heading in
        -1,0 | 1,0) key=Left want=0,-1 ;;
        *) key=Up want=-1,0 ;;
    esac
    keys "$key"
    waitUntil 30 turned "$want"
    local ok=$?
    [ $died = 1 ] && return 2
    [ $ok -eq 0 ] || fail "the seat's $key did not turn snake 2: ${runs[*]:1}"
}
for attempt in 1 2 3 4; do
    steer && break
    [ $attempt = 4 ] && fail "snake 2 ran into a trail in every one of four matches"
    waitUntil 50 eval 'hostKeys Escape; sleep 0.3; hostShows "Play Game"' || fail "Escape did not leave the match"
done
waitUntil 50 eval 'hostKeys Escape; sleep 0.3; hostShows "Play Game"' || fail "Escape did not leave the match"
waitSame "the seat's window is not the host's main menu after the match"

keys Escape
checkSeatExit 1 0 Escape
hostKeys Down
waitUntil 50 eval 'hostScreen -e | grep -F "Instructions" | grep -q $'"'"'\e\[48;2;170;0;170m'"'" ||
    fail "the host did not play on after the seat left"
hostKeys Up

# --- seat 2: a watcher, and the host's end --------------------------------------------------
startSeat 2 --watch
waitSame "the watcher's window is not the host's main menu"
[ "$(xdotool getwindowname "$window")" = "QUORX - watching 127.0.0.1:$port" ] ||
    fail "the watcher's title is \"$(xdotool getwindowname "$window")\""
keys Down Return
sleep 0.5
waitForMenu "$PLAY" "$INSTRUCTIONS" 5 && sameAsHost || fail "the watcher's keys changed the host's game"
hostKeys q
waitUntil 50 test -s "$work/host.status" || fail "the host did not end after q"
waitUntil 30 eval '! kill -0 "$terminalPid" 2>/dev/null' || fail "the watcher did not end within 3 s of the host"
checkSeatExit 2 1 "the host's end"
[ "$(wc -l <"$work/seat.2")" = 1 ] && grep -qi "host" "$work/seat.2" ||
    fail "the watcher did not say in one line that the host ended: $(cat "$work/seat.2")"

echo "PASS: window_seat: the seat's window equals the host's screen pixel for pixel (menu, the host's keys, instructions), its arrows change nothing in the menus and turn snake 2 in a match (runs ${runs[*]:1}), Escape ends it with 0 and the host plays on; a watcher sees the same, types nothing into the game, and ends with one line and 1 when the host quits: $(cat "$work/seat.2")"
