#!/usr/bin/env bash
# The tools the code follows, held to: `lint.sh clang-format SOURCE` checks every C++ file of the
# checkout against .clang-format (clang-format --dry-run --Werror), `lint.sh shellcheck SOURCE`
# every shell script (by its .sh name or its shebang) with shellcheck -S warning, the sourced
# libraries followed (.shellcheckrc). The files are git's where SOURCE is a git checkout, else
# those found under it. A missing tool is a skip (77), and a failure under CI.
# The code must read the same to Debian 12's clang-format (14) and Debian 13's (19), which the
# fresh Debian 13 run of CI uses: where the two disagree (`x {}` against `x{}` after a struct
# name, `T C::*p`, a block on one line), write what both leave alone (`= {}`, an alias).
set -u
tool=${1:?usage: lint.sh clang-format|shellcheck SOURCE}
source=${2:?usage: lint.sh clang-format|shellcheck SOURCE}
cd "$source" || exit 1
if ! command -v "$tool" >/dev/null; then
    [ "${CI:-}" = true ] && { echo "FAIL: $tool is not installed (Debian: $tool)"; exit 1; }
    echo "SKIP: $tool is not installed (Debian: $tool)"
    exit 77
fi

# Every file of the source, NUL-separated, without build folders and node's modules.
sourceFiles() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z --cached --others --exclude-standard
    else
        find . -path ./.git -prune -o -path './build*' -prune -o -name node_modules -prune -o \
            -type f -printf '%P\0'
    fi
}

# The shell scripts among them: *.sh, .ci/run and the like by their first line.
isScript() {
    case $1 in
        *.sh | *.bash) return 0 ;;
        *.*) return 1 ;;
    esac
    head -n 1 "$1" 2>/dev/null | grep -qE '^#!.*\b(ba|da)?sh\b'
}

files=()
while IFS= read -r -d '' file; do
    [ -f "$file" ] || continue  # deleted but not yet committed
    case $tool in
        clang-format) case $file in *.cpp | *.h) files+=("$file") ;; esac ;;
        shellcheck) isScript "$file" && files+=("$file") ;;
    esac
done < <(sourceFiles)
[ ${#files[@]} -gt 0 ] || { echo "FAIL: no file for $tool under $source"; exit 1; }

case $tool in
    clang-format) clang-format --dry-run --Werror "${files[@]}" ;;
    shellcheck) shellcheck -S warning "${files[@]}" ;;
esac || { echo "FAIL: $tool over ${#files[@]} files: the findings above"; exit 1; }
echo "PASS: $tool over ${#files[@]} files"
