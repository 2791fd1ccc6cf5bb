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

# CPU time in microseconds, user and system, of the children this shell has waited for, into
# childrenCpu: run in this shell, not in a subshell, whose count starts at nothing.
childrenCpu=0
countChildrenCpu() {
    times >"$work/times"
    childrenCpu=$(awk 'NR == 2 { total = 0
            for (k = 1; k <= 2; ++k) { split($k, t, "m"); total += t[1] * 60 + t[2] }
            printf "%d", total * 1e6 }' "$work/times")
}

# Median wall time in milliseconds of each command, the commands run in turn `runs` times; and
# the cores each kept busy, the median of its runs' CPU time over wall time. A command's
# preparation (prepare[label], such as removing the last run's output) runs before its clock
# starts. The clock is the shell's own, so that no process of the measurement is timed.
declare -A times cores prepare
measure() {
    local -a labels=("$@")
    for label in "${labels[@]}"; do times[$label]=""; cores[$label]=""; done
    for _ in $(seq "$runs"); do
        for label in "${labels[@]}"; do
            local start end cpu
            eval "${prepare[$label]:-true}"
            countChildrenCpu
            cpu=$childrenCpu
            start=${EPOCHREALTIME/./}
            eval "${commands[$label]}" >/dev/null 2>&1
            end=${EPOCHREALTIME/./}
            countChildrenCpu
            times[$label]+="$(( end - start )) "
            cores[$label]+="$(awk -v c="$(( childrenCpu - cpu ))" -v w="$(( end - start ))" \
                'BEGIN { printf "%.2f", c / w }') "
        done
    done
}
middle() {
    tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
median() {
    awk -v t="$(middle "${times[$1]}")" 'BEGIN { printf "%.2f", t / 1e3 }'
}
line() {  # label, work, reference, aim
    local w l
    w=$(median "$2")
    l=$(median "$3")
    # Below 50 ms the shell's millisecond CPU times say nothing of the cores.
    awk -v label="$1" -v w="$w" -v l="$l" -v aim="$4" -v c="$(middle "${cores[$2]}")" \
        -v cl="$(middle "${cores[$3]}")" 'function busy(t, n) { return t < 50 ? "" : sprintf("%.2f", n) }
        BEGIN { printf "%-44s %10.2f %10.2f %7.2f× %8s %5s %5s\n", label, w, l, w / l, aim,
            busy(w, c), busy(l, cl) }'
}

# The least a program does to print what info prints, checked to print the same.
sheetInfo="$build/bench/sheet-info"
[ -x "$sheetInfo" ] || { echo "memtool-process.sh: $sheetInfo is not built" >&2; exit 1; }
cmp -s <("$memtool" info "$sheet") <("$sheetInfo" "$sheet") ||
    { echo "memtool-process.sh: $sheetInfo does not print what memtool info prints" >&2; exit 1; }

declare -A commands=(
    [true]="/bin/true"
    [sheetinfo]="$sheetInfo $sheet"
    [help]="$memtool --help"
    [info]="$memtool info $sheet"
    [render]="$memtool render $sheet $work/t.bmp --kind tint"
    [info100]="$memtool info $work/sheets"
    [batch]="$memtool render $work/sheets $work/maps/ --kind tint"
    [batch1]="$memtool render $work/sheets $work/maps1/ --kind tint --jobs 1"
)
prepare=([batch]="rm -rf $work/maps" [batch1]="rm -rf $work/maps1")
labels=(true sheetinfo help info render info100)
measure "${labels[@]}"
batchRuns=$runs
runs=$(( runs < 5 ? runs : 5 ))
measure batch batch1
runs=$batchRuns

# The batches' aim: at least 80 % of the cores busy, up to 16 of them.
coreAim=$(awk -v n="$(nproc)" 'BEGIN { printf "%.1f", 0.8 * (n < 16 ? n : 16) }')
echo "medians of wall time, ms ($runs runs; the batches $(( batchRuns < 5 ? batchRuns : 5 )));" \
    "cores: CPU time over wall time, of $(nproc); a batch's aim: ≥$coreAim cores"
printf "%-44s %10s %10s %8s %8s %5s %5s\n" "work" "time" "reference" "ratio" "aim" "cores" "ref"
line "--help / /bin/true" help true ""
line "info of one sheet / sheet-info (C)" info sheetinfo "≤2×"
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
        [model]="$memtool model $sheet $work/model --interval 10"
        [gdalmodel]="rm -rf $work/m.gpkg && gdal_contour -q -p -i 10 $work/sheet.asc $work/m.gpkg"
        [enlarge]="$memtool enlarge $sheet --at 120,150 $work/e.mem"
        [gdalenlarge]="gdal_translate -q -r bilinear -srcwin 80 60 41 41 -outsize 200 200 $work/sheet.asc $work/e.tif"
    )
    prepare[model]="rm -rf $work/model"
    measure tint gdaltint contour gdalcontour model gdalmodel enlarge gdalenlarge
    echo "beside GDAL on the same sheet ($runs runs)"
    line "tint map / gdaldem color-relief" tint gdaltint ""
    line "contour map / gdal_contour" contour gdalcontour ""
    line "model --interval 10 / gdal_contour -p" model gdalmodel "≥${coreAim}c"
    line "enlargement / gdal_translate -r bilinear" enlarge gdalenlarge ""
else
    echo "GDAL's tools are not installed: no comparison with them"
fi
