#!/bin/bash
# Plots an example program in the stand-in host on a virtual display and
# saves the window as a PNG.
#   scripts/screenshot.sh [program.nc] [out.png]    (default build/screenshot.png)
REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export TARVIMO_SCREENSHOT=${2:-${TARVIMO_BUILD:-$REPO/build}/screenshot.png}
exec bash "$REPO/scripts/run.sh" "${1:-}"
