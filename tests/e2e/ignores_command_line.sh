#!/usr/bin/env bash
# The game has no command line, so Qt's own options must not reach Qt: started with
# "-stylesheet FILE" the program must never open FILE. FILE is a FIFO, which makes an
# opening visible: a reader, even one still blocked in open(), lets a writer open it
# without blocking, and with no reader that open fails with ENXIO.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/test_tools.sh"
game="$1"
work=$(mktemp -d)
pids=()
cleanup() {
  # Wakes a reader blocked in open() so that it can be stopped.
  # shellcheck disable=SC2016 # $1 is the inner shell's argument
  timeout 1 bash -c ': >"$1"' _ "$work/style.qss" 2>/dev/null || true
  kill "${pids[@]}" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

start_private_xvfb "$work" || fail "Xvfb did not start"
pids+=("$XVFB_PID")

mkfifo "$work/style.qss"
"$game" -stylesheet "$work/style.qss" >"$work/game.log" 2>&1 &
pids+=($!)
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^五子棋$' 2>/dev/null | head -1) || true
sleep 1  # time for a late read of the style sheet to show up

python3 - "$work/style.qss" <<'PY' || fail "the program opened the file given with -stylesheet"
import errno, os, sys
try:
    os.close(os.open(sys.argv[1], os.O_WRONLY | os.O_NONBLOCK))
except OSError as e:
    sys.exit(0 if e.errno == errno.ENXIO else 2)
sys.exit(1)
PY
[[ -n "$window" ]] || fail "the window did not appear: $(cat "$work/game.log")"
kill -0 "${pids[1]}" 2>/dev/null || fail "the program ended: $(cat "$work/game.log")"
echo "started with -stylesheet FILE: the window is up and FILE was never opened"
