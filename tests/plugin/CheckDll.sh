#!/bin/bash
# CheckDll.sh <Tarvimo.dll> [objdump]
# Fails unless the DLL imports Windows system DLLs only and exports exactly
# isUnicode, setInfo, getName, getFuncsArray, beNotified and messageProc.
set -u
DLL=$1
OBJDUMP=${2:-x86_64-w64-mingw32-objdump}
[ -x "$(command -v "$OBJDUMP")" ] || OBJDUMP=x86_64-w64-mingw32-objdump
DUMP=$("$OBJDUMP" -p "$DLL") || { echo "cannot read $DLL"; exit 1; }

SYSTEM='^(kernel32|user32|gdi32|comctl32|comdlg32|opengl32|shell32|shlwapi|ole32|oleaut32|advapi32|msvcrt|imm32|msimg32|uxtheme|dwmapi|winmm|version|ws2_32|bcrypt|ntdll|rpcrt4|crypt32|psapi|dbghelp|usp10|setupapi|gdiplus|uuid)\.dll$'
status=0
IMPORTS=$(printf '%s\n' "$DUMP" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
[ -n "$IMPORTS" ] || { echo "no import table found"; status=1; }
for dll in $IMPORTS; do
    if ! [[ $dll =~ $SYSTEM || $dll =~ ^api-ms-win- ]]; then
        echo "imports a DLL that is not a Windows system DLL: $dll"
        status=1
    fi
done

EXPORTS=$(printf '%s\n' "$DUMP" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
    sed -n 's/^[[:space:]]*\[[[:space:]]*[0-9]*\][[:space:]]*//p' | sort | tr '\n' ' ')
WANTED=$(printf '%s\n' beNotified getFuncsArray getName isUnicode messageProc setInfo | sort | tr '\n' ' ')
if [ "$EXPORTS" != "$WANTED" ]; then
    echo "exports are '$EXPORTS', expected '$WANTED'"
    status=1
fi
[ $status -eq 0 ] && echo "imports: $(echo $IMPORTS); exports: $EXPORTS"
exit $status
