#!/usr/bin/env bash
# Makes the guide's pictures of the model's cut files from the sample sheet: the overview and one
# layer, drawn by rsvg-convert (librsvg2-bin). A laser cutter's hairline is too thin to see on a
# screen, so the picture of the layer draws the cut and the pin holes 0.4 mm wide; the files keep
# their hairline.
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
