#!/bin/bash
# Builds the Windows preset and runs every benchmark program bin/bench_*.exe
# under Wine. Google Benchmark's arguments pass through, e.g.
#   scripts/bench.sh --benchmark_filter=Lexer --benchmark_repetitions=3
set -euo pipefail

REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${TARVIMO_BUILD:-$REPO/build}
cd "$REPO"
bash "$REPO/scripts/setup.sh"
cmake --preset windows -B "$BUILD/windows" >/dev/null
cmake --build "$BUILD/windows" -j "$(nproc)"

shopt -s nullglob
programs=("$BUILD"/windows/bin/bench_*.exe)
if [ "${#programs[@]}" -eq 0 ]; then
    echo "no bench_*.exe in build/windows/bin" >&2
    exit 1
fi
rc=0
for p in "${programs[@]}"; do
    printf '\n== %s\n' "$(basename "$p")"
    bash "$REPO/scripts/wine-run.sh" "$p" "$@" || rc=$?
done
exit "$rc"
