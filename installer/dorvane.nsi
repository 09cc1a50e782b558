; dorvanesetup.exe: installs dorvane.exe and the practice tables' client program
; dorvane-simclient.exe into Program Files\Dorvane with Start menu entries and an uninstaller
; listed in Add/Remove Programs. Built by scripts/make-setup.sh:
;   makensis -DVERSION=N -DPROGRAM_FILE=dorvane.exe -DCLIENT_FILE=dorvane-simclient.exe
;            -DOUTPUT_FILE=dorvanesetup.exe dorvane.nsi
;
; The settings are not the installer's: with no "data" folder beside the installed program,
; dorvane.exe keeps them in the user's %APPDATA%\dorvane, one file per user that an upgrade
; never touches (Program Files stays writable by administrators only). An upgrade waits for a
; running Dorvane to end (the self-update starts the setup and then ends the program) and
; never replaces a running program file, nor a newer installed version. /S installs and
; uninstalls silently; the silent uninstaller keeps the settings. -DSILENT builds a setup that
; is silent even without /S, for the self-update test, where the program starts the setup
; with no parameters as it starts the shipped one and nobody is there to click through the
; wizard.

!ifndef VERSION | PROGRAM_FILE | CLIENT_FILE | OUTPUT_FILE
!error "Give -DVERSION=N -DPROGRAM_FILE=path -DCLIENT_FILE=path -DOUTPUT_FILE=path"
!endif
; The pages' library (LogicLib) has a "Silent" of its own, and the names are compared without
; letter case: -DSILENT goes on under another name.
!ifdef SILENT
!define SILENT_SETUP
!undef SILENT
!endif

Unicode true
!include LogicLib.nsh
; dorvane.exe is a 64-bit program: a 64-bit setup writes the 64-bit Program Files and registry.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!define PRODUCT "Dorvane"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Dorvane"
; Half a second at a time, a minute in all: the program's exit sequence takes a few seconds.
; (-DWAIT_STEPS=N: the tests' shorter wait.)
!ifndef WAIT_STEPS
!define WAIT_STEPS 120
!endif

Name "${PRODUCT}"
Caption "${PRODUCT} ${VERSION} Setup"
UninstallCaption "${PRODUCT} Uninstall"
OutFile "${OUTPUT_FILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
; An upgrade goes where the installed version is.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0.0.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${PRODUCT}"

; A setup older than the installed version refuses, changing nothing: the message box, or in
; the silent setup exit code 3. The same version installs again (a repair).
Function .onInit
!ifdef SILENT_SETUP
    SetSilent silent
!endif
    ClearErrors
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
    IfErrors done
    IntCmp $0 ${VERSION} done done 0
    MessageBox MB_OK|MB_ICONEXCLAMATION \
        "Dorvane $0 is installed, newer than this setup's version ${VERSION}. Nothing was changed." \
        /SD IDOK
    SetErrorLevel 3
    Quit
    done:
FunctionEnd

; Started by Dorvane's self-update (which then ends the program; a running Dorvane marks the
; setups it starts with DORVANE_RESTART_AFTER_SETUP=1), the setup starts the new version, so
; the user is back where they were: a silent setup here, the wizard by its finish page's "Run
; Dorvane", checked. Any other silent setup starts nothing.
Function .onInstSuccess
    ReadEnvStr $0 DORVANE_RESTART_AFTER_SETUP
    ${If} ${Silent}
    ${AndIf} $0 == "1"
        Exec '"$INSTDIR\dorvane.exe"'
    ${EndIf}
FunctionEnd

; The usual pages of a setup: a welcome, the folder, the copying, and a finish page that
; starts the program ("Run Dorvane", checked). A silent setup shows none of them and starts
; nothing, unless Dorvane's self-update started it (.onInstSuccess).
!include MUI2.nsh
!define MUI_FINISHPAGE_RUN "$INSTDIR\dorvane.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Run Dorvane"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Waits until the program file can be written, that is until no Dorvane runs from it (Windows
; refuses to write a running program's file). After a minute: the user may retry or cancel;
; the silent setup gives up, and ends with code 2, leaving the installed version as it was.
!macro WaitForProgramToEnd prefix
Function ${prefix}WaitForProgramToEnd
    Push $0
    Push $1
    StrCpy $1 0
    retry:
        IfFileExists "$INSTDIR\dorvane.exe" 0 done
        ClearErrors
        FileOpen $0 "$INSTDIR\dorvane.exe" a
        IfErrors busy
        FileClose $0
        Goto done
    busy:
        IntOp $1 $1 + 1
        IntCmp $1 ${WAIT_STEPS} ask 0 ask
        Sleep 500
        Goto retry
    ask:
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "Dorvane is still running. Close it (File, Exit), then choose Retry." \
            /SD IDCANCEL IDCANCEL give_up
        StrCpy $1 0
        Goto retry
    give_up:
        Abort "Dorvane is still running; nothing was changed."
    done:
    Pop $1
    Pop $0
FunctionEnd
!macroend
!insertmacro WaitForProgramToEnd ""
!insertmacro WaitForProgramToEnd "un."

Section "Dorvane"
    SetOutPath "$INSTDIR"
    DetailPrint "Waiting for a running Dorvane to end..."
    Call WaitForProgramToEnd
    SetOverwrite on
    File "/oname=dorvane.exe" "${PROGRAM_FILE}"
    File "/oname=dorvane-simclient.exe" "${CLIENT_FILE}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    SetShellVarContext all
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\dorvane.exe"
    ; For a user without a poker client: the simulated room's tables, with nothing to know.
    CreateShortcut "$SMPROGRAMS\${PRODUCT} practice tables.lnk" "$INSTDIR\dorvane.exe" "--simulated"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\dorvane.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Call un.WaitForProgramToEnd
    Delete "$INSTDIR\dorvane.exe"
    Delete "$INSTDIR\dorvane-simclient.exe"
    Delete "$INSTDIR\uninstall.exe"
    SetShellVarContext all
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$SMPROGRAMS\${PRODUCT} practice tables.lnk"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"

    ; The copies of the practice client that dorvane.exe --simulated made, file by file: a
    ; folder goes only when nothing else is left in it.
    SetShellVarContext current
    Delete "$LOCALAPPDATA\Dorvane\practice\Program Files\MANSION\Villa\Mansion.exe"
    Delete "$LOCALAPPDATA\Dorvane\practice\Program Files\CDPoker\Casino.exe"
    Delete "$LOCALAPPDATA\Dorvane\practice\Games\OtherApp\other.exe"
    RMDir "$LOCALAPPDATA\Dorvane\practice\Program Files\MANSION\Villa"
    RMDir "$LOCALAPPDATA\Dorvane\practice\Program Files\MANSION"
    RMDir "$LOCALAPPDATA\Dorvane\practice\Program Files\CDPoker"
    RMDir "$LOCALAPPDATA\Dorvane\practice\Program Files"
    RMDir "$LOCALAPPDATA\Dorvane\practice\Games\OtherApp"
    RMDir "$LOCALAPPDATA\Dorvane\practice\Games"
    RMDir "$LOCALAPPDATA\Dorvane\practice"
    RMDir "$LOCALAPPDATA\Dorvane"

    ; The settings stay unless the user asks: the silent uninstaller keeps them.
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
        "Remove your Dorvane settings and nicknames too?" /SD IDNO IDNO keep_settings
        RMDir /r "$APPDATA\dorvane"
        RMDir /r "$INSTDIR\data"
    keep_settings:
    ; Only when empty: a portable "data" folder someone made beside the program stays.
    RMDir "$INSTDIR"
SectionEnd
