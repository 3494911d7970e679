; The game's installer: per user, without administrator rights, into
; %LOCALAPPDATA%\Programs\Gomoku, with a Start-menu entry and an uninstaller that Settings >
; Apps lists. make-packages passes VERSION, STAGE (the folder with gomoku.exe and
; README.txt), OUTFILE, SITE and, when the build drew one, ICON.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!ifndef VERSION | STAGE | OUTFILE | SITE
  !error "make-packages defines VERSION, STAGE, OUTFILE and SITE"
!endif

!define APP_NAME "五子棋"
!define PUBLISHER "The Gomoku developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Gomoku"
!define SHORTCUT "$SMPROGRAMS\${APP_NAME}.lnk"
; The class the game registers for its window (src/win32), to find it running.
!define WINDOW_CLASS "GomokuMainForm"

!include "MUI2.nsh"
!include "FileFunc.nsh"

Name "${APP_NAME}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Gomoku"
; A new version goes where the last one is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${APP_NAME} ${VERSION}"

!ifdef ICON
  !define MUI_ICON "${ICON}"
  !define MUI_UNICON "${ICON}"
!endif
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\gomoku.exe"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; Chinese like the game; English where Windows speaks English.
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

LangString GameRunning ${LANG_SIMPCHINESE} "五子棋正在运行。请先关闭游戏，然后点击“重试”。"
LangString GameRunning ${LANG_ENGLISH} "五子棋 (Gomoku) is running. Close the game, then click Retry."

; A running game's program cannot be replaced or deleted: an uninstall would remove the
; entry in Settings > Apps and leave the program behind. Ask first; a silent run stops.
!macro CloseGameFirst un
  Function ${un}.onInit
    retry:
      FindWindow $0 "${WINDOW_CLASS}"
      StrCmp $0 0 done
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(GameRunning)" /SD IDCANCEL IDRETRY retry
      Abort
    done:
  FunctionEnd
!macroend
!insertmacro CloseGameFirst ""
!insertmacro CloseGameFirst "un"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${APP_NAME}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${APP_NAME} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "${PUBLISHER}"

Section
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${STAGE}/gomoku.exe"
  File "${STAGE}/README.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\gomoku.exe" "" "$INSTDIR\gomoku.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\gomoku.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${SITE}/"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Only what the installer put there goes: the folder may have been chosen by the user and
; hold their own files, so it is removed only when it is empty.
Section "Uninstall"
  SetShellVarContext current
  Delete "${SHORTCUT}"
  Delete "$INSTDIR\gomoku.exe"
  Delete "$INSTDIR\README.txt"
  ; This runs from the uninstaller's copy in the temporary folder. The uninstall.exe that
  ; started it may still be closing, and its file cannot go until it has: try for 5 s.
  StrCpy $0 0
  DeleteSelf:
    ClearErrors
    Delete "$INSTDIR\uninstall.exe"
    IfErrors 0 SelfDeleted
    IntOp $0 $0 + 1
    IntCmp $0 50 SelfDeleted
    Sleep 100
    Goto DeleteSelf
  SelfDeleted:
  RMDir "$INSTDIR"
  ; The per-user programs folder is made on demand; an empty one goes too.
  RMDir "$LOCALAPPDATA\Programs"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey /ifempty HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall"
SectionEnd
