#!/usr/bin/env bash
# What network play costs, on loopback, with the host in tmux at 80 x 25 (--host 127.0.0.1:0)
# and seats from tools/net/seat_probe.py:
#   bytes    a match with no human player (four computer snakes): the bytes one watcher
#            receives against the bytes the host writes to its terminal meanwhile (the host's
#            writes, from /proc/PID/io, less what went to the seat), over the same seconds
#   cpu      the same match: the host's CPU alone, then with a player seat and 8 watchers
#   latency  a two-player match with the player's seat turning snake 2: from each key sent to
#            the first page that shows the turn, against one step of the game
#   idle     the host's main menu with no seat: wake-ups a second, against the game without
#            --host (tools/cpu_usage.sh's measure)
#   floor    the least the cpu measure's network thread could cost on this machine: a thread
#            that does nothing but wake each PC tick and write to nine loopback seats
#            (tools/net/send_floor.cpp, built beside quorx)
# Usage: tools/network_usage.sh [bytes|cpu|latency|idle|floor] [seconds] [path to quorx]
set -eu
mode=${1:-bytes}
seconds=${2:-10}
here=$(cd "$(dirname "$0")/.." && pwd)
binary=$(realpath "${3:-$here/build/quorx}")
probe="$here/tools/net/seat_probe.py"
case $mode in bytes | cpu | latency | idle | floor) ;; *) echo "usage: $0 [bytes|cpu|latency|idle|floor] [seconds] [quorx]" >&2; exit 2 ;; esac
if [ "$mode" = floor ]; then
    floor="$(dirname "$binary")/tools/send_floor"
    [ -x "$floor" ] || { echo "no $floor (built with quorx)" >&2; exit 2; }
    exec "$floor" 9 "$seconds"
fi
[ -x "$binary" ] || { echo "no binary at $binary (run make build first)" >&2; exit 2; }
command -v tmux >/dev/null || { echo "tmux is needed" >&2; exit 2; }

scratch=$(mktemp -d)
socket="$scratch/tmux.sock"
trap 'tmux -S "$socket" kill-server 2>/dev/null; rm -rf "$scratch"' EXIT
code="measure-$$"

screenHas() { tmux -S "$socket" capture-pane -p | grep -qF -- "$1"; }
waitFor() {
    for _ in $(seq 100); do
        screenHas "$1" && return 0
        sleep 0.1
    done
    echo "\"$1\" did not appear" >&2
    exit 1
}
# Nanoseconds the process's threads (the network's too) have run on a processor: finer than
# /proc/PID/stat's clock ticks, which a quiet game barely moves in ten seconds.
cpuNanos() { cat /proc/"$pid"/task/*/schedstat | awk '{ n += $1 } END { printf "%d", n }'; }
# Wake-ups of every thread (the network's too): the times they gave up the processor to wait.
wakeUps() { cat /proc/"$pid"/task/*/status | awk '/^voluntary_ctxt_switches:/ { n += $2 } END { print n }'; }
written() { awk '/^wchar:/ { print $2 }' "/proc/$pid/io"; }

# start [--host]: the game in tmux; sets pid (and port, with --host).
start() {
    if [ "${1:-}" = --host ]; then
        tmux -S "$socket" -f /dev/null new-session -d -x 80 -y 25 \
            "$binary --host 127.0.0.1:0 --code $code"
    else
        tmux -S "$socket" -f /dev/null new-session -d -x 80 -y 25 "$binary"
    fi
    pid=$(tmux -S "$socket" display-message -p '#{pane_pid}')
    waitFor "Play Game"
    if [ "${1:-}" = --host ]; then
        port=$(tmux -S "$socket" capture-pane -p -a | grep -oE "quorx --join 127\.0\.0\.1:[0-9]+" |
            head -1 | grep -oE '[0-9]+$')
    fi
}
keys() { tmux -S "$socket" send-keys "$@"; }
# A match: with no human player (players 0), or with two. With no player a Space every half
# second closes each "Round Over." window, so that the snakes play all the time measured.
match() {
    if [ "$1" = 0 ]; then keys n n; waitFor "Number of Players - 0"; else keys n; waitFor "Number of Players - 2"; fi
    keys p
    if [ "$1" = 0 ]; then
        while sleep 0.5; do tmux -S "$socket" send-keys Space 2>/dev/null || break; done &
    fi
    sleep 1
}
cpuOver() {
    local before after
    before=$(cpuNanos)
    sleep "$seconds"
    after=$(cpuNanos)
    awk -v t=$((after - before)) -v s="$seconds" 'BEGIN { printf "%.3f", 100 * t / 1e9 / s }'
}

case $mode in
bytes)
    start --host
    match 0
    before=$(written)
    seat=$(python3 "$probe" bytes 127.0.0.1 "$port" "$code" "$seconds")
    after=$(written)
    seatBytes=$(echo "$seat" | awk '{ print $2 }')
    terminalBytes=$((after - before - seatBytes))
    # With no human snake a match runs at speed 1: a step each PC tick (65536 / 1193182 s).
    awk -v seat="$seatBytes" -v term="$terminalBytes" -v s="$seconds" -v m="$(echo "$seat" | awk '{ print $4 }')" \
        'BEGIN { steps = s / (65536 / 1193182);
                 printf "bytes a step: to one seat %.0f (%d messages), to the terminal %.0f: %.2f x\n",
                        seat / steps, m, term / steps, seat / term }'
    ;;
cpu)
    start --host
    match 0
    alone=$(cpuOver)
    # The crowd joins one seat after another, over a second and a bit.
    python3 "$probe" crowd 127.0.0.1 "$port" "$code" "$((seconds + 2))" 8 &
    crowd=$!
    sleep 2.5
    seated=$(cpuOver)
    wait "$crowd"
    awk -v a="$alone" -v b="$seated" -v s="$seconds" \
        'BEGIN { printf "host cpu in a match with no player, %d s each: alone %.3f %%, with a player seat and 8 watchers %.3f %% of one core: %.2f x\n", s, a, b, (a > 0 ? b / a : 0) }'
    ;;
latency)
    start --host
    match 2
    python3 "$probe" latency 127.0.0.1 "$port" "$code" 12
    ;;
idle)
    for how in plain host; do
        if [ "$how" = host ]; then start --host; else start; fi
        sleep 1
        before=$(wakeUps)
        cpu=$(cpuOver)
        after=$(wakeUps)
        awk -v w=$((after - before)) -v s="$seconds" -v c="$cpu" -v how="$how" \
            'BEGIN { printf "main menu, %s: %.1f wake-ups a second, %s %% of one core\n", (how == "host" ? "hosting with no seat" : "without --host"), w / s, c }'
        tmux -S "$socket" kill-server
        sleep 0.2
    done
    ;;
esac
