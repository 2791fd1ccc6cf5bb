#!/usr/bin/env bash
# Start to first paint: a process started as `tolmar SHEET` until its map has been painted, beside
# the least Qt program that shows a window until that window has been painted, their runs
# interleaved so that the machine's load weighs on both alike; medians of wall time and their
# ratio. Offscreen where there is no display.
# Usage: bench/first-paint.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-21}
program="$build/bench/tolmar_first_paint"
[ -x "$program" ] || { echo "first-paint.sh: $program is not built" >&2; exit 1; }
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen
sheet=samples/5238/523877.mem
viewer=() minimal=()
for _ in $(seq "$runs"); do
    start=${EPOCHREALTIME/./}
    "$program" "$sheet" >/dev/null 2>&1
    end=${EPOCHREALTIME/./}
    viewer+=($(( end - start )))
    start=${EPOCHREALTIME/./}
    "$program" --minimal >/dev/null 2>&1
    end=${EPOCHREALTIME/./}
    minimal+=($(( end - start )))
done
middle() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
awk -v v="$(middle "${viewer[@]}")" -v m="$(middle "${minimal[@]}")" -v runs="$runs" 'BEGIN {
    printf "start to first paint, medians of %d runs (ms): tolmar SHEET %.1f, minimal Qt window %.1f, ratio %.2f×\n",
        runs, v / 1e3, m / 1e3, v / m }'
