#!/usr/bin/env bash
# CPU time of the window front end (--window, on a virtual X server with SDL's software
# renderer) beside the terminal backend (in tmux at 80 x 25), both running at once: while the
# main menu waits, then during a match with no human player. From /proc/PID/stat (user + system
# time) and /proc/PID/status (voluntary context switches: wake-ups).
# Usage: tools/window_cpu_usage.sh [seconds] [path to quorx]
set -eu
seconds=${1:-10}
here=$(cd "$(dirname "$0")/.." && pwd)
binary=$(realpath "${2:-$here/build/quorx}")
[ -x "$binary" ] || { echo "no binary at $binary (run make build first)" >&2; exit 2; }
for tool in tmux Xvfb xdotool; do
    command -v $tool >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done

work=$(mktemp -d)
socket="quorx-wcpu-$$"
xPid= windowPid=
cleanUp() {
    tmux -L "$socket" kill-server 2>/dev/null || true
    [ -n "$windowPid" ] && kill "$windowPid" 2>/dev/null
    [ -n "$xPid" ] && kill "$xPid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanUp EXIT

# A virtual X server on the first free display.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xPid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"
SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "$binary" --window </dev/null \
    >/dev/null 2>&1 &
windowPid=$!
tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 "$binary"
terminalPid=$(tmux -L "$socket" display-message -p '#{pane_pid}')
window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --pid "$windowPid" 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "the window did not appear" >&2; exit 1; }
for _ in $(seq 100); do
    tmux -L "$socket" capture-pane -p | grep -qF "Play Game" && break
    sleep 0.1
done
sleep 3  # both past the title

# Clock ticks of user plus system time; the fields after the command name start at field 3.
cpuTicks() {
    local stat
    stat=$(cat "/proc/$1/stat")
    stat=${stat##*) }
    set -- $stat
    echo $((${12} + ${13}))
}
wakeUps() { awk '/^voluntary_ctxt_switches:/ { print $2 }' "/proc/$1/status"; }
sendBoth() {
    tmux -L "$socket" send-keys "$1"
    xdotool windowfocus --sync "$window"
    xdotool key "$2"
}
# Measures both for $seconds; $1 names the state, $2 is "play" to close each round's window
# with a blank every half second (the computer snakes ignore it).
measure() {
    local wb tb ww tw start end
    wb=$(cpuTicks "$windowPid") tb=$(cpuTicks "$terminalPid")
    ww=$(wakeUps "$windowPid") tw=$(wakeUps "$terminalPid")
    start=$(date +%s.%N)
    if [ "${2:-}" = play ]; then
        local deadline
        deadline=$(awk -v s="$start" -v n="$seconds" 'BEGIN { printf "%.3f", s + n }')
        while awk -v d="$deadline" -v now="$(date +%s.%N)" 'BEGIN { exit !(now < d) }'; do
            sendBoth Space space
            sleep 0.5
        done
    else
        sleep "$seconds"
    fi
    end=$(date +%s.%N)
    for pid in "$windowPid" "$terminalPid"; do
        [ -d "/proc/$pid" ] || { echo "a game ended during the measurement" >&2; exit 1; }
    done
    awk -v hz="$(getconf CLK_TCK)" -v s="$start" -v e="$end" -v m="$1" \
        -v wt=$(($(cpuTicks "$windowPid") - wb)) -v tt=$(($(cpuTicks "$terminalPid") - tb)) \
        -v ww=$(($(wakeUps "$windowPid") - ww)) -v tw=$(($(wakeUps "$terminalPid") - tw)) \
        'BEGIN {
            d = e - s
            printf "%-6s window   %5.2f %% of one core, %6.1f wake-ups a second\n", m, 100 * wt / hz / d, ww / d
            printf "%-6s terminal %5.2f %% of one core, %6.1f wake-ups a second\n", m, 100 * tt / hz / d, tw / d
        }'
}

measure menu
# Number of Players twice (1 -> 2 -> 0), then Play Game: the computer plays all four.
for key in n n p; do
    sendBoth "$key" "$key"
    sleep 0.3
done
sleep 1
measure match play
