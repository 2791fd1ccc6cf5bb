#!/usr/bin/env bash
# The samples installed are the listed ones. The install rules run on a copy of samples/ holding
# a sheet a user saved there, as the guide's nobex walk does (5238/523877_55_105.mem): that sheet
# stays out, every listed file goes in; and every sample git knows is listed.
#
#   tests/installed-samples.sh SOURCE WORK LISTED...
set -euo pipefail
source_dir=$1
work=$2
shift 2
listed=("$@")

rm -rf "$work"
mkdir -p "$work"
cp -r "$source_dir/samples" "$work/samples"
cp "$work/samples/5238/523877.mem" "$work/samples/5238/523877_55_105.mem"
cat >"$work/CMakeLists.txt" <<PROJECT
cmake_minimum_required(VERSION 3.25)
project(samples NONE)
include("$source_dir/cmake/SampleSheets.cmake")
install_sample_files("$work/samples" share/tolmar/samples)
PROJECT
cmake -S "$work" -B "$work/build" >/dev/null
cmake --install "$work/build" --prefix "$work/installed" >/dev/null

installed=$(cd "$work/installed/share/tolmar/samples" && find . -type f | sed 's|^\./||' | sort)
expected=$(printf '%s\n' "${listed[@]}" | sort)
if [ "$installed" != "$expected" ]; then
    echo "installed samples differ from the listed ones:" >&2
    diff <(echo "$expected") <(echo "$installed") >&2 || true
    exit 1
fi
if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
    tracked=$(git -C "$source_dir/samples" ls-files -- . ':!generator' | sort)
    if [ "$tracked" != "$expected" ]; then
        echo "samples in git that are not listed in cmake/SampleSheets.cmake, or the reverse:" >&2
        diff <(echo "$expected") <(echo "$tracked") >&2 || true
        exit 1
    fi
fi
