#!/usr/bin/env bash
# tools/install-packages.sh on a PATH of its own, where apt-get and sudo are stand-ins that only
# say how they were called: with everything installed it asks for nothing; as root it runs
# apt-get itself; as another user without sudo it runs nothing and says how to install the
# missing package.
#
#   tests/install-packages.sh SOURCE
set -euo pipefail
script="$1/tools/install-packages.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -m 755 "$work/bin"
for tool in bash dpkg-query grep id; do
    ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
printf '#!/bin/sh\necho "apt-get $*" >>%s/calls\n' "$work" >"$work/bin/apt-get"
chmod 755 "$work/bin/apt-get"
touch "$work/calls"
chmod 666 "$work/calls"
missing=tolmar-test-no-such-package
failed=0

# as_other COMMAND...: as a user other than root (nobody, when the test runs as root).
as_other() {
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
    else
        "$@"
    fi
}

if ! out=$(as_other env -i PATH="$work/bin" "$script" bash 2>&1) || [ -n "$out" ] ||
    [ -s "$work/calls" ]; then
    echo "with everything installed it still asked: $out $(cat "$work/calls")" >&2
    failed=1
fi

if out=$(as_other env -i PATH="$work/bin" "$script" bash "$missing" 2>&1) ||
    [[ "$out" != *"apt-get install $missing"* ]] || [ -s "$work/calls" ]; then
    echo "without root or sudo: '$out', apt-get: $(cat "$work/calls")" >&2
    failed=1
fi

if [ "$(id -u)" -eq 0 ]; then
    env -i PATH="$work/bin" "$script" bash "$missing" >/dev/null
    if ! grep -qx "apt-get install -y --no-install-recommends $missing" "$work/calls"; then
        echo "as root it did not install $missing itself: $(cat "$work/calls")" >&2
        failed=1
    fi
fi
exit $failed
