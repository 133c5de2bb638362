# shellcheck shell=bash
# Waits that the end-to-end scripts share, polling every tenth of a second. Sourced, not run.

# Runs "$@" every tenth of a second until it succeeds, at most $1 times.
waitUntil() {
    local tries=$1
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
# Waits up to $2 tenths of a second (default 100) for a text on the screen, as the script's
# own `screen` reads it; with -v first, for it to leave the screen.
waitFor() {
    local want=0
    [ "$1" = -v ] && { want=1; shift; }
    for _ in $(seq "${2:-100}"); do
        screen | grep -qF -- "$1"
        [ $? -eq $want ] && return 0
        sleep 0.1
    done
    return 1
}
