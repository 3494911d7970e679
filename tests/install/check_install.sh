#!/usr/bin/env bash
# Installs the build into a staging folder and checks that every file is in its place and
# that the menu entry and the AppStream data pass the desktop's own validators.
set -euo pipefail
build="$1"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
id=com.direra.gomoku
expected=(
  usr/bin/gomoku
  "usr/share/applications/$id.desktop"
  "usr/share/metainfo/$id.metainfo.xml"
)
for size in 16 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
actual=$(cd "$stage" && find . -type f | sed 's|^\./||' | sort)
want=$(printf '%s\n' "${expected[@]}" | sort)
[[ "$actual" == "$want" ]] || fail "installed files differ:"$'\n'"$(diff <(echo "$want") <(echo "$actual"))"
[[ -x "$stage/usr/bin/gomoku" ]] || fail "program not executable"

for size in 16 32 48 64 128 256; do
  got=$(identify -format '%wx%h %[channels]' "$stage/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
  [[ "$got" == "${size}x${size} srgba" ]] || fail "icon $size is $got"
done

desktop-file-validate "$stage/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$stage/usr/share/metainfo/$id.metainfo.xml"
grep -qx 'Name=五子棋' "$stage/usr/share/applications/$id.desktop" || fail "menu name"
grep -qx 'Categories=Game;BoardGame;' "$stage/usr/share/applications/$id.desktop" || fail "categories"
# The running window must announce what the menu entry expects, so that a taskbar groups it
# with the entry's icon: on X11 the window class (ASCII) is StartupWMClass; on Wayland the
# app_id is the entry's file name (the Wayland test checks what the game sends).
wmclass=$(sed -n 's/^StartupWMClass=//p' "$stage/usr/share/applications/$id.desktop")
[[ "$wmclass" == "$id" ]] || fail "StartupWMClass is '$wmclass', the entry is $id.desktop"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$stage.display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [[ -s "$stage.display" ]] && break; sleep 0.05; done
display=":$(head -1 "$stage.display")"
rm -f "$stage.display"
trap 'kill $game $xvfb 2>/dev/null || true; rm -rf "$stage"' EXIT
game=""
for _ in $(seq 50); do DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$display QT_QPA_PLATFORM=xcb "$stage/usr/bin/gomoku" >/dev/null 2>&1 &
game=$!
win=$(DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --name '^五子棋$' | head -1)
announced=$(DISPLAY=$display xprop -id "$win" WM_CLASS)
echo "$announced"
[[ "$announced" == "WM_CLASS(STRING) = \"gomoku\", \"$wmclass\"" ]] ||
  fail "the window announces $announced, the entry expects class $wmclass"
LC_ALL=C grep -q '[^ -~]' <<<"$announced" && fail "WM_CLASS is not ASCII: $announced"
echo "1 passed, 0 failed"
