#!/usr/bin/env bash
# Runs a Windows test program that opens windows: under Wine, on a private Xvfb server large
# enough for the window at 192 dpi, in a Wine prefix of its own. A prefix's desktop process
# keeps the display it started with, so windowed tests must not share the prefix in which
# console tests start it without one.
# Usage: in_private_xvfb.sh WINE_RUN WORK_DIR PROGRAM [ARGUMENT...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/test_tools.sh"
wine_run="$1"
work="$2"
shift 2
mkdir -p "$work"
export WINEPREFIX="$work/wineprefix"
if [[ ! -f "$work/prefix-ready" ]]; then
  "$wine_run" --init
  # No window manager runs here: Wine handles the windows itself instead of waiting up to
  # a second on each for a manager's answer that never comes.
  "$wine_run" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wineserver -w
  touch "$work/prefix-ready"
fi
x=$(mktemp -d)
start_private_xvfb "$x" 1600x1300 || { echo "Xvfb did not start" >&2; exit 1; }
trap 'wineserver -k 2>/dev/null; kill "$XVFB_PID"; rm -rf "$x"' EXIT
"$wine_run" "$@"
