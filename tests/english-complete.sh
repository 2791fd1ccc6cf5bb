#!/usr/bin/env bash
# Fails when a text of the code has no English in the translation file: gathers the texts from the
# rooms into a copy of the file, as the update_translations target does, and looks for any left
# unfinished. Usage: english-complete.sh LUPDATE TS_FILE SOURCE_ROOT ROOM...
set -euo pipefail
lupdate=$1 ts=$2 root=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$ts" "$work/tolmar_en.ts"
rooms=()
for room in "$@"; do
    rooms+=("$root/$room")
done
"$lupdate" -silent -source-language ja -locations none -no-obsolete -extensions cpp,h \
    -tr-function-alias QT_TRANSLATE_NOOP+=WORDING_NOOP "${rooms[@]}" \
    -ts "$work/tolmar_en.ts"
if ! cmp -s "$ts" "$work/tolmar_en.ts"; then
    echo "texts of the code are missing from $ts or have no English there:"
    diff "$ts" "$work/tolmar_en.ts" | grep '^>' | grep -E '<source>|unfinished' || true
    echo "run: cmake --build build --target update_translations, then translate them"
    exit 1
fi
