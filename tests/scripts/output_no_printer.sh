#!/usr/bin/env bash
# With the print server unreachable (CUPS_SERVER names a socket nobody
# listens on) the print commands find no default printer: the data listing,
# the graph and the text jobs say there is no printer.
set -euo pipefail
build=$1
export QT_QPA_PLATFORM=offscreen
export CUPS_SERVER=/nonexistent/tessel-cups.sock
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# A clean HOME: no ~/.cups/lpoptions can name a default either.
HOME=$home "$build/output_print_test" without_default_printer output_commands_need_curves
