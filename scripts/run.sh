#!/bin/bash
# Builds the Windows preset and opens an example program in the stand-in host
# with the plug-in loaded and the toolpath plotted.
#   scripts/run.sh [program.nc]
# With $DISPLAY set the host's window appears there and stays until closed.
# Without, it runs on a virtual display and saves build/screenshot.png
# (scripts/screenshot.sh does that on purpose).
set -euo pipefail

REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${TARVIMO_BUILD:-$REPO/build}
cd "$REPO"
program=${1:-}
if [ -z "$program" ]; then
    program=$(find "$REPO/examples" -maxdepth 1 -type f \( -iname '*.nc' -o -iname '*.cnc' -o -iname '*.ngc' -o -iname '*.tap' \) |
        sort | head -n1)
fi
[ -n "$program" ] && [ -f "$program" ] || { echo "no NC program given and none in examples/" >&2; exit 1; }
program=$(realpath "$program")

bash "$REPO/scripts/setup.sh"
cmake --preset windows -B "$BUILD/windows" >/dev/null
cmake --build "$BUILD/windows" -j "$(nproc)" --target TestHost

host=$BUILD/windows/bin/TestHost.exe
[ -f "$host" ] || { echo "$host was not built" >&2; exit 1; }
# Wine's drive Z: is the root of the file system.
winpath() { local p=$1; echo "Z:${p//\//\\}"; }

if [ -n "${DISPLAY:-}" ] && [ -z "${TARVIMO_SCREENSHOT:-}" ]; then
    exec bash "$REPO/scripts/wine-run.sh" "$host" --open "$(winpath "$program")" --plot
fi

shot=${TARVIMO_SCREENSHOT:-$BUILD/screenshot.png}
mkdir -p "$(dirname "$shot")"
rm -f "$shot"
started=
if [ -z "${DISPLAY:-}" ]; then
    DISPLAY=$(bash "$REPO/scripts/display.sh" start)
    export DISPLAY
    started=$DISPLAY
fi
trap '[ -z "$started" ] || bash "$REPO/scripts/display.sh" stop "$started"' EXIT
bash "$REPO/scripts/wine-run.sh" "$host" --open "$(winpath "$program")" --plot \
    --screenshot "$(winpath "$shot")" --exit-after "${TARVIMO_EXIT_AFTER:-4000}"
[ -f "$shot" ] || { echo "the host saved no screenshot" >&2; exit 1; }
echo "screenshot: $shot"
