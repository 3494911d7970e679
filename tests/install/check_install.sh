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
echo "1 passed, 0 failed"
