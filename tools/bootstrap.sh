#!/usr/bin/env bash
# Installs what the build needs (Debian packages, only those missing) and builds everything into
# build/. Safe to run again: it installs nothing twice and rebuilds only what changed. (file and
# dpkg-dev are what building the Debian package asks of the system; zlib1g-dev the tests'
# checksums of pictures, jq bench/ratios.sh; poppler-utils' pdfinfo checks the model templates'
# PDF in the tests, librsvg2-bin's rsvg-convert draws the guide's pictures of the cut files,
# gdal-bin's tools are the tests' judge of the georeferenced pictures and rasters,
# desktop-file-utils the check of the menu entries; shared-mime-info, xdg-utils,
# libfile-mimeinfo-perl and libglib2.0-bin the check that an installed sheet opens in its viewer,
# as desktops see it; man-db and python3-debian the checks of the manual pages and of the
# copyright file's format; qt6-translations-l10n Qt's own texts in Japanese; qt6-tools-dev and
# qt6-l10n-tools Qt's LinguistTools, which build the English interface from translations/;
# libgeographiclib-dev the geodesy behind the ground frame; libproj-dev the transformation of
# GeoJSON to WGS 84; libpolyclipping-dev Clipper, the areas and offsets of the model's outlines.)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libqt6test6 qt6-base-dev-tools
          libgtest-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev libpng-dev libzip-dev
          zlib1g-dev jq fonts-noto-cjk xvfb xauth file dpkg-dev libcairo2-dev poppler-utils
          librsvg2-bin libgdal-dev gdal-bin desktop-file-utils shared-mime-info xdg-utils
          libfile-mimeinfo-perl libglib2.0-bin man-db python3-debian qt6-translations-l10n
          qt6-tools-dev qt6-l10n-tools libgeographiclib-dev libproj-dev libpolyclipping-dev)
tools/install-packages.sh "${packages[@]}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
