#!/usr/bin/env bash
# The programs' work as a ratio to what plain loops do with the same bytes, both measured in one
# run with their repetitions interleaved, so that the machine's load weighs on both alike.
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

# work benchmark, its limit reference, the aim, and what the line stands for
pairs=(
    "BM_LoadAndTintMap BM_LimitLoadAndTint 2 load + tint map"
    "BM_ContourMap BM_LimitTintOfCells 3 contour map"
    "BM_EnlargeWindowWithPreview BM_LimitBilinearAndFields 3 enlargement with its records"
    "BM_CutFilesOfAlternatingCells BM_LimitLayerMasks 150 cut files, alternating cells, 20 m"
    "BM_CutFilesOfNoise BM_LimitLayerMasks 50 cut files, noise, 20 m (refused)"
)
names=()
for pair in "${pairs[@]}"; do
    read -r work limit _ <<<"$pair"
    names+=("$work" "$limit")
done
filter="^($(IFS='|'; echo "${names[*]}"))\$"

results=$("$bench" --benchmark_filter="$filter" --benchmark_repetitions="$repetitions" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_format=json 2>/dev/null)

# Median CPU time of one benchmark, in microseconds.
median() {
    jq -r --arg name "$1" '.benchmarks[]
        | select(.run_name == $name and .aggregate_name == "median")
        | .cpu_time * ({"ns": 0.001, "us": 1, "ms": 1000, "s": 1000000}[.time_unit])' \
        <<<"$results"
}

echo "medians of $repetitions repetitions, CPU time"
printf "%-30s %12s %12s %8s %6s\n" "work" "time (us)" "limit (us)" "ratio" "aim"
for pair in "${pairs[@]}"; do
    read -r work limit aim label <<<"$pair"
    w=$(median "$work")
    l=$(median "$limit")
    awk -v label="$label" -v w="$w" -v l="$l" -v aim="$aim" 'BEGIN {
        printf "%-30s %12.1f %12.1f %7.2f× %5s×\n", label, w, l, w / l, "≤" aim }'
done

window="$build/bench/tolmar_window_timing"
if [ -x "$window" ]; then
    timings=$(QT_QPA_PLATFORM=offscreen "$window" "$repetitions" 2>/dev/null)
    w=$(awk -F': *' '/real window/ { print $2 + 0 }' <<<"$timings")
    l=$(awk -F': *' '/in process/ { print $2 + 0 }' <<<"$timings")
    awk -v w="$w" -v l="$l" 'BEGIN {
        printf "%-30s %12.1f %12.1f %7.2f× %8s\n", "OK → map painted (window)", w * 1000, l * 1000,
            w / l, "≤10 ms" }'
fi
