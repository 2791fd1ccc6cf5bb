#!/usr/bin/env bash
# What a reader finds installed: a manual page for every program in bin, each one that man reads
# without a warning and whose NAME line lexgrog (whatis) can parse; the documentation folder with
# the README, the guide and every picture it shows, the changelog, compressed as Debian's policy
# asks, and a copyright file in Debian's machine-readable format that says MIT.
#
#   tests/installed-docs.sh PREFIX
set -euo pipefail
prefix=$1
docs="$prefix/share/doc/tolmar"
failed=0
fail() {
    echo "$*" >&2
    failed=1
}

for tool in man:man-db lexgrog:man-db /usr/bin/python3:python3-debian; do
    if ! command -v "${tool%%:*}" >/dev/null; then
        echo "${tool%%:*} is missing: tools/bootstrap.sh installs ${tool#*:}" >&2
        exit 1
    fi
done

for program in "$prefix"/bin/*; do
    page="$prefix/share/man/man1/$(basename "$program").1.gz"
    if [ ! -f "$page" ]; then
        fail "no manual page for $(basename "$program")"
        continue
    fi
    warnings=$(LC_ALL=C.UTF-8 man --warnings=w -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"
    lexgrog "$page" >/dev/null || fail "$page: lexgrog finds no NAME line"
done

# Compressed with gzip -9n, so the package is the same from every build: no name, no time.
for compressed in changelog.gz README.md.gz docs/guide.md.gz docs/convert.md.gz; do
    if ! gzip -t "$docs/$compressed" 2>/dev/null; then
        fail "$docs/$compressed is missing or not gzip"
    elif [ "$(od -An -tx1 -j3 -N5 "$docs/$compressed" | tr -d ' ')" != "0000000000" ]; then
        fail "$docs/$compressed keeps a name or a time"
    fi
done
for picture in $(zcat "$docs/docs/guide.md.gz" | grep -o '(images/[^)]*\.png)' | tr -d '()'); do
    [ -f "$docs/docs/$picture" ] || fail "the guide shows $picture, which is not installed"
done

/usr/bin/python3 - "$docs/copyright" <<'PYTHON' || failed=1
import sys
from debian import copyright

with open(sys.argv[1], encoding="utf-8") as text:
    parsed = copyright.Copyright(text, strict=True)
ours = parsed.find_files_paragraph("usr/bin/tolmar")
if ours.license.synopsis != "Expat" or "2026 the tolmar developers" not in ours.copyright:
    sys.exit(f"{sys.argv[1]}: the programs are not under the MIT (Expat) licence of their developers")
for header, library in (("nlohmann/json.hpp", "nlohmann-json"), ("CLI/App.hpp", "CLI11")):
    if parsed.find_files_paragraph(header) is ours:
        sys.exit(f"{sys.argv[1]}: no paragraph for the compiled-in {library}")
PYTHON
exit $failed
