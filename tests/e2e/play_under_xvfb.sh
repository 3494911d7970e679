#!/usr/bin/env bash
# Plays one game against the real program on a private Xvfb server, through the X server's
# own mouse and keyboard, and checks what the screen shows.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/private_xvfb.sh"
game="$1"
work=$(mktemp -d)
pids=()
# GOMOKU_E2E_SHOTS=DIR keeps the screenshots there for a look.
cleanup() {
  kill "${pids[@]}" 2>/dev/null || true
  [[ -n "${GOMOKU_E2E_SHOTS:-}" ]] && mkdir -p "$GOMOKU_E2E_SHOTS" && cp "$work"/*.png "$GOMOKU_E2E_SHOTS"/
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  GOMOKU_E2E_SHOTS="${GOMOKU_E2E_SHOTS:-${TMPDIR:-/tmp}/gomoku-e2e-failure}"
  echo "screenshots kept in $GOMOKU_E2E_SHOTS" >&2
  exit 1
}

start_private_xvfb "$work" || fail "Xvfb did not start"
pids+=("$XVFB_PID")

"$game" >"$work/game.log" 2>&1 &
pids+=($!)
title='^五子棋$'
main=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" | head -1)
eval "$(xdotool getwindowgeometry --shell "$main")"
left=$X
top=$((Y + HEIGHT - 550))  # the board fills the client area below the menu bar
[[ $WIDTH -eq 550 ]] || fail "window is $WIDTH px wide"

shot() { import -window root "$work/$1.png"; }
# Colour of every cell's centre, one line a cell: sampling the 500 px grid at 20 x 20
# picks the middle pixel of each 25 px square.
cells() {
  convert "$work/$1.png" -crop "500x500+$((left + 25))+$((top + 25))" +repage \
    -sample 20x20 -depth 8 txt:- | tail -n +2
}
count() { cells "$1" | grep -c "$2" || true; }
pixel() { convert "$work/$1.png" -format "%[pixel:p{$2,$3}]" info:; }
click_cell() {
  xdotool mousemove $((left + 25 + 25 * $1 + 12)) $((top + 25 + 25 * $2 + 12)) click 1
}
boxes() { xdotool search --onlyvisible --name "$title" 2>/dev/null | grep -vx "$main" || true; }

shot start
[[ $(pixel start $((left + 10)) $((top + 10))) == "srgb(200,200,0)" ]] || fail "board colour"
[[ $(count start '#FFFFFF') -eq 0 && $(count start '#000000') -eq 0 ]] || fail "board not empty"

# The player keeps to the rim, far from the computer's centre block, and makes no threat;
# the computer builds its line and wins.
box=""
for cell in "0 0" "0 2" "0 4" "2 0" "4 0" "0 6" "6 0" "19 19" "19 17" "17 19" "19 15" "15 19" \
            "0 19" "2 19" "0 17" "19 0" "17 0" "19 2" "0 8" "8 0"; do
  read -r cx cy <<<"$cell"
  click_cell "$cx" "$cy"
  sleep 0.3
  box=$(boxes | head -1)
  [[ -n "$box" ]] && break
done
[[ -n "$box" ]] || fail "no winner's message after 20 moves"
shot message

# Close the message as a user would: focus it and press Enter.
xdotool windowfocus "$box" 2>/dev/null || true
xdotool key Return
for _ in $(seq 30); do [[ -z "$(boxes)" ]] && break; sleep 0.1; done
[[ -z "$(boxes)" ]] || fail "message box still open"

# The winning five blinks: one colour's count swings by exactly five between phases.
# Screenshots are slow on a busy machine, so look for up to 5 s until both phases are seen.
whites=() blacks=()
spread() { printf '%s\n' "$@" | sort -n | sed -n '1p;$p' | paste -sd' ' | awk '{print $2-$1}'; }
for i in $(seq 1 40); do
  shot "blink$i"
  whites+=("$(count "blink$i" '#FFFFFF')")
  blacks+=("$(count "blink$i" '#000000')")
  ws=$(spread "${whites[@]}")
  bs=$(spread "${blacks[@]}")
  [[ $i -ge 4 && ($ws -ne 0 || $bs -ne 0) ]] && break
  sleep 0.1
done
echo "white stones seen: ${whites[*]}; black stones seen: ${blacks[*]}"
[[ ($ws -eq 5 && $bs -eq 0) || ($ws -eq 0 && $bs -eq 5) ]] || fail "no blinking five"
[[ $(cells blink1 | grep -c "^0,0:.*#000000") -eq 1 ]] || fail "player's first stone not at (0, 0)"

# A finished game takes no clicks.
before=$(count blink1 '#000000')
click_cell 10 19
sleep 0.4
shot after
[[ $(count after '#000000') -eq $before || $bs -ne 0 ]] || fail "click changed a finished game"
[[ -z "$(boxes)" ]] || fail "unexpected message"

# A window manager that ignores the fixed size makes the window larger: the board keeps its
# place and size, and the rest is black.
xdotool windowsize "$main" 800 700
sleep 0.5
shot larger
eval "$(xdotool getwindowgeometry --shell "$main")"
[[ $WIDTH -eq 800 && $HEIGHT -eq 700 ]] || fail "window not resized: ${WIDTH}x$HEIGHT"
[[ $(pixel larger $((left + 10)) $((top + 10))) == "srgb(200,200,0)" ]] || fail "board moved"
for at in "$((left + 600)) $((top + 100))" "$((left + 100)) $((top + 600))" "$((left + 790)) $((top + 640))"; do
  read -r px py <<<"$at"
  [[ $(pixel larger "$px" "$py") == "srgb(0,0,0)" ]] || fail "not black at $at: $(pixel larger "$px" "$py")"
done
echo "1 passed, 0 failed"
