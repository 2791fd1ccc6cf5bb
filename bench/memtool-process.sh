#!/usr/bin/env bash
# Whole memtool processes, each beside its reference measured in the same run, their runs
# interleaved so that the machine's load weighs on both alike; medians of wall time and ratios.
# With GDAL installed, memtool's drawings also beside GDAL's tools on the same sheet.
# Usage: bench/memtool-process.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-15}
memtool="$build/apps/memtool"
[ -x "$memtool" ] || { echo "memtool-process.sh: $memtool is not built" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sheet=samples/5238/523877.mem

# 1,000 sheets: the nine samples copied over and over under new names.
mkdir -p "$work/sheets"
samples=(samples/5*/*.mem)
for n in $(seq 0 999); do
    cp "${samples[$((n % ${#samples[@]}))]}" "$work/sheets/$(printf '%04d' "$n").mem"
done

# The sheet as an ASCII grid for GDAL: each field's first four characters in whole metres, the
# cells without data (negative) as -1. Cells are taken as 50 m squares.
to_grid() {
    awk 'NR == 1 { next } NR > 201 { exit }
        { line = ""
          for (k = 0; k < 200; ++k) {
              v = substr($0, 10 + 5 * k, 4) + 0
              line = line (v < 0 ? -1 : int(v)) (k < 199 ? " " : "")
          }
          rows[NR - 1] = line }
        END { print "ncols 200"; print "nrows 200"; print "xllcorner 0"; print "yllcorner 0"
              print "cellsize 50"; print "NODATA_value -1"
              for (r = 1; r <= 200; ++r) print rows[r] }' "$1"
}

# Median wall time in milliseconds of each command, the commands run in turn `runs` times.
declare -A times
measure() {
    local -a labels=("$@")
    for label in "${labels[@]}"; do times[$label]=""; done
    for _ in $(seq "$runs"); do
        for label in "${labels[@]}"; do
            local start end
            start=$(date +%s%N)
            eval "${commands[$label]}" >/dev/null 2>&1
            end=$(date +%s%N)
            times[$label]+="$(( end - start )) "
        done
    done
}
median() {
    tr ' ' '\n' <<<"${times[$1]}" | grep . | sort -n |
        awk '{ v[NR] = $1 } END { printf "%.2f", v[int((NR + 1) / 2)] / 1e6 }'
}
line() {  # label, work, reference, aim
    local w l
    w=$(median "$2")
    l=$(median "$3")
    awk -v label="$1" -v w="$w" -v l="$l" -v aim="$4" 'BEGIN {
        printf "%-44s %10.2f %10.2f %7.2f× %7s\n", label, w, l, w / l, aim }'
}

declare -A commands=(
    [help]="$memtool --help"
    [info]="$memtool info $sheet"
    [render]="$memtool render $sheet $work/t.bmp --kind tint"
    [info100]="$memtool info $work/sheets"
    [batch]="rm -rf $work/maps && $memtool render $work/sheets $work/maps/ --kind tint"
    [batch1]="rm -rf $work/maps1 && $memtool render $work/sheets $work/maps1/ --kind tint --jobs 1"
)
labels=(help info render info100)
measure "${labels[@]}"
batchRuns=$runs
runs=$(( runs < 5 ? runs : 5 ))
measure batch batch1
runs=$batchRuns

echo "medians of wall time, ms ($runs runs; the batches $(( batchRuns < 5 ? batchRuns : 5 )))"
printf "%-44s %10s %10s %8s %7s\n" "work" "time" "reference" "ratio" "aim"
line "info of one sheet / --help" info help "≤3×"
line "render of one tint map / --help" render help ""
line "info of 1,000 sheets / --help" info100 help ""
line "render of 1,000 sheets, all cores / one core" batch batch1 "≤1000ms"

if command -v gdaldem >/dev/null && command -v gdal_contour >/dev/null &&
    command -v gdal_translate >/dev/null; then
    to_grid "$sheet" >"$work/sheet.asc"
    # The tint ramp's ends and middle, as GDAL's colour relief takes it.
    printf '%s\n' "-1 0 0 255" "0 255 255 128" "256 0 128 0" "766 0 0 0" >"$work/ramp.txt"
    commands+=(
        [tint]="$memtool render $sheet $work/t.bmp --kind tint --interval 4"
        [gdaltint]="gdaldem color-relief -q $work/sheet.asc $work/ramp.txt $work/t.tif"
        [contour]="$memtool render $sheet $work/c.bmp --kind contour --interval 20"
        [gdalcontour]="rm -rf $work/c.gpkg && gdal_contour -q -i 20 $work/sheet.asc $work/c.gpkg"
        [enlarge]="$memtool enlarge $sheet --at 120,150 $work/e.mem"
        [gdalenlarge]="gdal_translate -q -r bilinear -srcwin 80 60 41 41 -outsize 200 200 $work/sheet.asc $work/e.tif"
    )
    measure tint gdaltint contour gdalcontour enlarge gdalenlarge
    echo "beside GDAL on the same sheet ($runs runs)"
    line "tint map / gdaldem color-relief" tint gdaltint ""
    line "contour map / gdal_contour" contour gdalcontour ""
    line "enlargement / gdal_translate -r bilinear" enlarge gdalenlarge ""
else
    echo "GDAL's tools are not installed: no comparison with them"
fi
