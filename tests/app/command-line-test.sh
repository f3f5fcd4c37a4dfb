#!/usr/bin/env bash
# The game's command line: a data directory it cannot use ends the game at once with one line on
# standard error, an empty --dir as a usage error (status 1), an unusable one with status 2.
#
#   command-line-test.sh GAME
set -uo pipefail

game=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=offscreen

fail() {
    echo "command-line-test: $*" >&2
    exit 1
}

# expect STATUS PATTERN ARGUMENTS...: the game exits with STATUS and writes
# exactly one line to standard error, matching PATTERN.
expect() {
    local status=$1 pattern=$2
    shift 2
    local err
    err=$(timeout 60 "$game" "$@" 2>&1 >/dev/null)
    local got=$?
    [[ $got == "$status" ]] || fail "'$*' gave status $got, not $status ($err)"
    [[ $(printf '%s\n' "$err" | grep -cv 'XDG_RUNTIME_DIR') == 1 ]] ||
        fail "'$*' wrote not one line: $err"
    [[ $err =~ $pattern ]] || fail "'$*' wrote '$err'"
}

touch "$scratch/file"
expect 1 'rautengitter: --dir needs a folder name' --dir ""
expect 1 'rautengitter: --dir needs a folder name' --dir= --measure-startup
expect 2 "rautengitter: cannot use the data directory '$scratch/file'" --dir "$scratch/file"
echo "command-line-test: ok"
