#!/usr/bin/env bash
# What a step of a match costs the window front end (--window on a virtual X server, at 1x),
# beside the least an SDL2 game of this kind does (tools/bench_window/bare_sdl_loop.cpp: eight
# cells updated a PC tick): the CPU time over the given seconds (20 unless told) from
# /proc/PID/stat, then, in a second run under strace, the system calls a PC tick (a match
# steps once a tick at the default speed) and those that make up most of them.
# Usage: tools/window_step.sh [seconds] [path to quorx] [path to bare_sdl_loop]
set -eu
seconds=${1:-20}
here=$(cd "$(dirname "$0")/.." && pwd)
binary=$(realpath "${2:-$here/build/quorx}")
bare=$(realpath "${3:-$here/build/tools/bare_sdl_loop}")
for program in "$binary" "$bare"; do
    [ -x "$program" ] || { echo "no binary at $program (run make build first)" >&2; exit 2; }
done
for tool in Xvfb xdotool xwd python3 strace awk; do
    command -v $tool >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done

work=$(mktemp -d)
xPid='' pid='' window='' spaces=''
cleanUp() {
    [ -n "$spaces" ] && kill "$spaces" 2>/dev/null
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$xPid" ] && kill "$xPid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanUp EXIT
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xPid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=":$(head -1 "$work/display")"
export DISPLAY
ticksPerSecond=$(awk 'BEGIN { printf "%.4f", 1193182 / 65536 }')

# Nanoseconds on a processor, of all the threads (the first field of schedstat).
cpuNanos() { cat /proc/"$1"/task/*/schedstat | awk '{ n += $1 } END { printf "%d", n }'; }
windowOf() {
    local window=''
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "the window of $1 did not appear" >&2; exit 1; }
    echo "$window"
}
# Starts the game in its window and a match of four computer snakes in it.
# While a match is measured, a blank every half second closes each "Round Over." window, so
# that the measurement is of play (the computer snakes ignore it).
startMatch() {
    SDL_RENDER_DRIVER=software "$binary" --window </dev/null >"$work/out" 2>&1 &
    pid=$!
    window=$(windowOf "$pid")
    xdotool mousemove --window "$window" 360 200
    sleep 3 # past the title
    for key in n n p; do
        xdotool windowfocus --sync "$window" key "$key"
        sleep 0.3
    done
    sleep 1
    # Snake 1's mark on the scoreboard (row 25, column 15): the match is on.
    xwd -id "$window" -silent >"$work/screen.xwd"
    [ "$(python3 "$here/tests/e2e/lib/window_screen.py" cells "$work/screen.xwd" 0,0,720,400 25,15)" = 5555ff ] ||
        { echo "the match did not start" >&2; exit 1; }
    (while sleep 0.5; do xdotool key --window "$window" space 2>/dev/null || exit 0; done) &
    spaces=$!
}
startBare() {
    "$bare" $((seconds * 3)) >"$work/out" 2>&1 &
    pid=$!
    windowOf "$pid" >/dev/null
    sleep 1
}
stopIt() {
    [ -n "$spaces" ] && kill "$spaces" 2>/dev/null
    spaces=''
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
    pid=''
}
# CPU in % of one core over $seconds of the program started by $2, named $1.
cpu() {
    "$2"
    local before start end
    before=$(cpuNanos "$pid") start=$(date +%s.%N)
    sleep "$seconds"
    end=$(date +%s.%N)
    awk -v t=$(($(cpuNanos "$pid") - before)) -v s="$start" -v e="$end" -v m="$1" \
        'BEGIN { printf "%-12s cpu %5.2f %% of one core\n", m, 100 * t / 1e9 / (e - s) }'
    stopIt
}
# System calls a PC tick over $seconds of the program started by $2, named $1, with the four
# that were made most and how many of them failed.
calls() {
    "$2"
    timeout -s INT "$seconds" strace -f -c -p "$pid" -o "$work/strace" 2>/dev/null || true
    stopIt
    awk -v n="$seconds" -v tps="$ticksPerSecond" -v m="$1" '
        $1 ~ /^[0-9.]+$/ && NF >= 5 {
            name = $NF; if (name == "total") next
            count = $4; errors = (NF == 6) ? $5 : 0
            total += count; line[name] = count; failed[name] = errors
        }
        END {
            printf "%-12s %6.1f system calls a tick:", m, total / n / tps
            k = 0
            while (k < 4) {
                best = ""; for (c in line) if (best == "" || line[c] > line[best]) best = c
                if (best == "" || line[best] == 0) break
                printf " %s %.1f (%.1f failed)", best, line[best] / n / tps, failed[best] / n / tps
                delete line[best]; k++
            }
            printf "\n"
        }' "$work/strace"
}
cpu window startMatch
cpu "bare SDL" startBare
calls window startMatch
calls "bare SDL" startBare
