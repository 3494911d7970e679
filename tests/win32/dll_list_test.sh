#!/usr/bin/env bash
# The Windows program must run from a bare folder (the zip) on any Windows 10 or later: it
# may import only DLLs that come with Windows, never MinGW's runtime (libstdc++-6.dll,
# libgcc_s_seh-1.dll, libwinpthread-1.dll), and it must be a 64-bit GUI program, not one
# that opens a console window beside the game.
#   dll_list_test.sh OBJDUMP EXE
set -euo pipefail
objdump=$1
exe=$2

# Windows' own DLLs, lower case.
system_dlls='kernel32|user32|gdi32|shell32|comctl32|advapi32|ole32|oleaut32|oleacc|uxtheme|dwmapi'
system_dlls+='|shcore|comdlg32|shlwapi|msimg32|version|winmm|msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+'

headers=$("$objdump" -p "$exe")
dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
echo "$exe imports:" "$(tr '\n' ' ' <<<"$dlls")"

status=0
if [[ -z $dlls ]]; then
  echo "FAIL: no imported DLLs found" >&2
  status=1
fi
while read -r dll; do
  [[ -z $dll ]] && continue
  if ! grep -qiE "^($system_dlls)\.dll$" <<<"$dll"; then
    echo "FAIL: $dll does not come with Windows" >&2
    status=1
  fi
done <<<"$dlls"
if ! grep -qE '^Magic[[:space:]]+020b' <<<"$headers"; then
  echo "FAIL: not a 64-bit (PE32+) program" >&2
  status=1
fi
if ! grep -qE '^Subsystem[[:space:]]+00000002' <<<"$headers"; then
  echo "FAIL: not a Windows GUI program: $(grep -E '^Subsystem' <<<"$headers")" >&2
  status=1
fi
exit $status
