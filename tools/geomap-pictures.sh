#!/usr/bin/env bash
# Makes the guide's pictures of a geological map: the full example of docs/geomap.md, drawn by
# memtool on the sample sheet it names, and its section, drawn by rsvg-convert (librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The example's sheet is named from the sample folder.
ln -s "$PWD/samples/5238" "$scratch/5238"
sed -n '/^## A full example/,$p' docs/geomap.md | sed -n '/^```json$/,/^```$/p' | sed '1d;$d' \
    >"$scratch/gotemba-geology.json"
build/apps/memtool geomap "$scratch/gotemba-geology.json" docs/images/geomap-map.png \
    --section 20,250 390,180 "$scratch/section.svg" >/dev/null
rsvg-convert -w 900 -b white "$scratch/section.svg" -o docs/images/geomap-section.png
