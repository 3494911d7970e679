# Sourced by the tests that need an X server of their own.
#
# start_private_xvfb DIR [WIDTHxHEIGHT] starts Xvfb on a screen of that size, 1024 x 768
# unless given. Xvfb picks a free display number itself and writes it out once it is ready,
# so tests side by side never take the same one.
# Waits until the server answers, exports DISPLAY and leaves the server's process id in
# XVFB_PID; returns 1 if the server did not start. Its log is DIR/xvfb.log. Also sets a
# UTF-8 locale: only in one does a window's Chinese title reach X11's WM_NAME, which xdotool
# reads.
start_private_xvfb() {
  local dir="$1" size="${2:-1024x768}"
  export LC_ALL=C.UTF-8
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do [[ -s "$dir/display" ]] && break; sleep 0.05; done
  [[ -s "$dir/display" ]] || return 1
  export DISPLAY=":$(head -1 "$dir/display")"
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
}
