#!/usr/bin/env bash
# CPU time the game takes while it waits in the main menu, plays a match with no human player,
# or plays its title with a key and a mouse report typed at once (which the title does not
# read: a machine that spins on unread input shows it here), measured in tmux at 80 x 25 from
# /proc/PID/stat (user + system time), and how often it wakes up (voluntary context switches,
# from /proc/PID/status).
# Usage: tools/cpu_usage.sh [menu|match|title] [seconds] [path to quorx]
set -eu
mode=${1:-menu}
seconds=${2:-10}
here=$(cd "$(dirname "$0")/.." && pwd)
binary=$(realpath "${3:-$here/build/quorx}")
case $mode in menu | match | title) ;; *) echo "usage: $0 [menu|match|title] [seconds] [quorx]" >&2; exit 2 ;; esac
[ -x "$binary" ] || { echo "no binary at $binary (run make build first)" >&2; exit 2; }
command -v tmux >/dev/null || { echo "tmux is needed" >&2; exit 2; }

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
# User plus system time in clock ticks; the fields after the command name, which may hold
# blanks, start with the state (field 3).
cpuTicks() {
    local stat
    stat=$(cat "/proc/$pid/stat")
    stat=${stat##*) }
    set -- $stat
    echo $((${12} + ${13}))
}

# Times the process gave up the processor to wait: each is one wake-up.
wakeUps() {
    awk '/^voluntary_ctxt_switches:/ { print $2 }' "/proc/$pid/status"
}

if [ "$mode" = title ]; then
    # From the key and the report until the menu shows (the title's own length).
    sleep 0.05
    before=$(cpuTicks)
    wokenBefore=$(wakeUps)
    start=$(date +%s.%N)
    tmux -S "$socket" send-keys x
    tmux -S "$socket" send-keys -l $'\e[<35;10;10M'
    waitFor "Play Game"
    after=$(cpuTicks)
    wokenAfter=$(wakeUps)
    end=$(date +%s.%N)
    awk -v t=$((after - before)) -v w=$((wokenAfter - wokenBefore)) -v hz="$(getconf CLK_TCK)" \
        -v s="$start" -v e="$end" \
        'BEGIN { printf "cpu title with a key waiting: %.2f %% of one core over %.2f s, %.1f wake-ups a second\n", 100 * t / hz / (e - s), e - s, w / (e - s) }'
    exit 0
fi
waitFor "Play Game"
if [ "$mode" = match ]; then
    # Number of Players twice (1 -> 2 -> 0), then Play Game: the computer plays all four.
    for key in n n p; do
        tmux -S "$socket" send-keys "$key"
        sleep 0.3
    done
fi
sleep 1
before=$(cpuTicks)
wokenBefore=$(wakeUps)
start=$(date +%s.%N)
if [ "$mode" = match ]; then
    # A blank every half second closes each "Round Over." window, so the measurement is of
    # play, not of a window waiting; during play the computer snakes ignore it.
    deadline=$(awk -v s="$start" -v n="$seconds" 'BEGIN { printf "%.3f", s + n }')
    while awk -v d="$deadline" -v now="$(date +%s.%N)" 'BEGIN { exit !(now < d) }'; do
        tmux -S "$socket" send-keys Space
        sleep 0.5
    done
else
    sleep "$seconds"
fi
after=$(cpuTicks)
wokenAfter=$(wakeUps)
end=$(date +%s.%N)
[ -d "/proc/$pid" ] || { echo "the game ended during the measurement" >&2; exit 1; }
awk -v t=$((after - before)) -v w=$((wokenAfter - wokenBefore)) -v hz="$(getconf CLK_TCK)" \
    -v s="$start" -v e="$end" -v m="$mode" \
    'BEGIN { printf "cpu %s: %.2f %% of one core, %.1f wake-ups a second\n", m, 100 * t / hz / (e - s), w / (e - s) }'
