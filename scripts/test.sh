#!/bin/bash
# Builds everything and runs all tests: the core's natively, then the Windows
# build's under Wine on virtual displays. Exits with CTest's code; CTest's
# summary of the Windows tests is the last thing printed.
#   scripts/test.sh [extra ctest arguments, e.g. -R Scintilla]
# TARVIMO_BUILD chooses the build folder (default build/ in the repository).
set -uo pipefail

REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
JOBS=${TARVIMO_JOBS:-$(nproc)}
BUILD=${TARVIMO_BUILD:-$REPO/build}
cd "$REPO" || exit 1

bash "$REPO/scripts/setup.sh" || exit 1
export TARVIMO_DEPS=${TARVIMO_DEPS:-/opt/tarvimo-deps}

step() { printf '\n== %s\n' "$*"; }

# Every test program gets a virtual display of its own (scripts/wine-run.sh),
# so tests that read pixels never see another test's window.
unset DISPLAY

# Wine's server and services start detached from this script's output, so
# that nothing keeps CTest's pipes open after a test ends.
export WINEPREFIX=$TARVIMO_DEPS/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
started_wine=
background=
cleanup() {
    [ -z "$started_wine" ] || wineserver -k </dev/null >/dev/null 2>&1
    [ -z "$background" ] || bash "$REPO/scripts/display.sh" stop "$background" >/dev/null 2>&1
}
trap cleanup EXIT
if wineserver -p </dev/null >/dev/null 2>&1; then
    started_wine=1
    background=$(bash "$REPO/scripts/display.sh" start) || exit 1
    DISPLAY=$background wine wineboot </dev/null >/dev/null 2>&1
fi

step "native build and core tests"
cmake --preset native -B "$BUILD/native" >/dev/null || exit 1
cmake --build "$BUILD/native" -j "$JOBS" || exit 1
ctest --test-dir "$BUILD/native" --output-on-failure -j "$JOBS" "$@"
native_rc=$?

step "Windows build"
cmake --preset windows -B "$BUILD/windows" >/dev/null || exit 1
cmake --build "$BUILD/windows" -j "$JOBS" || exit 1

step "Windows tests under Wine"
ctest --test-dir "$BUILD/windows" --output-on-failure -j "$JOBS" --timeout 600 "$@"
rc=$?
[ "$rc" -eq 0 ] && [ "$native_rc" -ne 0 ] && rc=$native_rc
exit "$rc"
