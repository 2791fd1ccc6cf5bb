#!/usr/bin/env bash
# The programs' work as a ratio to what plain loops do with the same bytes, both measured in one
# run with their repetitions interleaved, so that the machine's load weighs on both alike. Each
# line gives two ratios: to the plain floor (bench/PlainFloors.h), which computes the same pixels
# and bytes as the program (the bench checks this before it times it) and is what the aim is
# about; and to the earlier limit, for comparison with earlier runs. "cores" is CPU time over wall
# time: the cores the work kept busy.
# The real window's load, from the OK in its question to the map painted, is timed beside the same
# load in process; its aim is a time, within a frame.
# Usage: bench/ratios.sh [BUILD_DIR] [REPETITIONS]   (needs jq; build Release or RelWithDebInfo)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
repetitions=${2:-15}
bench="$build/bench/tolmar_bench"
command -v jq >/dev/null || { echo "ratios.sh: jq is needed (apt-get install jq)" >&2; exit 1; }
[ -x "$bench" ] || { echo "ratios.sh: $bench is not built" >&2; exit 1; }
[ "$repetitions" -ge 3 ] || { echo "ratios.sh: a median needs at least 3 repetitions" >&2; exit 1; }

# work benchmark, its earlier limit, its plain floor, the aim against the floor, what it stands
# for; "-" for no earlier limit or no aim
lines=(
    "BM_LoadAndTintMap BM_LimitLoadAndTint BM_FloorLoadAndTint 2 load + tint map"
    "BM_ReadViewerSheet - BM_FloorReadCells - of which the reading"
    "BM_ContourMap BM_LimitTintOfCells BM_FloorContourMap 2 contour map"
    "BM_EnlargeWindowWithPreview BM_LimitBilinearAndFields BM_FloorEnlargement 2 enlargement with its records"
    "BM_CutFilesOfAlternatingCells - BM_LimitLayerMasks 150 cut files, alternating cells, 20 m"
    "BM_CutFilesOfNoise - BM_LimitLayerMasks 50 cut files, noise, 20 m (refused)"
    "BM_GeoMapTenContactsThreeFaults - BM_OutcropTrace 40 geological map: 10 contacts, 3 faults"
)
names=()
for line in "${lines[@]}"; do
    read -r work limit floor _ <<<"$line"
    names+=("$work" "$floor")
    [ "$limit" = - ] || names+=("$limit")
done
filter="^($(IFS='|'; echo "${names[*]}"))\$"

loadBefore=$(cut -d' ' -f1 /proc/loadavg)
results=$("$bench" --benchmark_filter="$filter" --benchmark_repetitions="$repetitions" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_format=json 2>/dev/null)
loadAfter=$(cut -d' ' -f1 /proc/loadavg)

# A floor whose output differs from the program's is skipped with the reason: no ratio then.
failures=$(jq -r '.benchmarks[] | select(.error_occurred == true)
    | "\(.run_name): \(.error_message)"' <<<"$results" | sort -u)
if [ -n "$failures" ]; then
    echo "ratios.sh: $failures" >&2
    exit 1
fi

# Median of one benchmark's CPU or wall time, in microseconds.
median() {
    jq -r --arg name "$1" --arg time "$2" '.benchmarks[]
        | select(.run_name == $name and .aggregate_name == "median")
        | .[$time] * ({"ns": 0.001, "us": 1, "ms": 1000, "s": 1000000}[.time_unit])' \
        <<<"$results"
}

echo "medians of $repetitions repetitions, CPU time; $(nproc) cores on the machine," \
    "load average $loadBefore before, $loadAfter after"
printf "%-30s %10s %10s %7s %10s %7s %5s %6s\n" "work" "time (us)" "floor (us)" "ratio" \
    "limit (us)" "ratio" "aim" "cores"
for line in "${lines[@]}"; do
    read -r work limit floor aim label <<<"$line"
    w=$(median "$work" cpu_time)
    wall=$(median "$work" real_time)
    f=$(median "$floor" cpu_time)
    l=$([ "$limit" = - ] || median "$limit" cpu_time)
    awk -v label="$label" -v w="$w" -v wall="$wall" -v f="$f" -v l="$l" -v aim="$aim" 'BEGIN {
        limit = l == "" ? sprintf("%10s %7s", "", "") : sprintf("%10.1f %6.2f×", l, w / l)
        printf "%-30s %10.1f %10.1f %6.2f× %s %5s %6.2f\n", label, w, f, w / f, limit,
            aim == "-" ? "" : "≤" aim "×", w / wall }'
done

window="$build/bench/tolmar_window_timing"
if [ -x "$window" ]; then
    timings=$(QT_QPA_PLATFORM=offscreen "$window" "$repetitions" 2>/dev/null)
    w=$(awk -F': *' '/real window/ { print $2 + 0 }' <<<"$timings")
    l=$(awk -F': *' '/in process/ { print $2 + 0 }' <<<"$timings")
    awk -v w="$w" -v l="$l" 'BEGIN {
        printf "%-30s %10.1f %10s %7s %10.1f %6.2f× %5s\n", "OK → map painted (window)",
            w * 1000, "", "", l * 1000, w / l, "≤10ms" }'
fi
