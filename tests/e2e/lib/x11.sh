# shellcheck shell=bash
# What the scripts that run the game in a real terminal emulator share: a private virtual X
# server, the terminal started on it at 80 x 25 with a fixed font, keys and the mouse through
# XTEST (xdotool), and reading the screen back (kitty's remote control, or the colours of a
# window dump at known cells). Sourced, not run.
#
# No window manager runs: the scripts focus the terminal before every key and size it
# themselves. A missing tool skips the test (status 77), except under CI, where it fails.
# KEEP=folder keeps the scratch folder (window dumps, logs, the run script) for a look after.

# Sets binary, work and the tools' paths; $1 is the script's tag, $2 the path to quorx, $3 the
# terminal's program. Starts the X server; it, the terminal and the folder go when the script
# ends. The locale is C.UTF-8 whatever the caller's: xterm, for one, speaks UTF-8 only in a
# UTF-8 locale, and the game's frames and blocks are UTF-8.
x11SetUp() {
    export LC_ALL=C.UTF-8
    binary=$(realpath "${2:?usage: $1.sh <path to quorx>}")
    # The system's own interpreter: a version manager's shim in front of it costs most of a
    # second a call, and the screen is read many times.
    python=/usr/bin/python3
    [ -x "$python" ] || python=$(command -v python3)
    local tool missing=()
    for tool in Xvfb xdotool xwd xmodmap "$3"; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    [ -n "$python" ] || missing+=(python3)
    if [ ${#missing[@]} -gt 0 ]; then
        if [ "${CI:-}" = true ]; then
            echo "FAIL: not installed: ${missing[*]} (CI must install them)"
            exit 1
        fi
        echo "SKIP: not installed: ${missing[*]}"
        exit 77
    fi
    export LC_ALL=C.UTF-8
    # shellcheck disable=SC2034 # read by x11_pixels.sh and the scripts
    xscreen="$(dirname "${BASH_SOURCE[0]}")/xscreen.py"
    work=$(mktemp -d)
    terminalPid=
    xPid=
    trap x11CleanUp EXIT
    trap "exit 1" INT TERM HUP
    startX
}
x11CleanUp() {
    [ -n "$terminalPid" ] && kill "$terminalPid" 2>/dev/null
    [ -n "$xPid" ] && kill "$xPid" 2>/dev/null
    wait 2>/dev/null
    [ -n "${KEEP:-}" ] && cp -r "$work" "$KEEP"
    rm -rf "$work"
}
fail() {
    echo "FAIL: $*"
    if [ -n "${dumpScreen:-}" ]; then
        echo "--- screen:"
        "$dumpScreen" 2>/dev/null
    fi
    exit 1
}

# shellcheck source=waits.sh
. "${BASH_SOURCE[0]%/*}/waits.sh"

# A virtual X server on the first free display: -displayfd picks it and writes its number once
# the server takes clients, so parallel runs never clash. -noreset: by default the server resets
# when its last client leaves (one game ends before the next starts, xmodmap leaves before the
# terminal comes), and a client that connects meanwhile is refused: "no display" on a busy machine.
startX() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
    xPid=$!
    waitUntil 100 test -s "$work/display" ||
        fail "Xvfb did not start: $(tail -3 "$work/xvfb.log")"
    DISPLAY=":$(head -1 "$work/display")"
    export DISPLAY
}

# Writes $work/run.sh, which the terminal runs: each argument is a command that starts the
# game; after game N it records the status in $work/status.N and the terminal's modes in
# $work/stty.N (with QUERY_FLAGS=yes also the kitty keyboard flags in $work/flags.N), and waits
# for $work/go.N before the next one. After the last the terminal stays open as it is.
writeRunScript() {
    local n=0 launch
    {
        for launch in "$@"; do
            n=$((n + 1))
            printf '%s\n' "$launch"
            printf 'echo "status=$?" >"%s/status.%d"\n' "$work" $n
            printf 'stty -a >"%s/stty.%d"\n' "$work" $n
            [ "${QUERY_FLAGS:-}" = yes ] && printf 'queryFlags >"%s/flags.%d"\n' "$work" $n
            [ $n -lt $# ] && printf 'until [ -e "%s/go.%d" ]; do sleep 0.1; done\n' "$work" $n
        done
        echo 'exec sleep 600'
    } >"$work/run.body"
    {
        # The terminal's answer to CSI ? u, the flags of the kitty keyboard protocol now in force,
        # as "flags=N" (nothing if no answer came within 2 s). Other reports ending in u may come
        # first: a key released just after the game left can still be sent in the protocol.
        echo 'queryFlags() {'
        echo '    local saved reply'
        echo '    saved=$(stty -g </dev/tty)'
        echo '    stty raw -echo </dev/tty'
        echo "    printf '\\033[?u' >/dev/tty"
        echo '    while IFS= read -r -s -t 2 -d u reply </dev/tty; do'
        echo '        [[ $reply =~ \[\?([0-9]+)$ ]] && { echo "flags=${BASH_REMATCH[1]}"; break; }'
        echo '    done'
        echo '    stty "$saved" </dev/tty'
        echo '}'
        cat "$work/run.body"
    } >"$work/run.sh"
}
# Lets run.sh go on to game N + 1 after game N.
nextGame() { touch "$work/go.$1"; }

# Waits up to 10 s for game N ($1) to end, then checks that it ended with status $2 and left the
# terminal cooked; $3 says what ended it, for the messages.
checkEnded() {
    waitUntil 100 test -s "$work/stty.$1" || fail "game $1 did not end after $3"
    grep -qx "status=$2" "$work/status.$1" ||
        fail "exit $(cat "$work/status.$1") after $3, expected status=$2"
    # stty -a writes a mode that is off with a leading '-', which grep -w would take as a match.
    grep -qE '(^|[ ;])icanon([ ;]|$)' "$work/stty.$1" ||
        fail "the terminal was left without icanon after $3"
    grep -qE '(^|[ ;])echo([ ;]|$)' "$work/stty.$1" ||
        fail "the terminal was left without echo after $3"
}

# --- the terminal's window ---------------------------------------------------------------

# Waits up to 5 s for the program at $terminalPid to end with status $2; $1 names it and $3
# says what ended it, for the messages; $4 is what it wrote.
checkProgramExit() {
    waitUntil 50 eval '! kill -0 "$terminalPid" 2>/dev/null' || fail "$1 did not end after $3"
    wait "$terminalPid"
    local status=$?
    terminalPid=
    [ $status -eq "$2" ] || fail "$1 ended with $status after $3, expected $2: $(cat "$4")"
}

# The last lines of what the terminal, the game and the X server wrote, for a failure's message.
lastLines() {
    local file
    for file in "$work"/out* "$work"/*.log; do
        [ -s "$file" ] && echo "${file##*/}: $(tail -n 3 "$file")"
    done
}

# Waits for the X window of the terminal whose process is $terminalPid and sets window, then
# the cell size in pixels (cellWidth, cellHeight) and what the window has beyond its cells
# (padWidth, padHeight), from its size at 80 x 25.
findWindow() {
    window=
    # Up to 30 s: a terminal drawing with software OpenGL starts slowly on a busy machine.
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --pid "$terminalPid" 2>/dev/null | head -1)
        [ -n "$window" ] && break
        kill -0 "$terminalPid" 2>/dev/null || fail "the terminal ended before its window appeared: $(lastLines)"
        sleep 0.1
    done
    [ -n "$window" ] || fail "the terminal's window did not appear: $(lastLines)"
    local width height
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
    width=$WIDTH height=$HEIGHT
    cellWidth=$((width / 80)) cellHeight=$((height / 25))
    padWidth=$((width - 80 * cellWidth)) padHeight=$((height - 25 * cellHeight))
}
# Resizes the window to $1 columns and $2 rows.
resizeTo() {
    xdotool windowsize "$window" $(($1 * cellWidth + padWidth)) $(($2 * cellHeight + padHeight))
}
# Keys by XTEST to the focused window, which every terminal takes (xterm ignores keys sent
# to a window with XSendEvent). No window manager keeps the focus, so each call takes it.
focusWindow() { xdotool windowfocus --sync "$window"; }
keys() {
    focusWindow
    xdotool key --delay 60 "$@"
}
# The keycode of a key by its keysym name: xdotool presses both Shift keys for the keysym
# Shift_R, but sends a keycode as it is.
keycodeOf() {
    xmodmap -pke | awk -v name="$1" '$4 == name { print $2; exit }'
}
holdKey() {
    focusWindow
    xdotool keydown "$(keycodeOf "$1")"
}
releaseKey() { xdotool keyup "$(keycodeOf "$1")"; }
# Puts the pointer in the middle of the cell at row $1, column $2 of an 80 x 25 window.
pointAt() {
    xdotool mousemove --window "$window" $((($2 - 1) * cellWidth + cellWidth / 2)) \
        $((($1 - 1) * cellHeight + cellHeight / 2))
}
click() { xdotool click "${1:-1}"; }

# --- the game's own window ----------------------------------------------------------------

# For the scripts of the game's own window: skips where the binary was built without it (under
# CI it fails instead), and sets the PC's sixteen colours as the window draws them (pc[N]).
requireWindow() {
    # The window is a module beside the binary of a build tree (quorx-window.so).
    if [ ! -e "$(dirname "$binary")/quorx-window.so" ]; then
        [ "${CI:-}" = true ] && { echo "FAIL: built without the window (CI must install libsdl2-dev)"; exit 1; }
        echo "SKIP: this quorx was built without the window (no SDL2)"
        exit 77
    fi
    # shellcheck disable=SC2034 # read by x11_pixels.sh and the scripts
    pc=(000000 0000aa 00aa00 00aaaa aa0000 aa00aa aa5500 aaaaaa
        555555 5555ff 55ff55 55ffff ff5555 ff55ff ffff55 ffffff)
}
