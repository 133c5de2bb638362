#!/usr/bin/env bash
# A key on a player seat to snake 2's turn seen on that seat, over loopback: the host in tmux at
# 80 x 25 in a match of two players, and tools/seat_latency as its joiner, timing TURNS turns
# (each from its Key sent to the page update that shows the turn) against the host's step. The
# goal: every turn within one step of the game plus 5 ms.
# The match runs at the menu's default speed.
# Usage: tools/seat_latency.sh [TURNS] [path to the build]
set -eu
turns=${1:-20}
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${2:-$here/build}")
binary=$build/quorx
tool=$build/tools/seat_latency
[ -x "$binary" ] && [ -x "$tool" ] || { echo "no quorx or seat_latency in $build (make build)" >&2; exit 2; }
command -v tmux >/dev/null || { echo "tmux is needed" >&2; exit 2; }
command -v python3 >/dev/null || { echo "python3 is needed" >&2; exit 2; }

scratch=$(mktemp -d)
socket="$scratch/tmux.sock"
trap 'tmux -S "$socket" kill-server 2>/dev/null; rm -rf "$scratch"' EXIT
code=latency-check
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
tmux -S "$socket" -f /dev/null new-session -d -x 80 -y 25 "'$binary' --host 127.0.0.1:$port --code $code"
waitFor() {
    for _ in $(seq 100); do
        tmux -S "$socket" capture-pane -p | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    echo "\"$1\" did not appear on the host" >&2
    exit 1
}
waitFor "Play Game"
tmux -S "$socket" send-keys n
waitFor "Number of Players - 2"
tmux -S "$socket" send-keys p
sleep 0.5
"$tool" "127.0.0.1:$port" "$code" "$turns"
