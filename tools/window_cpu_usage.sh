#!/usr/bin/env bash
# CPU time of the window front end (--window, on a virtual X server with SDL's software path)
# while the main menu waits and during a match with no human player, at 1x, 2x and 4x window
# sizes (720 x 400, 1440 x 800, 2880 x 1600), then during the match with the window unmapped.
# The pointer rests over the window, as a player's does. From /proc/PID/stat (user + system
# time of all threads) and /proc/PID/task/*/status (voluntary context switches: wake-ups); the
# X server's time is given beside it, since it copies what the window shows to its screen.
# Each figure is taken over the given seconds (20 unless told); a match that ends while it is
# measured (after a number of rounds) is measured again in a new one.
# Usage: tools/window_cpu_usage.sh [seconds] [path to quorx]
set -eu
seconds=${1:-20}
here=$(cd "$(dirname "$0")/.." && pwd)
binary=$(realpath "${2:-$here/build/quorx}")
[ -x "$binary" ] || { echo "no binary at $binary (run make build first)" >&2; exit 2; }
for tool in Xvfb xdotool xwd python3; do
    command -v $tool >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done

work=$(mktemp -d)
xPid='' windowPid=''
cleanUp() {
    [ -n "$windowPid" ] && kill "$windowPid" 2>/dev/null
    [ -n "$xPid" ] && kill "$xPid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanUp EXIT

# A virtual X server on the first free display, big enough for the 4x window.
Xvfb -displayfd 3 -screen 0 3000x1700x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xPid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=":$(head -1 "$work/display")"
export DISPLAY
SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "$binary" --window </dev/null \
    >"$work/out" 2>&1 &
windowPid=$!
window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --pid "$windowPid" 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "the window did not appear: $(cat "$work/out")" >&2; exit 1; }
sleep 3  # past the title

# Clock ticks of user plus system time; the fields after the command name start at field 3.
cpuTicks() {
    local stat
    stat=$(cat "/proc/$1/stat")
    stat=${stat##*) }
    set -- $stat
    echo $((${12} + ${13}))
}
wakeUps() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches:/ { n += $2 } END { print n }'; }
# A key by XTEST to the focused window; an unmapped window cannot take the focus, so there the
# key is sent to it (XSendEvent), which SDL takes as well.
key() {
    if xdotool windowfocus --sync "$window" 2>/dev/null; then
        xdotool key "$1"
    else
        xdotool key --window "$window" "$1"
    fi
}
# Sizes the window to $1 x 400 * $1 / 720, all of it on the screen, and puts the pointer over
# its middle.
sizeTo() {
    xdotool windowmove "$window" 0 0
    xdotool windowsize "$window" "$1" $(($1 * 400 / 720))
    sleep 0.5
    xdotool mousemove --window "$window" $(($1 / 2)) $(($1 * 200 / 720))
    sleep 1
}
# Whether a match is on: the window's picture has snake 1's mark on the scoreboard (row 25,
# column 15). A match ends after some rounds, and the game is back in the main menu.
screen="$here/tests/e2e/lib/window_screen.py"
inMatch() {
    local width height
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
    width=$WIDTH height=$HEIGHT
    xwd -id "$window" -silent >"$work/screen.xwd" &&
        [ "$(python3 "$screen" cells "$work/screen.xwd" "0,0,$width,$height" 25,15)" = 5555ff ]
}
# Measures a match as measure does, starting one first where the game is in the main menu, and
# again where the match ended while it was measured; $2 is "unmapped" to unmap the window for
# the measurement.
measureMatch() {
    local result
    for _ in 1 2 3; do
        if ! inMatch; then
            key p
            sleep 1
        fi
        [ "${2:-}" = unmapped ] && xdotool windowunmap --sync "$window" && sleep 1
        result=$(measure "$1" play)
        if [ "${2:-}" = unmapped ]; then
            xdotool windowmap --sync "$window"
            sleep 1
        fi
        if inMatch; then
            echo "$result"
            return
        fi
    done
    echo "$1: the match ended during each of three measurements" >&2
    exit 1
}
# Measures for $seconds; $1 names the state, $2 is "play" to close each round's window with a
# blank every half second (the computer snakes ignore it).
measure() {
    local wb xb ww start end
    wb=$(cpuTicks "$windowPid") xb=$(cpuTicks "$xPid") ww=$(wakeUps "$windowPid")
    start=$(date +%s.%N)
    if [ "${2:-}" = play ]; then
        local deadline
        deadline=$(awk -v s="$start" -v n="$seconds" 'BEGIN { printf "%.3f", s + n }')
        while awk -v d="$deadline" -v now="$(date +%s.%N)" 'BEGIN { exit !(now < d) }'; do
            key space
            sleep 0.5
        done
    else
        sleep "$seconds"
    fi
    end=$(date +%s.%N)
    [ -d "/proc/$windowPid" ] || { echo "the game ended during the measurement" >&2; exit 1; }
    awk -v hz="$(getconf CLK_TCK)" -v s="$start" -v e="$end" -v m="$1" \
        -v wt=$(($(cpuTicks "$windowPid") - wb)) -v xt=$(($(cpuTicks "$xPid") - xb)) \
        -v ww=$(($(wakeUps "$windowPid") - ww)) \
        'BEGIN {
            d = e - s
            printf "%-20s %5.2f %% of one core, %6.1f wake-ups a second (X server %5.2f %%)\n", m, 100 * wt / hz / d, ww / d, 100 * xt / hz / d
        }'
}

for width in 720 1440 2880; do
    sizeTo $width
    measure "menu $((width / 720))x"
done
# Number of Players twice (1 -> 2 -> 0); Play Game then lets the computer play all four.
for k in n n; do
    key $k
    sleep 0.3
done
for width in 720 1440 2880; do
    sizeTo $width
    measureMatch "match $((width / 720))x"
done
measureMatch "match unmapped" unmapped
