#!/usr/bin/env bash
# What a run of the game costs before it does anything: the time `quorx --version` takes beside
# a C program that does nothing (both started the same number of times from one shell loop, so
# that fork and exec count alike), the shared libraries the dynamic loader maps for it, and the
# memory the game holds while it plays a match with no human player in tmux at 80 x 25
# (VmRSS and VmHWM from /proc/PID/status, with the resident part of its own binary and of the
# shared libraries, from /proc/PID/smaps_rollup and smaps), beside the least a C program and a
# C++ program that links the C++ library as the game does hold while they only sleep.
# Usage: tools/start_cost.sh [runs] [path to quorx]
set -eu
runs=${1:-300}
here=$(cd "$(dirname "$0")/.." && pwd)
binary=$(realpath "${2:-$here/build/quorx}")
[ -x "$binary" ] || { echo "no binary at $binary (run make build first)" >&2; exit 2; }
for tool in cc c++ tmux; do
    command -v $tool >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done

scratch=$(mktemp -d)
socket="$scratch/tmux.sock"
trap 'tmux -S "$socket" kill-server 2>/dev/null; rm -rf "$scratch"' EXIT
printf 'int main(void) { return 0; }\n' >"$scratch/nothing.c"
cc -O2 -o "$scratch/nothing" "$scratch/nothing.c"
printf '#include <unistd.h>\nint main(void) { pause(); return 0; }\n' >"$scratch/sleeps.c"
cc -O2 -o "$scratch/sleeps" "$scratch/sleeps.c"
# A string and an exception, both of the shared C++ library, so that it is linked and loaded.
cat >"$scratch/sleeps.cpp" <<'END'
#include <unistd.h>
#include <stdexcept>
#include <string>
int main(int argc, char**) {
    const std::string s(static_cast<std::size_t>(argc) * 40, 'x');
    if (argc > 9) throw std::runtime_error(s);
    pause();
}
END
c++ -O2 -o "$scratch/sleeps_cpp" "$scratch/sleeps.cpp"

# Milliseconds a run, over $runs runs of the command given.
perRun() {
    local start end
    start=$(date +%s%N)
    for _ in $(seq "$runs"); do "$@" >/dev/null; done
    end=$(date +%s%N)
    echo $(((end - start) / runs / 1000))
}
"$binary" --version >/dev/null  # once, so that both start from the page cache
c=$(perRun "$scratch/nothing")
q=$(perRun "$binary" --version)
awk -v c="$c" -v q="$q" 'BEGIN {
    printf "start: a C program %.2f ms, quorx --version %.2f ms: %.1f x\n", c / 1000, q / 1000, q / c
}'
libraries=$(LD_TRACE_LOADED_OBJECTS=1 "$binary" | grep -c '=>' || true)
echo "shared libraries loaded for every run: $libraries"

# The game in a terminal, playing a match of four computer snakes.
tmux -S "$socket" -f /dev/null new-session -d -x 80 -y 25 "$binary"
pid=$(tmux -S "$socket" display-message -p '#{pane_pid}')
for _ in $(seq 100); do
    tmux -S "$socket" capture-pane -p | grep -qF "Play Game" && break
    sleep 0.1
done
for key in n n p; do
    tmux -S "$socket" send-keys "$key"
    sleep 0.3
done
sleep 3
[ -d "/proc/$pid" ] || { echo "the game ended before it was measured" >&2; exit 1; }
kib() { awk -v k="$1:" '$1 == k { print $2 }' "/proc/$pid/status"; }
# Resident kB of the mappings of files whose path matches $1.
residentOf() {
    awk -v pattern="$1" '
        /^[0-9a-f]+-[0-9a-f]+ / { mine = ($6 ~ pattern) }
        mine && /^Rss:/ { n += $2 }
        END { print n + 0 }' "/proc/$pid/smaps"
}
own=$(residentOf "^$binary\$")
shared=$(residentOf '\\.so')
anonymous=$(awk '/^Rss_Anon:|^RssAnon:/ { print $2 }' "/proc/$pid/status")
echo "terminal match: VmRSS $(kib VmRSS) kB, VmHWM $(kib VmHWM) kB" \
    "(its binary $own kB, shared libraries $shared kB, anonymous $anonymous kB)"

# The floor: what the C library alone, and the C and C++ libraries, hold in a program that
# does nothing (resident pages of shared libraries depend on what the page cache holds).
sleeperRss() {
    "$1" &
    local sleeper=$!
    sleep 0.5
    awk '$1 == "VmRSS:" { print $2 }' "/proc/$sleeper/status"
    kill "$sleeper"
    wait "$sleeper" 2>/dev/null || true
}
echo "doing nothing: a C program VmRSS $(sleeperRss "$scratch/sleeps") kB," \
    "a C++ program $(sleeperRss "$scratch/sleeps_cpp") kB"
