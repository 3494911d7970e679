#!/usr/bin/env bash
# Plays the real program on Wayland: weston runs nested in a private Xvfb with its X11
# backend, so the X server's mouse and keyboard (xdotool) reach the game through the
# compositor, and the X server's screen shows what weston composes. The test plays a game to
# a win, closes the message, opens the About box, asks for maximise and full screen through
# the title bar's button and through weston's key bindings, and plays on. The process must
# stay up, the board must stay 550 x 550 and look as it does on X11.
# APP_ID is the id the desktop knows the game by, which it must send as its app_id.
#   play_under_weston.sh GAME APP_ID [scale2]
# With "scale2" as third argument it runs the game at QT_SCALE_FACTOR=2 instead, in a window
# larger than the screen, asks for maximise and full screen by key twice each, and checks that
# the game stays up and the window comes back to the same size every time. Both check the
# protocol trace: every frame of a maximised or full-screen window declares the configured size.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/test_tools.sh"
game="$1"
app_id="$2"
mode="${3:-play}"
# GOMOKU_E2E_SHOTS=DIR keeps the screenshots there for a look.
weston_test_begin "$mode"

start_private_xvfb "$work" || fail "Xvfb did not start"
pids+=("$XVFB_PID")

shot() { import -window root "$work/$1.png"; }
board_box_of() { board_box "$work/$1.png"; }
crop_board() { convert "$work/$1.png" -crop "$(board_box_of "$1")" +repage "$work/$1-board.png"; }

# The picture on X11 first, from the same program on the bare X server.
[[ $mode == play ]] && {
QT_QPA_PLATFORM=xcb "$game" >"$work/x11.log" 2>&1 &
x11pid=$!
for _ in $(seq 100); do
  shot x11
  [[ $(board_box_of x11) == 550x550+* ]] && break
  sleep 0.1
done
kill "$x11pid"
wait "$x11pid" 2>/dev/null || true
crop_board x11
}

# weston on the same X server.
socket=gomoku-test
start_nested_weston "$work" "$socket" || fail "weston did not start"
pids+=("$WESTON_PID")

configured_more() { [[ $(configures "$1") -gt $2 ]]; }
own_again() { [[ $(declared_geometry) == "$own" ]]; }
# Asks for a state and waits until the compositor has configured it and the game is back.
ask() {
  local what=$1 size=$2 before
  before=$(configures "$size")
  shift 2
  xdotool "$@"
  within 50 configured_more "$size" "$before" || fail "no $what configure from weston"
  sleep 0.5
  game_alive "after: $what"
}

# Waits up to 5 s for the window to declare its own size again.
back_to_own() {
  within 50 own_again || fail "after $1 the window is $(declared_geometry), was $own"
}

if [[ $mode == scale2 ]]; then
  WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland QT_SCALE_FACTOR=2 WAYLAND_DEBUG=1 "$game" \
    >"$work/game.log" 2>&1 &
  GAME_PID=$!
  pids+=("$GAME_PID")
  for _ in $(seq 100); do grep -q 'ack_configure' "$work/game.log" && break; sleep 0.1; done
  # Its own size: the geometry once it has not changed for a second.
  own=""
  for _ in $(seq 10); do
    [[ -n "$own" && $(declared_geometry) == "$own" ]] && break
    own=$(declared_geometry)
    sleep 1
  done
  [[ -n "$own" ]] || fail "no window"
  for round in 1 2; do
    ask "maximise key ($round)" "1024, 736" key super+shift+m
    back_to_own "maximise"
    ask "full-screen key ($round)" "1024, 768" key super+shift+f
    back_to_own "full screen"
  done
  shot scale2
  python3 "$(dirname "${BASH_SOURCE[0]}")/configured_commits.py" "$work/game.log" || fail "trace"
  echo "1 passed, 0 failed"
  exit 0
fi

WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$game" >"$work/game.log" 2>&1 &
GAME_PID=$!
pids+=("$GAME_PID")
box=""
align_weston_pointer
xdotool mousemove 1000 760
for _ in $(seq 100); do
  shot start
  box=$(board_box_of start)
  [[ $box == 550x550+* ]] && break
  sleep 0.1
