# shellcheck shell=bash
# Sourced by the shell tests that need an X server of their own; the work is done by
# test_tools.py beside this file, which the Python tests and measurement scripts use too.
TEST_TOOLS_PY="$(dirname "${BASH_SOURCE[0]}")/test_tools.py"

# start_private_xvfb DIR [WIDTHxHEIGHT [XVFB_ARG...]] starts Xvfb, 1024 x 768 unless told,
# on a display number it picks itself once free, so tests side by side never take the same
# one. Exports DISPLAY and leaves the server's process id in XVFB_PID; returns 1 if the
# server did not start. Its log is DIR/xvfb.log. Also sets a UTF-8 locale: only in one does a
# window's Chinese title reach X11's WM_NAME, which xdotool reads.
start_private_xvfb() {
  export LC_ALL=C.UTF-8
  local started
  started=$(python3 "$TEST_TOOLS_PY" xvfb "$@") || return 1
  # shellcheck disable=SC2034 # read by the test that sources this
  read -r DISPLAY XVFB_PID <<<"$started"
  export DISPLAY
}

# click_cell LEFT TOP X Y clicks cell (X, Y) of the board picture whose corner is at LEFT, TOP.
# The click points along either axis are asked for once: a Python start a click would cost a
# second or more on a busy machine.
CELL_CENTRES=()
click_cell() {
  [[ ${#CELL_CENTRES[@]} -gt 0 ]] || mapfile -t CELL_CENTRES < <(python3 "$TEST_TOOLS_PY" cell-centres)
  xdotool mousemove $(($1 + CELL_CENTRES[$3])) $(($2 + CELL_CENTRES[$4])) click 1
}

# The player's clicks along the board's edge, "X Y" a line: they make no threat, and the
# computer wins within them.
edge_moves() { python3 "$TEST_TOOLS_PY" edge-moves; }

# stones PICTURE LEFT TOP: the stones on the board picture at LEFT, TOP in a screenshot,
# "X Y black" or "X Y white" a line.
stones() { python3 "$TEST_TOOLS_PY" stones "$@"; }

# board_box PICTURE: the board's bounding box in a screenshot, "WxH+X+Y": every pixel of the
# board's own colour.
# The colour is asked for once, as the click points are.
BOARD_COLOUR=
board_box() {
  [[ -n $BOARD_COLOUR ]] || BOARD_COLOUR=$(python3 "$TEST_TOOLS_PY" board-colour)
  convert "$1" -fill black +opaque "$BOARD_COLOUR" -fill white -opaque "$BOARD_COLOUR" \
    -format "%@" info: 2>/dev/null
}

# start_nested_weston DIR SOCKET starts weston on the private X server (its X11 backend, so
# xdotool's mouse and keys reach Wayland clients through it), with its software renderer and a
# runtime directory of its own in DIR, which it exports as XDG_RUNTIME_DIR. Leaves the process
# id in WESTON_PID; if no socket came within 10 s weston is stopped and it returns 1. Its log
# is DIR/weston.log.
start_nested_weston() {
  export XDG_RUNTIME_DIR="$1/runtime"
  # shellcheck disable=SC2034 # read by the test that sources this
  WESTON_PID=$(python3 "$TEST_TOOLS_PY" weston "$1" "$2") || return 1
}

# weston's X11 backend moves its pointer by the X pointer's motion rather than to its place,
# from wherever it happened to start. Pushed into two opposite corners in turn, weston's
# pointer stops at the screen's edges, and both pointers meet at 0, 0; from there on xdotool's
# positions are weston's.
align_weston_pointer() { xdotool mousemove 0 0 mousemove 1023 767 mousemove 0 0; }

# ---- The game under weston, read from its protocol trace --------------------------------
# The shell tests that run the game on Wayland start with weston_test_begin (below), which
# sets GAME_LOG, the file the game's WAYLAND_DEBUG=1 trace goes to, and set GAME_PID to its
# process.

# within TENTHS COMMAND...: runs COMMAND until it succeeds, for up to TENTHS tenths of a second;
# its last status.
within() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do "$@" && return 0; sleep 0.1; done
  "$@"
}

# game_alive WHEN: fails the test unless the game is still running.
game_alive() { kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended $1"; }

# game_errors: the trace's first error lines, said on a failure.
game_errors() { [[ -z "${GAME_LOG:-}" ]] || grep -m3 -i "error" "$GAME_LOG" >&2 || true; }

# declared_geometry [XDG_SURFACE]: the window geometry the game last declared to weston, for
# one xdg_surface (its number) or any.
declared_geometry() {
  grep -o -- "-> xdg_surface@${1:-[0-9]*}.set_window_geometry([^)]*)" "$GAME_LOG" | tail -1 |
    sed 's/.*(//;s/)//'
}

# configures SIZE: how many times weston configured a toplevel at SIZE, "WIDTH, HEIGHT".
configures() { grep -c -- "xdg_toplevel@[0-9]*.configure($1" "$GAME_LOG" || true; }

# weston_test_begin NAME: what a Wayland test starts with: a work folder (work), the processes
# to stop at its end (pids, which the test adds to) and GAME_LOG in work. Its fail MESSAGE (below)
# keeps the trace as game-NAME.log.
weston_test_begin() {
  WESTON_TEST=$1
  work=$(mktemp -d)
  pids=()
  GAME_LOG="$work/game.log"
  trap weston_test_end EXIT
}
# With GOMOKU_E2E_SHOTS=DIR set the screenshots (work/*.png) go there however the test ended.
weston_test_end() {
  # A stopped weston must run again to take its signal.
  [[ -z "${WESTON_PID:-}" ]] || kill -CONT "$WESTON_PID" 2>/dev/null || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  if [[ -n "${GOMOKU_E2E_SHOTS:-}" ]] && mkdir -p "$GOMOKU_E2E_SHOTS"; then
    cp "$work"/*.png "$GOMOKU_E2E_SHOTS"/ 2>/dev/null || true
  fi
  rm -rf "$work"
}

# fail MESSAGE: ends a Wayland test, saying why with the trace's first errors, and keeps the
# trace with the screenshots in GOMOKU_E2E_SHOTS (by default a folder in TMPDIR). Tests that
# are not Wayland's define their own.
fail() {
  echo "FAIL: $*" >&2
  game_errors
  GOMOKU_E2E_SHOTS="${GOMOKU_E2E_SHOTS:-${TMPDIR:-/tmp}/gomoku-weston-failure}"
  if mkdir -p "$GOMOKU_E2E_SHOTS"; then cp "$GAME_LOG" "$GOMOKU_E2E_SHOTS/game-$WESTON_TEST.log" 2>/dev/null || true; fi
  echo "the trace and screenshots are kept in $GOMOKU_E2E_SHOTS" >&2
  exit 1
}
