#!/usr/bin/env bash
# What a step of a match costs the window front end (--window on a virtual X server, at 1x),
# beside the least an SDL2 game of this kind does (tools/bench_window/bare_sdl_loop.cpp: eight
# cells updated a PC tick): the CPU time of both over the given seconds (20 unless told), from
# /proc/PID/task/*/schedstat, in rounds (3 unless told) in which the two run at the same time,
# each on a virtual X server of its own, so that the load of the machine weighs on both alike
# (at some 0.3 % of a core each, one alone is at the mercy of whatever else runs); then, in a
# run of each under strace, the system calls a PC tick (a match steps once a tick at the
# default speed) and those that make up most of them.
# Usage: tools/window_step.sh [seconds] [rounds] [path to quorx] [path to bare_sdl_loop]
set -eu
seconds=${1:-20}
rounds=${2:-3}
here=$(cd "$(dirname "$0")/.." && pwd)
binary=$(realpath "${3:-$here/build/quorx}")
bare=$(realpath "${4:-$here/build/tools/bare_sdl_loop}")
for program in "$binary" "$bare"; do
    [ -x "$program" ] || { echo "no binary at $program (run make build first)" >&2; exit 2; }
done
for tool in Xvfb xdotool xwd python3 strace awk; do
    command -v $tool >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done

work=$(mktemp -d)
xPids='' pid='' barePid='' window='' spaces=''
cleanUp() {
    [ -n "$spaces" ] && kill "$spaces" 2>/dev/null
    for p in $pid $barePid $xPids; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanUp EXIT
# A virtual X server, whose display number it writes to $work/$1.
startX() {
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/$1" 2>/dev/null &
    xPids="$xPids $!"
    for _ in $(seq 100); do [ -s "$work/$1" ] && break; sleep 0.1; done
}
startX game
startX bare
gameDisplay=":$(head -1 "$work/game")" bareDisplay=":$(head -1 "$work/bare")"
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
    export DISPLAY=$gameDisplay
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
    export DISPLAY=$bareDisplay
    "$bare" $((seconds * 3)) >"$work/bare.out" 2>&1 &
    barePid=$!
    windowOf "$barePid" >/dev/null
    sleep 1
    pid=$barePid barePid=''  # for calls(), which runs one at a time
}
stopIt() {
    [ -n "$spaces" ] && kill "$spaces" 2>/dev/null
    spaces=''
    for p in $pid $barePid; do
        kill "$p" 2>/dev/null
        wait "$p" 2>/dev/null || true
    done
    pid='' barePid=''
}
# A round: the match and the bare loop at once, the CPU of each over $seconds in % of one core
# and their ratio, a line "ratio" for the median.
cpuRound() {
    startBare
    local bare=$pid
    pid=''
    startMatch
    barePid=$bare
    local game0 bare0 start end
    game0=$(cpuNanos "$pid") bare0=$(cpuNanos "$barePid") start=$(date +%s.%N)
    sleep "$seconds"
    end=$(date +%s.%N)
    awk -v g=$(($(cpuNanos "$pid") - game0)) -v b=$(($(cpuNanos "$barePid") - bare0)) \
        -v s="$start" -v e="$end" -v r="$1" 'BEGIN {
            d = e - s
            printf "round %d: window cpu %5.3f %% of one core, bare SDL %5.3f %%: %.2f x\n", r, 100 * g / 1e9 / d, 100 * b / 1e9 / d, g / b
        }'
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
for round in $(seq "$rounds"); do cpuRound "$round" >>"$work/rounds"; done
cat "$work/rounds"
awk '{ print $(NF - 1) }' "$work/rounds" | sort -n | awk '{ ratio[NR] = $1 } END {
    median = NR % 2 ? ratio[(NR + 1) / 2] : (ratio[NR / 2] + ratio[NR / 2 + 1]) / 2
    printf "window cpu against bare SDL, median of %d rounds: %.2f x\n", NR, median
}'
calls window startMatch
calls "bare SDL" startBare