done
[[ $box == 550x550+* ]] || fail "no 550 x 550 board on screen: $box"
IFS='+' read -r _ left top <<<"$box"
grep -qF "set_app_id(\"$app_id\")" "$work/game.log" || fail "app_id"
crop_board start
diff=$(compare -metric AE "$work/x11-board.png" "$work/start-board.png" null: 2>&1 || true)
[[ "$diff" == 0 ]] || fail "the board differs from X11 in $diff pixels"

# Qt draws the title bar itself: 30 px high, above the 20 px menu; maximise is the middle
# of its three buttons.
title_y=$((top - 35))
max_x=$((left + 513))
menu_y=$((top - 10))
# Counts the windows the game has mapped and not destroyed, from its protocol log.
toplevels() {
  echo $(($(grep -c -- '-> xdg_surface@[0-9]*.get_toplevel' "$work/game.log") -
    $(grep -c -- '-> xdg_toplevel@[0-9]*.destroy()' "$work/game.log")))
}
wait_toplevels() {
  for _ in $(seq 50); do [[ $(toplevels) -eq $1 ]] && return 0; sleep 0.1; done
  fail "expected $1 windows, have $(toplevels) ($2)"
}
# weston draws the pointer into its picture: it is parked at 1000, 760, and a picture is read
# only once it shows the pointer's white there, no longer over the board.
parked() {
  [[ $(convert "$work/$1.png" -crop 16x8+999+760 +repage -fill black +opaque white \
    -format "%[fx:mean*w*h]" info:) != 0 ]]
}
# Waits up to 5 s for the board to be back in its place at its size.
board_stays() {
  xdotool mousemove 1000 760
  for _ in $(seq 25); do
    shot "$1"
    [[ $(board_box_of "$1") == "550x550+$left+$top" ]] && parked "$1" && return 0
    sleep 0.2
  done
  fail "$1: board is $(board_box_of "$1")"
}

# The player keeps to the rim and makes no threat; the computer builds its five and wins.
mapfile -t moves < <(edge_moves)
for cell in "${moves[@]}"; do
  read -r cx cy <<<"$cell"
  click_cell "$left" "$top" "$cx" "$cy"
  sleep 0.3
  [[ $(toplevels) -eq 2 ]] && break
done
[[ $(toplevels) -eq 2 ]] || fail "no winner's message after ${#moves[@]} moves"
game_alive "after: the win"
shot message
# The message has the keyboard: Enter presses its OK button.
xdotool key Return
wait_toplevels 1 "closing the message"

# The About box, through the menu; weston's key bindings ask it to maximise and fill the screen.
xdotool mousemove $((left + 60)) "$menu_y" click 1
sleep 0.4
xdotool key Down Return
wait_toplevels 2 "opening the About box"
sleep 0.3
shot about
ask "About box maximise" "1024, 736" key super+shift+m
ask "About box full screen" "1024, 768" key super+shift+f
xdotool key Return
wait_toplevels 1 "closing the About box"
game_alive "after: the About box"

# The main window: the title bar's maximise button, then weston's bindings.
ask "maximise button" "1024, 736" mousemove "$max_x" "$title_y" click 1
board_stays after-button
ask "maximise key" "1024, 736" key super+shift+m
board_stays after-maximise
ask "full-screen key" "1024, 768" key super+shift+f
board_stays after-fullscreen
grep -q "Protocol error" "$work/game.log" && fail "protocol error"

# Play on: a new game through the menu and a stone where the click was.
xdotool mousemove $((left + 20)) "$menu_y" click 1
sleep 0.4
xdotool key Down Return
sleep 0.5
click_cell "$left" "$top" 3 7
sleep 0.5
game_alive "after: playing on"
board_stays play-on
on_board=$(stones "$work/play-on.png" "$left" "$top") || fail "the board at play-on"
grep -qx "3 7 black" <<<"$on_board" || fail "no black stone at (3, 7): $on_board"
whites=$(grep -c 'white$' <<<"$on_board" || true)
[[ $whites -eq 1 ]] || fail "the computer answered with $whites stones"
python3 "$(dirname "${BASH_SOURCE[0]}")/configured_commits.py" "$work/game.log" || fail "trace"
echo "1 passed, 0 failed"
