#!/usr/bin/env bash
# The installed desktop files as desktops read them. With the caches Debian's triggers build from
# them (update-mime-database, update-desktop-database), xdg-mime names the type of a sheet and of
# a sheet named as nobex names its enlargements, and the program a double click opens each in.
#
#   tests/desktop-defaults.sh PREFIX SHEET
#
# PREFIX is an installed tree's usr (cmake --install, or the Debian package unpacked with
# dpkg-deb -x); SHEET any sheet.
set -euo pipefail
prefix=$1
sheet=$2

for tool in update-mime-database:shared-mime-info update-desktop-database:desktop-file-utils \
    xdg-mime:xdg-utils mimetype:libfile-mimeinfo-perl gio:libglib2.0-bin; do
    if ! command -v "${tool%%:*}" >/dev/null; then
        echo "${tool%%:*} is missing: tools/bootstrap.sh installs ${tool#*:}" >&2
        exit 1
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The package's files alone, with the caches built where the triggers build them.
mkdir -p "$work/share" "$work/home" "$work/sheets"
cp -r "$prefix/share/mime" "$prefix/share/applications" "$work/share/"
cp "$sheet" "$work/sheets/523877.mem"
cp "$sheet" "$work/sheets/523877_55_105.mem"  # nobex's name for its window at 55, 105

# as_user DESKTOP COMMAND...: run as a user of that desktop ("" for none) who has only these
# files; the programs are found on the PATH, as xdg-mime wants them.
as_user() {
    local current=$1
    shift
    env -i HOME="$work/home" PATH="$prefix/bin:/usr/bin:/bin" LC_ALL=C.UTF-8 \
        XDG_DATA_HOME="$work/home/.local/share" XDG_DATA_DIRS="$work/share" \
        XDG_CONFIG_HOME="$work/home/.config" XDG_CONFIG_DIRS="$work/etc/xdg" \
        XDG_CURRENT_DESKTOP="$current" "$@"
}

as_user "" update-mime-database "$work/share/mime"
as_user "" update-desktop-database "$work/share/applications"

failed=0
# Desktop ("-": none), file, its type, the program that opens it. Without a desktop xdg-mime asks
# File::MimeInfo, which looks at a name's extension before any other pattern: an enlarged sheet
# is a sheet there, and opens in tolmar.
while read -r current file type program; do
    [ "$current" = "-" ] && current=""
    found=$(as_user "$current" xdg-mime query filetype "$work/sheets/$file")
    opener=$(as_user "$current" xdg-mime query default "$found")
    if [ "$found" != "$type" ] || [ "$opener" != "$program" ]; then
        echo "desktop '${current}', $file: $found opened by '$opener'; expected $type opened by $program" >&2
        failed=1
    fi
done <<'CASES'
GNOME 523877.mem application/x-elevation-sheet tolmar.desktop
GNOME 523877_55_105.mem application/x-enlarged-elevation-sheet tolmar2.desktop
- 523877.mem application/x-elevation-sheet tolmar.desktop
- 523877_55_105.mem application/x-elevation-sheet tolmar.desktop
CASES

# GNOME's file manager asks GLib itself.
for pair in application/x-elevation-sheet:tolmar.desktop \
    application/x-enlarged-elevation-sheet:tolmar2.desktop; do
    default=$(as_user GNOME gio mime "${pair%%:*}" | sed -n 1p)
    if [[ "$default" != *": ${pair#*:}" ]]; then
        echo "gio mime ${pair%%:*}: $default; expected ${pair#*:}" >&2
        failed=1
    fi
done
exit $failed
