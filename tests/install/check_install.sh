#!/usr/bin/env bash
# Installs the build into a staging folder and checks that every file is in its place and
# that the menu entry and the AppStream data pass the desktop's own validators; then packs
# the same build into a .deb and lets lintian check it against Debian's policy.
#   check_install.sh BUILD_DIR APP_ID
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/test_tools.sh"
build="$1"
id="$2"  # the menu entry's, icons' and AppStream data's file name
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$stage/root" cmake --install "$build" --prefix /usr >/dev/null
root="$stage/root"
expected=(
  usr/games/gomoku
  "usr/share/applications/$id.desktop"
  "usr/share/metainfo/$id.metainfo.xml"
  usr/share/man/man6/gomoku.6.gz
  usr/share/doc/gomoku/copyright
  usr/share/doc/gomoku/changelog.gz
)
for size in 16 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
actual=$(cd "$root" && find . -type f | sed 's|^\./||' | sort)
want=$(printf '%s\n' "${expected[@]}" | sort)
[[ "$actual" == "$want" ]] || fail "installed files differ:"$'\n'"$(diff <(echo "$want") <(echo "$actual"))"
[[ -x "$root/usr/games/gomoku" ]] || fail "program not executable"

for size in 16 32 48 64 128 256; do
  got=$(identify -format '%wx%h %[channels]' "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
  [[ "$got" == "${size}x${size} srgba" ]] || fail "icon $size is $got"
done

desktop="$root/usr/share/applications/$id.desktop"
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"
grep -qx 'Name=五子棋' "$desktop" || fail "menu name"
grep -qx 'Categories=Game;BoardGame;' "$desktop" || fail "categories"
# The menu entry names the program where this install put it.
grep -qx 'Exec=/usr/games/gomoku' "$desktop" || fail "menu entry: $(grep '^Exec=' "$desktop")"
DESTDIR="$stage/home" cmake --install "$build" --prefix /home/someone/.local >/dev/null
grep -qx 'Exec=/home/someone/.local/games/gomoku' \
  "$stage/home/home/someone/.local/share/applications/$id.desktop" || fail "menu entry under ~/.local"

# The package of this build; only the optimised one of scripts/package carries Debian's
# hardening flags, so lintian's informational notes are not counted here.
cpack --config "$build/CPackConfig.cmake" -B "$stage/package" >"$stage/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$stage/cpack.log")"
deb=$(ls "$stage"/package/gomoku_*.deb)
status=0
lintian --fail-on error,warning "$deb" >"$stage/lintian.txt" 2>&1 || status=$?
grep -v 'running with root privileges' "$stage/lintian.txt" || true
[[ $status -eq 0 ]] || fail "lintian found errors or warnings in the package"

# The running window must announce what the menu entry expects, so that a taskbar groups it
# with the entry's icon: on X11 the window class (ASCII) is StartupWMClass; on Wayland the
# app_id is the entry's file name (the Wayland test checks what the game sends).
wmclass=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[[ "$wmclass" == "$id" ]] || fail "StartupWMClass is '$wmclass', the entry is $id.desktop"
start_private_xvfb "$stage" || fail "Xvfb did not start"
game=""
trap 'kill $game $XVFB_PID 2>/dev/null || true; rm -rf "$stage"' EXIT
QT_QPA_PLATFORM=xcb "$root/usr/games/gomoku" >/dev/null 2>&1 &
game=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name '^五子棋$' | head -1)
announced=$(xprop -id "$win" WM_CLASS)
echo "$announced"
[[ "$announced" == "WM_CLASS(STRING) = \"gomoku\", \"$wmclass\"" ]] ||
  fail "the window announces $announced, the entry expects class $wmclass"
LC_ALL=C grep -q '[^ -~]' <<<"$announced" && fail "WM_CLASS is not ASCII: $announced"
echo "1 passed, 0 failed"
