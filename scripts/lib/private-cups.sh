# A private CUPS daemon for the tests: its own configuration, spool and
# socket in a temporary directory, with a cups-pdf queue as the default
# destination, so that printing tests need no system-wide print server and
# leave nothing behind.
#
#   private_cups_start   exports CUPS_SERVER (the daemon's socket) and
#                        TESSEL_CUPS_PDF_DIR (where the printed PDFs land)
#   private_cups_stop    stops the daemon by its process id and removes the
#                        cups-pdf configuration it wrote to /etc/cups
#
# cupsd must run as root (its filters run as user lp). Without root, or
# without cupsd or cups-pdf installed, start prints why and leaves the
# variables unset; the printing tests then say they were skipped.

_private_cups_dir=""
_private_cups_pid=""
_private_cups_pdf_conf=""
_private_cups_watch_pid=""

_private_cups_wait() {  # command... ; until it succeeds, for up to 30 s (a busy machine)
  local i
  for i in $(seq 1 600); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.05
  done
  return 1
}

# lpstat -r exits with 0 also when it finds no scheduler: only its words tell.
_private_cups_running() {
  [ "$(LC_ALL=C lpstat -r 2>/dev/null)" = "scheduler is running" ]
}

_private_cups_add_queue() {  # cups-pdf device name, error log
  lpadmin -p TesselPDF -E -v "cups-pdf:/$1" -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
    -o pdftops-renderer-default=pdftocairo -o printer-error-policy=abort-job \
    -o printer-is-shared=false 2>"$2" && lpadmin -d TesselPDF 2>>"$2"
}

private_cups_start() {
  if [ "$(id -u)" != 0 ]; then
    echo "private-cups: not root, no private print server (printing tests skip)" >&2
    return 0
  fi
  if [ ! -x /usr/sbin/cupsd ] || [ ! -e /usr/lib/cups/backend/cups-pdf ] || ! command -v lpadmin >/dev/null; then
    echo "private-cups: cupsd, lpadmin or cups-pdf missing (printing tests skip)" >&2
    return 0
  fi
  local d
  d=$(mktemp -d /tmp/tessel-cups.XXXXXX)
  # Filters run as user lp: every directory on the way must be searchable.
  chmod 755 "$d"
  mkdir -p "$d/etc/ppd" "$d/spool/tmp" "$d/run" "$d/cache" "$d/log" "$d/out" "$d/cups-pdf-spool"
  chmod 755 "$d/etc" "$d/run" "$d/cache" "$d/log" "$d/out"
  chmod 1777 "$d/spool/tmp" "$d/cups-pdf-spool"
  chmod 710 "$d/spool"; chgrp lp "$d/spool" 2>/dev/null || true

  cat >"$d/etc/cups-files.conf" <<CONF
SystemGroup root
User lp
Group lp
ServerRoot $d/etc
RequestRoot $d/spool
TempDir $d/spool/tmp
StateDir $d/run
CacheDir $d/cache
ErrorLog $d/log/error_log
AccessLog $d/log/access_log
PageLog $d/log/page_log
Printcap $d/run/printcap
CONF
  cat >"$d/etc/cupsd.conf" <<CONF
LogLevel warn
Listen $d/run/cups.sock
Browsing No
WebInterface No
DefaultAuthType None
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF

  # cups-pdf reads /etc/cups/cups-pdf-NAME.conf for the device cups-pdf:/NAME,
  # whatever the daemon's ServerRoot is; the name is unique to this daemon.
  local name="tessel$$_$(basename "$d" | tr -cd 'A-Za-z0-9')"
  _private_cups_pdf_conf="/etc/cups/cups-pdf-$name.conf"
  mkdir -p /etc/cups
  cat >"$_private_cups_pdf_conf" <<CONF
Out $d/out
Log $d/log
Spool $d/cups-pdf-spool
Label 0
CONF

  /usr/sbin/cupsd -f -c "$d/etc/cupsd.conf" -s "$d/etc/cups-files.conf" </dev/null >/dev/null 2>&1 &
  _private_cups_pid=$!
  _private_cups_dir=$d
  # Should the shell that started the daemon die without stopping it (killed
  # by a signal, so no exit trap ran), a watcher stops the daemon and removes
  # what it left in /etc/cups and /tmp.
  local owner=$$ daemon=$_private_cups_pid conf=$_private_cups_pdf_conf
  (
    trap '' PIPE
    while kill -0 "$owner" 2>/dev/null && kill -0 "$daemon" 2>/dev/null; do sleep 1; done
    kill -TERM "$daemon" 2>/dev/null || true
    rm -f "$conf"
    if [ -n "$d" ] && [ -d "$d" ] && ! kill -0 "$owner" 2>/dev/null; then rm -rf "$d"; fi
  ) </dev/null >/dev/null 2>&1 &
  _private_cups_watch_pid=$!
  export CUPS_SERVER="$d/run/cups.sock"
  unset PRINTER LPDEST || true

  if ! _private_cups_wait _private_cups_running; then
    echo "private-cups: the daemon did not answer; see $d/log/error_log" >&2
    cat "$d/log/error_log" >&2 2>/dev/null || true
    private_cups_stop
    return 1
  fi
  if ! _private_cups_add_queue "$name" "$d/log/lpadmin.err"; then
    echo "private-cups: could not create the PDF queue" >&2
    cat "$d/log/lpadmin.err" >&2 || true
    private_cups_stop
    return 1
  fi
  if ! _private_cups_wait sh -c 'lpstat -d | grep -q TesselPDF'; then
    echo "private-cups: TesselPDF did not become the default destination" >&2
    private_cups_stop
    return 1
  fi
  export TESSEL_CUPS_PDF_DIR="$d/out"
  export TESSEL_CUPS_DIR="$d"
  return 0
}

private_cups_stop() {
  if [ -n "$_private_cups_watch_pid" ]; then
    kill -TERM "$_private_cups_watch_pid" 2>/dev/null || true
    wait "$_private_cups_watch_pid" 2>/dev/null || true
    _private_cups_watch_pid=""
  fi
  if [ -n "$_private_cups_pid" ]; then
    kill -TERM "$_private_cups_pid" 2>/dev/null || true
    wait "$_private_cups_pid" 2>/dev/null || true
    _private_cups_pid=""
  fi
  if [ -n "$_private_cups_pdf_conf" ]; then
    rm -f "$_private_cups_pdf_conf"
    _private_cups_pdf_conf=""
_private_cups_watch_pid=""
  fi
  if [ -n "$_private_cups_dir" ]; then
    rm -rf "$_private_cups_dir"
    _private_cups_dir=""
  fi
  unset CUPS_SERVER TESSEL_CUPS_PDF_DIR TESSEL_CUPS_DIR || true
}
