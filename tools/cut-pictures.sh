#!/usr/bin/env bash
# Makes the guide's pictures of files memtool writes from the sample sheet. The model's cut files:
# the overview and one layer, drawn by rsvg-convert (librsvg2-bin). A laser cutter's hairline is
# too thin to see on a screen, so the picture of the layer draws the cut and the pin holes 0.4 mm
# wide; the files keep their hairline.
set -euo pipefail
cd "$(dirname "$0")/.."

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
build/apps/memtool model samples/5238/523877.mem "$scratch" --interval 100 >/dev/null
printf '#cut path, #pins circle { stroke-width: 0.4; }\n#etch path { stroke-width: 0.3; }\n' \
    >"$scratch/visible.css"
rsvg-convert -w 420 -b white "$scratch/523877_overview.svg" -o docs/images/model-overview.png
rsvg-convert -w 420 -b white -s "$scratch/visible.css" "$scratch/523877_06.svg" \
    -o docs/images/model-layer.png

# The guide's handouts: a map page with its section, a worksheet and its answer, a block diagram;
# the pages drawn by pdftoppm (poppler-utils).
plane=(--kind beds --at 140,200 --strike N18E --dip 30E --beds 40,60,80 --lang ja)
SOURCE_DATE_EPOCH=0 build/apps/memtool page samples/5238/523877.mem "$scratch/page.pdf" \
    "${plane[@]}" --paper A3 --section 20,200 380,220 --title "御殿場の地層"
pdftoppm -png -r 40 -singlefile "$scratch/page.pdf" docs/images/handout-page
SOURCE_DATE_EPOCH=0 build/apps/memtool page samples/5238/523877.mem "$scratch/worksheet.pdf" \
    "${plane[@]}" --worksheet --structure-contours --paper A3
pdftoppm -png -r 36 -f 1 -l 1 -singlefile "$scratch/worksheet.pdf" docs/images/handout-exercise
pdftoppm -png -r 36 -f 2 -l 2 -singlefile "$scratch/worksheet.pdf" docs/images/handout-answer
build/apps/memtool block samples/5238/523877.mem docs/images/handout-block.png "${plane[@]}" \
    --exaggeration 2 --size 800x560
