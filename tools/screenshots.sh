#!/usr/bin/env bash
# Makes the pictures of the README and the guide (docs/images/). Each scene starts a program on
# the sample region, does one task through its windows with real input events, and saves what the
# screen then shows of them. Run it on an X display; without one, under Xvfb:
#
#   xvfb-run -a -s "-screen 0 1280x1024x24" tools/screenshots.sh
#
# It builds what it needs into build/ (run tools/bootstrap.sh first on a new machine), installs the
# few packages below that are missing, and starts a window manager for the frames and captions if
# none runs. A picture is replaced only by a scene that did its whole task; the script ends with a
# failure if any scene did not.
set -euo pipefail
cd "$(dirname "$0")/.."

# Only for making the pictures: the build and the tests need none of them.
screenshot_packages=(openbox x11-utils optipng fonts-noto-cjk)

if [ -z "${DISPLAY:-}" ]; then
    echo "No X display. Run: xvfb-run -a -s \"-screen 0 1280x1024x24\" $0" >&2
    exit 2
fi
if [ ! -f build/build.ninja ]; then
    echo "No build in build/. Run tools/bootstrap.sh first." >&2
    exit 2
fi
tools/install-packages.sh "${screenshot_packages[@]}"
cmake --build build --target tolmar_screenshots

work=$(mktemp -d)
window_manager=""
cleanup() {
    if [ -n "$window_manager" ]; then
        kill "$window_manager" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    window_manager=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
fi

# The same look wherever the script runs: the toolkit on X, text at 96 dots per inch.
export QT_QPA_PLATFORM=xcb QT_FONT_DPI=96
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

driver=build/tools/screenshots/tolmar_screenshots
sheet="$PWD/samples/5238/523877.mem"
enlarged="$work/523877_54_104.mem"  # written by the nobex scene, opened by the tolmar2 one
mkdir -p docs/images
failed=()

# Scenes named on the command line (tools/screenshots.sh beds) are the only ones shot.
only=("$@")

# shoot PICTURE SCENE SHEET [ENLARGED]: docs/images/PICTURE.png from one run of the scene.
shoot() {
    local picture=$1
    shift
    if [ ${#only[@]} -gt 0 ] && [[ ! " ${only[*]} " =~ " $1 " ]]; then
        return
    fi
    if timeout 120 "$driver" "$1" "$2" "$work/$picture.png" "${@:3}"; then
        optipng -quiet -o2 -strip all "$work/$picture.png"
        mv "$work/$picture.png" "docs/images/$picture.png"
        echo "docs/images/$picture.png"
    else
        echo "scene $1 failed; docs/images/$picture.png left as it was" >&2
        failed+=("$1")
    fi
}

shoot tolmar-tint tint "$sheet"
shoot tolmar-contour contour "$sheet"
shoot tolmar-model model "$sheet"
shoot tolmar-section section "$sheet"
shoot gis-trace gis "$sheet"
shoot tolmar-beds beds "$sheet"
shoot nobex nobex "$sheet" "$enlarged"
if [ -f "$enlarged" ]; then
    shoot tolmar2 tolmar2 "$enlarged"
elif [ ${#only[@]} -gt 0 ] && [[ ! " ${only[*]} " =~ " tolmar2 " ]]; then
    :
else
    echo "scene tolmar2 skipped: nobex wrote no enlarged sheet" >&2
    failed+=(tolmar2)
fi

if [ ${#failed[@]} -gt 0 ]; then
    echo "Failed: ${failed[*]}" >&2
    exit 1
fi
