#!/usr/bin/env bash
# A compositor that stalls for a moment must not end the game. While the five blinks (a frame
# every 300 ms), weston is stopped with a frame of the game's on its way, so the frame's
# callback comes far later than Qt's 100 ms; meanwhile weston's key for maximise or full screen
# is pressed, and weston handles it once it runs again. The game must stay up; from the
# acknowledged maximised or full-screen configure until the normal one, every commit must
# declare exactly the configured size (configured_commits.py reads that from the game's
# WAYLAND_DEBUG trace); and the window must come back to its own size.
#   freeze_under_weston.sh GAME SCALE maximise|fullscreen
# SCALE is QT_SCALE_FACTOR: 1, or 2 for a window larger than the screen.
set -euo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/../support/test_tools.sh"
game="$1"
scale="$2"
state="$3"
case "$state" in
  maximise) key=super+shift+m size="1024, 736" ;;
  fullscreen) key=super+shift+f size="1024, 768" ;;
  *) echo "usage: $0 GAME SCALE maximise|fullscreen" >&2; exit 2 ;;
esac
weston_test_begin "freeze-$scale-$state"

start_private_xvfb "$work" || fail "Xvfb did not start"
pids+=("$XVFB_PID")
socket=gomoku-test
start_nested_weston "$work" "$socket" || fail "weston did not start"
pids+=("$WESTON_PID")
WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland QT_SCALE_FACTOR="$scale" WAYLAND_DEBUG=1 "$game" \
  >"$work/game.log" 2>&1 &
GAME_PID=$!
pids+=("$GAME_PID")

# The game window's objects: the first xdg_surface it makes, and its wl_surface.
ids() { grep -m1 -o -- '-> xdg_wm_base@[0-9]*.get_xdg_surface(new id xdg_surface@[0-9]*, wl_surface@[0-9]*' "$work/game.log"; }
within 100 ids >/dev/null || fail "no window"
read -r xdg surface < <(ids | sed 's/.*xdg_surface@\([0-9]*\), wl_surface@\([0-9]*\)/\1 \2/')
geometry() { declared_geometry "$xdg"; }
commits() { grep -c -- "-> wl_surface@$surface.commit()" "$work/game.log" || true; }
count() { grep -c -- "$1" "$work/game.log" || true; }

# The board on screen; the menu bar is just above its top-left corner.
board_seen() {
  import -window root "$work/start.png"
  box=$(board_box "$work/start.png")
  [[ $box == *x*+*+* && $box != 0x0* ]]
}
within 100 board_seen || fail "no board on screen"
IFS='+' read -r _ left top <<<"$box"

align_weston_pointer
popups=$(count 'get_popup(')
xdotool mousemove $((left + 20 * scale)) $((top - 10 * scale)) click 1
menu_open() { [[ $(count 'get_popup(') -gt $popups ]]; }
within 50 menu_open || fail "the menu did not open"
# 自动演示, the third item: the computer plays a game to its five, which then blinks.
xdotool key Down Down Down Return

# Blinking: the last three frames 200 ms or more apart (on a loaded machine the
# demonstration's last moves can look alike; the stall needs only a frame on its way).
blinking() {
  grep -- "-> wl_surface@$surface.commit()" "$work/game.log" | tail -4 |
    awk -F'[][]' -v steady=1 'NR > 1 && $2 - t < 200 { steady = 0 } { t = $2 } END { exit !(NR == 4 && steady) }'
}
within 150 blinking || fail "the five does not blink"
game_alive "before the freeze"
own=$(geometry)

# weston stops; the next blink's frame goes out and its callback waits. Once Qt's 100 ms have
# passed, the key is pressed; weston reads it when it runs again.
before=$(commits)
kill -STOP "$WESTON_PID"
sent() { [[ $(commits) -gt $before ]]; }
if ! within 30 sent; then fail "no frame went out while weston was stopped"; fi
sleep 0.4
xdotool key "$key"
sleep 0.1
kill -CONT "$WESTON_PID"

configured() { [[ $(configures "$size") -gt 0 ]]; }
within 50 configured || { game_alive "after the $state key"; fail "no $state configure from weston"; }
back() { [[ $(geometry) == "$own" ]]; }
within 50 back || { game_alive "after the $state configure"; fail "after $state the window is $(geometry), was $own"; }
sleep 0.3
game_alive "after the $state configure"
python3 "$here/configured_commits.py" "$work/game.log" --late-callback 400 || fail "trace"
echo "1 passed, 0 failed"
