#!/usr/bin/env bash
# The game hosted in its own window (--window --host 127.0.0.1:0) on a virtual X server, with a
# joiner in tmux: the window's title carries the join line and the browser's address, the
# joiner shows the host's main menu and then its farewell, and the window's end ends the joiner
# with the line that says so.
# Usage: window_host.sh <path to quorx>
set -u
# shellcheck source=../lib/x11.sh
. "$(dirname "$0")/../lib/x11.sh"
x11SetUp window_host "${1:-}" tmux
requireWindow
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
if "$binary" --join 127.0.0.1:1 x </dev/null 2>&1 | grep -q "no network play"; then
    [ "${CI:-}" = true ] && { echo "FAIL: this build has no network play (CI needs Boost)"; exit 1; }
    echo "SKIP: built without network play (Boost)"
    exit 77
fi
socket="$work/tmux.sock"
trap 'tmux -S "$socket" kill-server 2>/dev/null; x11CleanUp' EXIT
joinScreen() { tmux -S "$socket" capture-pane -p -t join; }
dumpScreen=joinScreen

code="window-$$"
"$binary" --window --host 127.0.0.1:0 --code "$code" </dev/null >"$work/host.out" 2>&1 &
terminalPid=$!
findWindow
printed() { grep -qE "quorx --join 127\.0\.0\.1:[0-9]+ $code" "$work/host.out"; }
waitUntil 50 printed || fail "the host printed no join line: $(cat "$work/host.out")"
where=$(grep -oE "127\.0\.0\.1:[0-9]+ $code" "$work/host.out" | head -1 | cut -d' ' -f1)
title=$(xdotool getwindowname "$window")
case $title in
*"quorx --join $where $code"*"http://$where/#$code"*) ;;
*) fail "the window's title has no join line: '$title'" ;;
esac

tmux -S "$socket" -f /dev/null new-session -d -s join -x 80 -y 25 \
    "$binary --join $where $code; echo status=\$?; sleep 60" || fail "tmux would not start"
shows() { joinScreen | grep -qF "$1"; }
waitUntil 100 shows "Play Game" || fail "the joiner does not show the host's menu"

# Escape on the window's main menu quits: the farewell stays in the window, and the joiner sees
# it, until a key ends the program.
focusWindow
xdotool key Escape
waitUntil 50 shows "Come back soon" || fail "the joiner does not show the host's farewell"
xdotool key space
waitUntil 50 eval '! kill -0 "$terminalPid" 2>/dev/null' || fail "the host did not end"
wait "$terminalPid"
status=$?
terminalPid=
[ "$status" -eq 0 ] || fail "the host ended with $status: $(cat "$work/host.out")"
waitUntil 30 shows "The host has ended the game." || fail "the joiner did not hear the host end"
waitUntil 30 shows "status=1" || fail "the joiner did not end"
echo "PASS: the window hosts: its title, the joiner's menu, the host's end"
