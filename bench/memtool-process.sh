#!/usr/bin/env bash
# Whole-process timings of memtool: one tint map rendered, and info over 100 sheets.
# Usage: bench/memtool-process.sh [BUILD_DIR]   (hyperfine is used when installed)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
memtool="$build/apps/memtool"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 100 sheets: the nine samples copied over and over under new names.
mkdir -p "$work/sheets"
samples=(samples/5*/*.mem)
for n in $(seq 0 99); do
    cp "${samples[$((n % ${#samples[@]}))]}" "$work/sheets/$(printf '%03d' "$n").mem"
done

render=("$memtool" render samples/5238/523877.mem "$work/t.bmp" --kind tint)
info=("$memtool" info "$work/sheets")
if command -v hyperfine >/dev/null; then
    hyperfine -N --warmup 3 --runs 30 "${render[*]}" "${info[*]}"
else
    for command in "${render[*]}" "${info[*]}"; do
        start=$(date +%s%N)
        for _ in $(seq 20); do $command >/dev/null; done
        echo "$command: $(( ($(date +%s%N) - start) / 20000 )) µs a run"
    done
fi
