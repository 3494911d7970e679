#!/usr/bin/env bash
# The Windows packages as a user meets them, in a Wine prefix of the test's own:
#  - the zip holds one folder with the program and its README;
#  - the installer asks for no administrator rights, installs silently into the per-user
#    programs folder, adds the Start-menu entry "五子棋" and the uninstall entry under
#    HKCU only;
#  - the game starts from that Start-menu entry on a private Xvfb;
#  - the uninstaller, run as Settings > Apps runs it silently, leaves no file, shortcut or
#    registry key behind; installed into a folder the user chose, it keeps the user's own
#    files there.
#   install_test.sh SOURCE_DIR BUILD_DIR
# Keeps the packages and a screenshot in BUILD_DIR/install-test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/test_tools.sh"
src=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
work=$build/install-test
wine_run=$src/scripts/wine-run

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
mapfile -t packages < <("$src/packaging/windows/make-packages" "$build" "$work")
zip=${packages[0]}
setup=${packages[1]}
name=$(basename "$zip" .zip)

# The zip: one folder, the program and its README; the program is the one installed below.
expected=$(printf '%s\n' "$name/" "$name/README.txt" "$name/gomoku.exe" | sort)
[[ $(unzip -Z1 "$zip" | sort) == "$expected" ]] || fail "zip holds: $(unzip -Z1 "$zip" | xargs)"
unzip -q "$zip" -d "$work/unzipped"
portable=$work/unzipped/$name/gomoku.exe

# Per user: the installer's manifest must not ask Windows to elevate it.
grep -aq 'requestedExecutionLevel level="asInvoker"' "$setup" \
  || fail "the installer asks for administrator rights"

# A copy of the build's prefix, so the round starts from a prefix no install has touched.
"$wine_run" --init
base=${WINEPREFIX:-$src/build/wineprefix}
export WINEPREFIX=$work/prefix
cp -a "$base" "$WINEPREFIX"

