#!/usr/bin/env bash
# Builds the Debian package with scripts/package, unpacks it into a scratch root (dpkg -x) and
# checks what an installation holds, its desktop entry and AppStream data, its dependencies,
# and that the installed programs start and keep their settings in the user's folder.
#   package-test.sh SOURCE_FOLDER WORK_FOLDER VERSION
set -euo pipefail
source_dir="$1"
work="$2"
version="$3"

failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# The package's build lies where scripts/package keeps it, beside the usual build: there the
# compiler cache serves its objects, and a second run only builds what changed.
deb="$("$source_dir/scripts/package")"
echo "package: $deb"

root="$work/root"
rm -rf "$root" "$work/home"
mkdir -p "$work"
dpkg-deb -x "$deb" "$root"

share="$root/usr/share"
expected=(
    usr/bin/vexlo-tc-editors
    usr/bin/vexlo-tc-cli
    usr/share/applications/org.vexlo.tceditors.desktop
    usr/share/metainfo/org.vexlo.tceditors.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/vexlo-tc-editors.svg
    usr/share/vexlo-tc-editors/help/Readme.html
    usr/share/man/man1/vexlo-tc-editors.1.gz
    usr/share/man/man1/vexlo-tc-cli.1.gz
    usr/share/doc/vexlo-tc-editors/copyright
    usr/share/doc/vexlo-tc-editors/changelog.gz
)
for file in "${expected[@]}"; do
    [ -f "$root/$file" ] || fail "$file is missing"
done
for program in vexlo-tc-editors vexlo-tc-cli; do
    [ -x "$root/usr/bin/$program" ] || fail "usr/bin/$program cannot be run"
done

# Each PNG icon is a picture of its size (width and height from the PNG header).
for size in 16 22 24 32 48 64 128 256; do
    png="$share/icons/hicolor/${size}x${size}/apps/vexlo-tc-editors.png"
    if [ ! -f "$png" ]; then
        fail "no ${size}x${size} icon"
        continue
    fi
    header="$(od -An -tx1 -N24 "$png" | tr -d ' \n')"
    [ "${header:0:16}" = "89504e470d0a1a0a" ] || fail "${size}x${size} icon is not a PNG"
    [ $((16#${header:32:8})) -eq "$size" ] && [ $((16#${header:40:8})) -eq "$size" ] ||
        fail "${size}x${size} icon has another size"
done

# The manual pages come from the programs' --help.
zcat "$share/man/man1/vexlo-tc-editors.1.gz" | grep -q 'lock.-mode' ||
    fail "the editor's manual page lacks its options"
zcat "$share/man/man1/vexlo-tc-cli.1.gz" | grep -q 'menu' ||
    fail "the command-line tool's manual page lacks its commands"

desktop-file-validate "$share/applications/org.vexlo.tceditors.desktop" ||
    fail "desktop-file-validate"
appstreamcli validate --no-net "$share/metainfo/org.vexlo.tceditors.metainfo.xml" ||
    fail "appstreamcli validate"

depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
echo "$depends" | grep -Eq '(^|, )qt6-qpa-plugins($|[ ,])' || fail "qt6-qpa-plugins is no dependency"
echo "$depends" | grep -q 'libqt6widgets6' || fail "the Qt libraries are no dependencies"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
[ "$(zcat "$share/doc/vexlo-tc-editors/changelog.gz" | head -n 1 | sed 's/.*(\(.*\)).*/\1/')" = \
    "$version" ] || fail "the changelog's last entry is not version $version"

# The installed programs start, with a home of their own.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config"
export WINEPREFIX="$HOME/no-wine-prefix"
export QT_QPA_PLATFORM=offscreen
unset Commander_Path Commander_INI
mkdir -p "$HOME"
"$root/usr/bin/vexlo-tc-cli" --version | grep -qF "$version" || fail "vexlo-tc-cli --version"
"$root/usr/bin/vexlo-tc-editors" --version | grep -qF "$version" ||
    fail "vexlo-tc-editors --version"
printf '[user]\r\nmenu1=Notes\r\ncmd1=notepad.exe\r\n' >"$HOME/wincmd.ini"
if "$root/usr/bin/vexlo-tc-editors" --start-menu --file "$HOME/wincmd.ini" \
    --screenshot "$work/window.png"; then
    [ "$(od -An -tx1 -N4 "$work/window.png" | tr -d ' \n')" = "89504e47" ] ||
        fail "the editor's screenshot is no PNG"
else
    fail "the installed editor did not start"
fi

# An installed program keeps its settings in the user's configuration folder, even where
# it could write beside itself (as root can).
[ -f "$XDG_CONFIG_HOME/vexlo-tc-editors/vexlo tc editors.ini" ] ||
    fail "the editor's settings are not in the user's configuration folder"
[ ! -e "$root/usr/bin/vexlo tc editors.ini" ] || fail "settings were written beside the program"
"$root/usr/bin/vexlo-tc-cli" where | grep -qxF \
    "settings-file: $XDG_CONFIG_HOME/vexlo-tc-editors/vexlo tc editors.ini" ||
    fail "vexlo-tc-cli where names another settings file"

if [ "$failures" -ne 0 ]; then
    echo "$failures checks failed" >&2
    exit 1
fi
echo "all package checks passed"
