#!/bin/bash
# Runs a Windows program under Wine with the project's prefix and settings;
# the program's exit code is passed through (as Wine gives it: the low 8 bits).
# CTest uses it as the emulator of the cross build:
#   scripts/wine-run.sh build/windows/bin/some_test.exe [arguments]
#
# With DISPLAY set the program's windows appear there. Without, the program
# gets a virtual display of its own that ends with it, so programs running
# side by side never cover each other's windows.
DEPS=${TARVIMO_DEPS:-/opt/tarvimo-deps}
HERE=$(dirname "${BASH_SOURCE[0]}")
export WINEPREFIX=$DEPS/wine # the prefix the set-up configured (no crash dialog)
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

WINE=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)

# The process id of the wineserver of WINEPREFIX: it works in a folder named
# after the prefix's device and inode.
wineserver_pid() {
    local dir p
    # shellcheck disable=SC2046
    dir=$(printf 'server-%x-%x' $(stat -c '%d %i' "$WINEPREFIX")) || return 1
    for p in /proc/[0-9]*; do
        case $(readlink "$p/cwd" 2>/dev/null) in
        */"$dir") case $(readlink "$p/exe" 2>/dev/null) in *wineserver*) echo "${p#/proc/}"; return 0 ;; esac ;;
        esac
    done
    return 1
}

# Wine's background processes (wineserver, services, explorer) inherit the
# descriptors of the program that starts them, and a reader of this program's
# output (CTest) would then wait for them to exit. So the first caller starts
# them detached, under a lock that concurrent callers wait on, with a display
# that lasts as long as the wineserver. They stop by themselves a while after
# the last program has ended.
(
    flock 9
    if wineserver -p"${TARVIMO_WINE_LINGER:-120}" </dev/null >/dev/null 2>&1 9>&-; then
        background=
        if server=$(wineserver_pid); then
            background=$(bash "$HERE/display.sh" start-for "$server" 9>&-) || background=
        fi
        DISPLAY=$background "$WINE" wineboot </dev/null >/dev/null 2>&1 9>&-
    fi
) 9>>"$WINEPREFIX/.tarvimo-start.lock"

if [ -z "${DISPLAY:-}" ]; then
    # After exec this shell's process id is the program's.
    DISPLAY=$(bash "$HERE/display.sh" start-for $$) || exit 1
    export DISPLAY
fi

exec "$WINE" "$@"
