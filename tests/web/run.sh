#!/usr/bin/env bash
# Runs the page's tests under node: `run.sh key_table` or `run.sh touch_gestures` for the page's
# scripts on their own, `run.sh page <page folder> [quorx]` for the built page in headless
# Chromium, `run.sh firefox <page folder> [quorx]` for its lean run in headless Firefox; with the
# path to quorx also the page as a seat at a host that the binary runs in tmux. A missing tool is
# a skip (77) on a developer's machine and a failure in CI (CI=true), where everything must run.
set -u
here=$(cd "$(dirname "$0")" && pwd)
suite=${1:-}

skip() {
    if [ "${CI:-}" = true ]; then
        echo "FAIL: $1" >&2
        exit 1
    fi
    echo "SKIP: $1"
    exit 77
}

# The built page in a browser ($1: chromium or firefox, $2: its binary, $3: the Debian package
# that has it, $4: the page folder), by the test files that follow.
runPage() {
    local browser=$1 binary=$2 package=$3 page=$4
    shift 4
    [ -x "$binary" ] || skip "no $browser at $binary (Debian: $package)"
    [ -d "$here/node_modules/puppeteer-core" ] ||
        skip "puppeteer-core is not installed (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci)"
    [ -f "$page/quorx.wasm" ] || skip "no page in $page (make web, which needs emscripten)"
    local files=()
    for name in "$@"; do files+=("$here/$name.test.mjs"); done
    if [ -n "$quorx" ]; then
        command -v tmux >/dev/null || skip "tmux is not installed (the seat's host runs in it)"
        files+=("$here/seat.test.mjs")
    fi
    QUORX_PAGE_DIR=$page QUORX_BROWSER=$browser QUORX_BROWSER_PATH=$binary exec node --test \
        --test-concurrency=1 "${files[@]}"
}

command -v node >/dev/null || skip "node is not installed"
quorx=${3:+$(realpath "$3")}
export QUORX_BINARY=$quorx
case $suite in
    key_table | touch_gestures)
        exec node --test "$here/$suite.test.mjs"
        ;;
    page)
        runPage chromium "${QUORX_CHROMIUM:-/usr/bin/chromium}" chromium "${2:-}" page touch offline update
        ;;
    firefox)
        runPage firefox "${QUORX_FIREFOX:-/usr/bin/firefox-esr}" firefox-esr "${2:-}" page offline
        ;;
    *)
        echo "usage: $0 key_table | touch_gestures | page <page folder> | firefox <page folder>" >&2
        exit 2
        ;;
esac