start_private_xvfb "$work" || fail "Xvfb did not start"
xvfb=$XVFB_PID
cleanup() {
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

run() { "$wine_run" "$@"; }

# What the prefix holds: its files (less the user's temporary folder, where every NSIS
# uninstaller leaves its running copy for Windows to remove) and the user's registry. Wine
# writes the registry to disk when its server ends, so every process is waited for first.
snapshot() {
  timeout 60 wineserver -w
  (cd "$WINEPREFIX" && find drive_c | grep -vE '^drive_c/users/[^/]+/(AppData/Local/)?Temp/' | sort) \
    >"$work/$1.files"
  grep -v '^#time=' "$WINEPREFIX/user.reg" | sed -E 's/^(\[.*\]) [0-9]+$/\1/' >"$work/$1.reg"
}

# Nothing of the game may be left after an uninstall: the files and the user's registry are
# as they were before the install, and nothing of it was ever written machine-wide.
expect_as_before() {
  snapshot "$1"
  diff "$work/before.files" "$work/$1.files" >&2 || fail "files left after $1"
  diff "$work/before.reg" "$work/$1.reg" >&2 || fail "registry entries left after $1"
  ! grep -qi 'gomoku' "$WINEPREFIX/system.reg" || fail "the installer wrote to HKEY_LOCAL_MACHINE"
}

snapshot before
users=("$WINEPREFIX"/drive_c/users/*)
home=
for u in "${users[@]}"; do [[ $(basename "$u") != Public ]] && home=$u; done
[[ -n $home ]] || fail "no user folder in the prefix"
rel_home=${home#"$WINEPREFIX"/}
start_menu="$rel_home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
shortcut="$start_menu/五子棋.lnk"
key='[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Gomoku]'

# 1. Default folder: %LOCALAPPDATA%\Programs\Gomoku.
run "$setup" /S
snapshot installed
instdir=$rel_home/AppData/Local/Programs/Gomoku
new_files=$(comm -13 "$work/before.files" "$work/installed.files")
expected=$(printf '%s\n' "$rel_home/AppData/Local/Programs" "$instdir" "$instdir/README.txt" \
  "$instdir/gomoku.exe" "$instdir/uninstall.exe" "$shortcut" | sort)
[[ $new_files == "$expected" ]] || fail "the install added:"$'\n'"$new_files"
cmp "$portable" "$WINEPREFIX/$instdir/gomoku.exe" || fail "the installed program is not the zip's"
grep -qF "$key" "$work/installed.reg" || fail "no uninstall entry under HKEY_CURRENT_USER"
entry=$(K=$key awk '$0 == ENVIRON["K"] { on = 1; next } on && /^$/ { exit } on' "$work/installed.reg")
grep -qF '"DisplayName"="\x4e94\x5b50\x68cb"' <<<"$entry" || fail "uninstall entry is not named 五子棋"
# shellcheck disable=SC1003  # the registry file's own escapes, read literally
grep -qF '"QuietUninstallString"="\"C:\\users\\' <<<"$entry" || fail "no silent uninstall command"
! grep -qi 'gomoku' "$WINEPREFIX/system.reg" || fail "the installer wrote to HKEY_LOCAL_MACHINE"

# The game starts from its Start-menu entry, and it is the installed copy that runs.
# start.exe waits while Windows reports a shortcut it cannot open.
timeout 30 "$wine_run" start /unix "$WINEPREFIX/$shortcut" || fail "the Start-menu entry does not open"
win=$(timeout 30 xdotool search --sync --onlyvisible --name '^五子棋$' | head -1) || true
[[ -n $win ]] || fail "no game window after starting the Start-menu entry"
pid=$(xdotool getwindowpid "$win")
tr '\0' ' ' <"/proc/$pid/cmdline" | grep -qF 'AppData\Local\Programs\Gomoku\gomoku.exe' \
  || fail "the window is not the installed program's: $(tr '\0' ' ' <"/proc/$pid/cmdline")"
import -window root "$work/installed-game.png"

# While the game runs, neither a new install nor the uninstaller may touch it: a silent run
# stops and changes nothing. (_?= runs the uninstaller in place, so its status is seen.)
win_instdir=C:/${instdir#drive_c/}
win_instdir=${win_instdir//\//\\}
status=0
run "$setup" /S || status=$?
[[ $status -ne 0 ]] || fail "the installer went on while the game was running"
status=0
run "$WINEPREFIX/$instdir/uninstall.exe" /S "_?=$win_instdir" || status=$?
[[ $status -ne 0 ]] || fail "the uninstaller went on while the game was running"
for f in "$instdir/gomoku.exe" "$instdir/uninstall.exe" "$shortcut"; do
  [[ -f $WINEPREFIX/$f ]] || fail "$f gone while the game was running"
done
run reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Gomoku' >/dev/null \
  || fail "uninstall entry gone while the game was running"
# Closed as a user closes it: taskkill without /f sends the window WM_CLOSE.
run taskkill /im gomoku.exe >/dev/null
for _ in $(seq 100); do
  [[ -e /proc/$pid ]] || break
  sleep 0.1
done
[[ ! -e /proc/$pid ]] || fail "the game did not close"

# Settings > Apps runs the uninstall entry's command; silently, that is QuietUninstallString.
run "$WINEPREFIX/$instdir/uninstall.exe" /S
expect_as_before uninstalled

# 2. A folder the user chose, named with spaces and Chinese, already holding a file of theirs.
mine="drive_c/我的 五子棋"
mkdir -p "$WINEPREFIX/$mine"
echo "棋谱" >"$WINEPREFIX/$mine/棋谱.txt"
# /D= must come last and unquoted, as a user types it; Wine would quote one argument with a
# space in it, so the folder's two words go as two arguments.
run "$setup" /S '/D=C:\我的' '五子棋'
timeout 60 wineserver -w
for f in gomoku.exe README.txt uninstall.exe; do
  [[ -f $WINEPREFIX/$mine/$f ]] || fail "$f not installed into the chosen folder"
done
[[ -f $WINEPREFIX/$shortcut ]] || fail "no Start-menu entry after installing into the chosen folder"
run "$WINEPREFIX/$mine/uninstall.exe" /S
timeout 60 wineserver -w
[[ $(ls -A "$WINEPREFIX/$mine") == 棋谱.txt ]] \
  || fail "the uninstaller did not keep exactly the user's file: $(ls -A "$WINEPREFIX/$mine")"
rm -r "${WINEPREFIX:?}/$mine"
expect_as_before "uninstalled-from-chosen-folder"

echo "zip, install, start from the Start menu and uninstall: all clean"
