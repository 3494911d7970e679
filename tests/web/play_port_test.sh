#!/usr/bin/env bash
# scripts/play web PORT: a port that is taken, or no port at all, is told in one line that
# names it and how to choose another, with no traceback; a free port serves the page.
#   play_port_test.sh SOURCE_DIR SITE_DIR
set -uo pipefail
src=$1 site=$2
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait; rm -rf "$work"' EXIT
failures=0
check() {  # check WHAT STATUS WANTED_STATUS STDERR_FILE PATTERN
  local lines
  lines=$(wc -l <"$4")
  if [[ $2 -eq $3 && $lines -eq 1 ]] && grep -Eq "$5" "$4"; then
    echo "ok   $1: $(cat "$4")"
  else
    echo "FAIL $1: status $2 ($3 wanted), $lines lines:"
    cat "$4"
    failures=$((failures + 1))
  fi
}
# A server of someone else's holding a port on the loopback address.
python3 -c '
import socket, time
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen()
print(s.getsockname()[1], flush=True)
time.sleep(120)' >"$work/port" &
pids+=($!)
for _ in $(seq 100); do [[ -s $work/port ]] && break; sleep 0.05; done
port=$(cat "$work/port")

# A server that starts anyway would run on: it is stopped after 10 s.
timeout 10 python3 "$src/scripts/serve_web.py" "$site" "$port" >"$work/out" 2>"$work/err"
status=$?
check "port $port taken" $status 1 "$work/err" \
  "^Port $port is taken: choose another, e.g. scripts/play web $((port + 1))\$"
[[ -s $work/out ]] && { echo "FAIL port taken: something on stdout: $(cat "$work/out")"; failures=$((failures + 1)); }

# A wrong argument is told before anything is installed or built: scripts/play runs here
# from a copy whose setup only says that it ran.
mkdir -p "$work/tree/scripts"
cp "$src/scripts/play" "$src/scripts/preset.sh" "$work/tree/scripts/"
printf '#!/bin/sh\necho "setup ran: the port was not checked first" >&2\nexit 3\n' >"$work/tree/scripts/setup"
chmod +x "$work/tree/scripts/setup"
for bad in 8o80 0 65536; do
  "$work/tree/scripts/play" web "$bad" >"$work/out" 2>"$work/err"
  check "scripts/play web $bad" $? 2 "$work/err" "^Not a port: $bad; .*scripts/play web [0-9]+\$"
done

# The same server on a free port serves the page: the test above is not passing for nothing.
kill "${pids[0]}"
wait "${pids[0]}" 2>/dev/null
python3 "$src/scripts/serve_web.py" "$site" "$port" >"$work/out" 2>"$work/err" &
pids+=($!)
page=""
end=$((SECONDS + 10))
while ((SECONDS < end)); do
  page=$(python3 -c "import urllib.request; print(urllib.request.urlopen('http://127.0.0.1:$port/', timeout=2).read().decode())" 2>/dev/null) && break
  sleep 0.1
done
if grep -q '<canvas id="board"' <<<"$page"; then
  echo "ok   a free port $port serves the page"
else
  echo "FAIL a free port $port serves the page: $(cat "$work/err")"
  failures=$((failures + 1))
fi
exit $((failures > 0))
