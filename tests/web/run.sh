#!/usr/bin/env bash
# Runs the page's tests under node: `run.sh key_table`, or `run.sh page <page folder>` for the
# built page in headless Chromium. A missing tool is a skip (77) on a developer's machine and a
# failure in CI (CI=true), where everything must run.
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

command -v node >/dev/null || skip "node is not installed"
case $suite in
    key_table)
        exec node --test "$here/key_table.test.mjs"
        ;;
    page)
        page=${2:-}
        browser=${QUORX_CHROMIUM:-/usr/bin/chromium}
        [ -x "$browser" ] || skip "no Chromium at $browser (Debian: chromium)"
        [ -d "$here/node_modules/puppeteer-core" ] ||
            skip "puppeteer-core is not installed (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci)"
        [ -f "$page/quorx.wasm" ] || skip "no page in $page (make web, which needs emscripten)"
        QUORX_PAGE_DIR=$page QUORX_CHROMIUM=$browser exec node --test --test-concurrency=1 \
            "$here/page.test.mjs"
        ;;
    *)
        echo "usage: $0 key_table | page <page folder>" >&2
        exit 2
        ;;
esac
