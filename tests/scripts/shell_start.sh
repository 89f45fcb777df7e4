#!/usr/bin/env bash
# The program starts (with and without a file named on its command line),
# draws its main window and ends cleanly.
set -euo pipefail
build=$1
source_dir=$2
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export TESSEL_NO_WELCOME=1 TESSEL_QUIT_WHEN_SHOWN=1
export XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

timeout 60 "$build/tessel" "$source_dir/examples/decay.dat"
timeout 60 "$build/tessel"
echo "shell start: ok"
