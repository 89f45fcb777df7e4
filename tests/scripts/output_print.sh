#!/usr/bin/env bash
# Printing through a print server of this test's own (a private cupsd with a
# PDF printer as the default destination): the graph, the data listing, the
# text jobs, a queue that refuses jobs and a change of the default printer,
# checked on the PDFs that come out.
set -euo pipefail
build=$1
source_dir=$2
export QT_QPA_PLATFORM=offscreen
home=$(mktemp -d)
# shellcheck source=/dev/null
source "$source_dir/scripts/lib/private-cups.sh"
trap 'private_cups_stop; rm -rf "$home"' EXIT
private_cups_start
if [ -z "${TESSEL_CUPS_PDF_DIR:-}" ]; then
  echo "no private print server here (needs root, cupsd and cups-pdf): printing not tested"
  exit 0
fi
export TESSEL_OWN_PRINT_SERVER=1
HOME=$home "$build/output_print_test"
