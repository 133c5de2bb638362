#!/usr/bin/env bash
# System calls the game makes in tmux at 80 x 25, counted by strace: in a match with no human
# player, calls per step (a step is a frame written to the terminal: every step of the snakes
# changes the page) and per PC tick; in the idle main menu, calls a second.
# Usage: tools/system_calls.sh [match|menu] [seconds] [path to quorx]
set -eu
mode=${1:-match}
seconds=${2:-5}
here=$(cd "$(dirname "$0")/.." && pwd)
binary=$(realpath "${3:-$here/build/quorx}")
case $mode in match | menu) ;; *) echo "usage: $0 [match|menu] [seconds] [quorx]" >&2; exit 2 ;; esac
[ -x "$binary" ] || { echo "no binary at $binary (run make build first)" >&2; exit 2; }
for tool in tmux strace; do
    command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done

scratch=$(mktemp -d)
socket="$scratch/tmux.sock"  # in a folder of its own, gone with it
trap 'tmux -S "$socket" kill-server 2>/dev/null; rm -rf "$scratch"' EXIT
tmux -S "$socket" -f /dev/null new-session -d -x 80 -y 25 "$binary"
pid=$(tmux -S "$socket" display-message -p '#{pane_pid}')

waitFor() {
    for _ in $(seq 100); do
        tmux -S "$socket" capture-pane -p | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    echo "\"$1\" did not appear" >&2
    exit 1
}

waitFor "Play Game"
if [ "$mode" = match ]; then
    # Number of Players twice (1 -> 2 -> 0), then Play Game: the computer plays all four.
    for key in n n p; do
        tmux -S "$socket" send-keys "$key"
        sleep 0.3
    done
fi
sleep 1
# A blank every half second closes each "Round Over." window, so that the count is of play;
# during play the computer snakes ignore it.
if [ "$mode" = match ]; then
    (
        for _ in $(seq $((seconds * 2))); do
            tmux -S "$socket" send-keys Space
            sleep 0.5
        done
    ) &
fi
start=$(date +%s.%N)
timeout -s INT "$seconds" strace -f -c -p "$pid" -o "$scratch/counts" 2>/dev/null || true
end=$(date +%s.%N)
wait
[ -d "/proc/$pid" ] || { echo "the game ended during the count" >&2; exit 1; }

# strace -c: one row per system call, its count in the fourth column, then "total".
awk -v s="$start" -v e="$end" -v m="$mode" '
    $NF == "total" { total = $4; next }
    $NF == "write" { writes = $4 }
    $1 ~ /^[0-9.]+$/ && NF >= 5 { rows = rows sprintf("  %-16s %s\n", $NF, $4) }
    END {
        seconds = e - s
        printf "system calls, %s: %d in %.2f s, %.1f a second", m, total, seconds, total / seconds
        if (m == "match" && writes > 0)
            printf "; %d frames, %.1f calls a step, %.1f a PC tick", writes, total / writes,
                total / (seconds * 1193182 / 65536)
        printf "\n%s", rows
    }' "$scratch/counts"
