#!/usr/bin/env bash
# Started where no display can be opened, the program prints one line that says so on
# stderr, nothing on stdout, exits with status 1 and leaves no file behind (core dumps
# are switched on and it runs in an empty folder of its own).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/test_tools.sh"
game=$(realpath "$1")
work=$(mktemp -d)
xvfb=""
cleanup() {
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0

# A display that is there but refuses: Xvfb accepts only the holders of its cookie.
xauth -q -f "$work/server.auth" add :0 . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')" 2>/dev/null
start_private_xvfb "$work" 1024x768 -auth "$work/server.auth" ||
  { echo "FAIL: Xvfb did not start" >&2; exit 1; }
xvfb=$XVFB_PID
refusing=$DISPLAY
# A display number with no server behind it.
absent=""
for n in $(seq 700 799); do
  [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] || { absent=":$n"; break; }
done
mkdir -m 700 "$work/runtime"

# name | environment beside PATH, HOME and an empty XDG_RUNTIME_DIR
cases=(
  "no display variables|"
  "X display with no server|DISPLAY=$absent"
  "X display that refuses|DISPLAY=$refusing XAUTHORITY=/dev/null"
  "Wayland display with no compositor|WAYLAND_DISPLAY=gomoku-test-none"
  "platform named, no display|QT_QPA_PLATFORM=xcb"
)
for c in "${cases[@]}"; do
  name=${c%%|*}
  read -r -a vars <<<"${c#*|}"
  run="$work/run"
  rm -rf "$run" && mkdir "$run"
  status=0
  (cd "$run" && { ulimit -c unlimited 2>/dev/null || ulimit -c "$(ulimit -H -c)"; } &&
    exec env -i PATH="$PATH" HOME="$run" XDG_RUNTIME_DIR="$work/runtime" "${vars[@]}" \
      timeout -s KILL 20 "$game" >"$work/out" 2>"$work/err") || status=$?
  problems=()
  [[ $status -eq 1 ]] || problems+=("exit status $status")
  [[ ! -s "$work/out" ]] || problems+=("wrote to stdout")
  [[ $(wc -l <"$work/err") -eq 1 ]] || problems+=("$(wc -l <"$work/err") lines on stderr")
  grep -q '^gomoku: no display could be opened' "$work/err" || problems+=("no 'no display' line")
  left=$(ls -A "$run")
  [[ -z "$left" ]] || problems+=("left files: $left")
  if [[ ${#problems[@]} -eq 0 ]]; then
    echo "ok: $name: $(cat "$work/err")"
  else
    failures=$((failures + 1))
    echo "FAIL: $name: $(IFS=';'; echo "${problems[*]}")" >&2
    sed 's/^/  stderr: /' "$work/err" >&2
  fi
done
[[ $failures -eq 0 ]]
