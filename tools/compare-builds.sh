#!/usr/bin/env bash
# Runs memtool of two builds over every sample with the same commands and says whether every
# output, message and exit status is the same: the check that a change which should alter
# nothing written altered nothing.
#
#   tools/compare-builds.sh OLD_APPS NEW_APPS [-- EXTRA...]
#
# OLD_APPS and NEW_APPS are folders holding memtool and its helper programs (such as build/apps of
# two build trees). EXTRA options are given to the new build's geometry commands only (outcrop,
# section, model), as a new option that should reproduce the old results is checked.
set -euo pipefail
old=$(realpath "$1")
new=$(realpath "$2")
shift 2
extra=()
if [[ ${1:-} == -- ]]; then
    shift
    extra=("$@")
fi
samples=$(realpath "$(dirname "$0")/../samples")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sheets=("$samples"/*/[0-9]*.mem)
# The slope sample as nobex names its output, so that its place on the ground is known.
mkdir "$work/enlarged"
cp "$samples/enlarged/523877_slope.mem" "$work/enlarged/523877_101_85.mem"
enlarged=("$samples"/enlarged/*.mem "$work/enlarged/523877_101_85.mem")

# run SIDE NAME GEOMETRY ARGS...: memtool ARGS in SIDE's folder, its output streams and status kept
# under NAME.
run() {
    local side=$1 name=$2 geometry=$3
    shift 3
    local program="$old/memtool"
    local args=("$@")
    if [[ $side == new ]]; then
        program="$new/memtool"
        if [[ $geometry == yes ]]; then
            args+=("${extra[@]}")
        fi
    fi
    (cd "$work/$side" && { "$program" "${args[@]}" >"log/$name.out" 2>"log/$name.err"; echo $? >"log/$name.rc"; } || true)
}

commands() {
    local side=$1
    mkdir -p "$work/$side/log" "$work/$side/out"
    for sheet in "${sheets[@]}" "${enlarged[@]}"; do
        local code
        code=$(basename "$sheet" .mem)
        local as=()
        if [[ $sheet == */enlarged/* ]]; then
            as=(--enlarged)
        fi
        run "$side" "info-$code" no info "$sheet"
        run "$side" "info-json-$code" no info --json "$sheet"
        for i in 1 2 3 4 5 6 7 8 9 10; do
            run "$side" "tint-$code-$i" no render "$sheet" "out/$code-tint-$i.bmp" --kind tint --interval "$i" "${as[@]}"
        done
        for i in 10 20 40 60 80 100 150 200 300 400; do
            run "$side" "contour-$code-$i" no render "$sheet" "out/$code-contour-$i.bmp" --kind contour --interval "$i" "${as[@]}"
            run "$side" "model-$code-$i" no render "$sheet" "out/$code-model-$i.png" --kind model --interval "$i" "${as[@]}"
        done
        run "$side" "section-$code" yes section "$sheet" --from 20,200 --to 380,200 "${as[@]}"
        run "$side" "section-json-$code" yes section "$sheet" --from 0,0 --to 399,399 --json "${as[@]}"
        run "$side" "section-plane-$code" yes section "$sheet" --from 200,20 --to 200,380 --at 200,200 --strike N30E --dip 20E --svg "out/$code-section.svg" "${as[@]}"
        run "$side" "outcrop-$code" yes outcrop "$sheet" "out/$code-outcrop.bmp" --at 200,200 --strike N30E --dip 20E --geojson "out/$code-outcrop.geojson" "${as[@]}"
        run "$side" "outcrop-beds-$code" yes outcrop "$sheet" "out/$code-beds.png" --kind contour --at 120,260 --strike N60W --dip 35/30 --beds 20,35,50 --geojson "out/$code-beds.geojson" "${as[@]}"
        run "$side" "outcrop-level-$code" yes outcrop "$sheet" "out/$code-level.bmp" --at 300,100 --strike EW --dip 0 "${as[@]}"
        run "$side" "three-points-$code" yes outcrop "$sheet" "out/$code-three.bmp" --three-points 100,100 300,120 200,300,400 --geojson "out/$code-three.geojson" "${as[@]}"
        run "$side" "export-$code" no export "$sheet" "out/$code.tif" "${as[@]}"
        run "$side" "model-$code" yes model "$sheet" "out/$code-model" --interval 100 --stl "out/$code.stl" "${as[@]}"
        run "$side" "model-cards-$code" yes model "$sheet" "out/$code-cards" --interval 50 --dxf --kerf 0.2 --min-width 1.5 --bed 300x200 --lang ja "${as[@]}"
        run "$side" "page-$code" no page "$sheet" "out/$code-page.pdf" "${as[@]}"
        run "$side" "worksheet-$code" no page "$sheet" "out/$code-worksheet.svg" --worksheet --kind beds --beds 20,35 --at 200,200 --strike N30E --dip 20E --section 20,200 380,200 "${as[@]}"
        run "$side" "block-$code" no block "$sheet" "out/$code-block.png" --view 200/40 --exaggeration 2 "${as[@]}"
        if [[ $sheet != */enlarged/* ]]; then
            run "$side" "enlarge-$code" no enlarge "$sheet" --at 100,100 "out/${code}_100_100.mem"
        fi
    done
    # A geological map of two contacts and a fault across one sample, drawn with its structure
    # contours and a section.
    cat >"$work/$side/map.json" <<MAP
{"sheet": "$samples/5238/523877.mem",
 "units": [{"name": "Upper", "colour": "#e0c070"}, {"name": "Middle"}, {"name": "Lower"}],
 "contacts": [{"base_of": "Upper", "at": [140, 200], "strike": "N18E", "dip": "30E"},
              {"base_of": "Middle", "at": [120, 200], "strike": "N18E", "dip": "30E"}],
 "faults": [{"name": "F1", "at": [200, 100], "strike": "N80W", "dip": "70N", "throw": 50,
             "down": "N"}]}
MAP
    run "$side" "geomap" no geomap map.json out/geomap.png --structure-contours Middle --interval 100 --section 20,300 380,100 out/geomap-section.svg
    run "$side" "geomap-tint" no geomap map.json out/geomap-tint.svg --tint 10
    # The whole sample folder as 50 m sheets, as a newcomer renders it: which pictures get world
    # files.
    run "$side" "render-folder" no render "$samples" "out/folder/" --kind tint
    # A PDF carries the moment it was made; its pages and text are what it holds.
    find "$work/$side/out" -name '*.pdf' | while read -r pdf; do
        pdftotext -layout "$pdf" "$pdf.txt"
        pdfinfo "$pdf" | grep -v -E '^(CreationDate|ModDate)' >"$pdf.info"
        rm "$pdf"
    done
}

commands old
commands new
count=$(find "$work/old" -type f | wc -l)
if diff -r "$work/old" "$work/new"; then
    echo "All $count outputs, messages and exit statuses are the same."
else
    echo "The builds differ (above)." >&2
    exit 1
fi
