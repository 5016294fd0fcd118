#!/bin/bash
# The Debian package as the test command checks it. Built with CPack from
# BUILD_DIR, it must pass lintian with no error or warning, hold the files a
# school's computers need with one version throughout, and hold no test
# hook code, and carry Debian's hardening. Then, as root, it is installed
# into a fresh minimal Debian root (clean_root_install.sh), run there and
# purged; where no such root can be made but this machine allows it (no
# trumbel package installed already), it is installed here with apt-get,
# run (vuelta on a worked purchase, trumbel started from its desktop entry
# on a private Xvfb display until its window shows) and purged, after which
# none of its files may remain.
#   usage: package_test.sh BUILD_DIR
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

work=$(mktemp -d /tmp/trumbel-package-XXXXXX)
installed=""
fail() {
    echo "FAIL: $*"
    exit 1
}
. "$root/tests/e2e/private_display.sh"
# The display's cleanup, then the package's if this test installed it.
trap 'cleanup; [ -n "$installed" ] && apt-get purge -y -q trumbel >/dev/null 2>&1' EXIT

# --- Build -------------------------------------------------------------------------------

rm -f "$build"/trumbel_*.deb
(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || fail "cpack: $(cat "$work/cpack.log")"
debs=("$build"/trumbel_*_amd64.deb)
[ "${#debs[@]}" = 1 ] && [ -f "${debs[0]}" ] || fail "no single trumbel_<version>_amd64.deb in $build"
deb=${debs[0]}
echo "Package: $deb"
dpkg-deb -I "$deb" | sed -n 's/^ \(Package\|Version\|Section\|Priority\|Depends\|Recommends\):/  &/p'

# --- lintian -----------------------------------------------------------------------------

if ! lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1; then
    fail "lintian: $(grep -v 'root privileges' "$work/lintian.log")"
fi
hardening_tags=$(lintian --display-info "$deb" 2>/dev/null | grep 'hardening-')
[ -z "$hardening_tags" ] || fail "lintian: $hardening_tags"
echo "lintian: no error or warning, no hardening tag"

# --- Contents ----------------------------------------------------------------------------

echo "Files (dpkg-deb -c):"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print "  " substr($6, 2) }'
contents=$work/contents
dpkg-deb -x "$deb" "$contents"
for file in usr/bin/trumbel usr/bin/vuelta \
    usr/share/applications/trumbel.desktop \
    usr/share/metainfo/io.github.trumbel.Trumbel.metainfo.xml \
    usr/share/icons/hicolor/48x48/apps/trumbel.png usr/share/icons/hicolor/scalable/apps/trumbel.svg \
    usr/share/doc/trumbel/copyright usr/share/doc/trumbel/changelog.gz \
    usr/share/man/man1/trumbel.1.gz usr/share/man/man1/vuelta.1.gz; do
    [ -f "$contents/$file" ] || fail "the package lacks /$file"
done
[ -f "$contents/usr/lib/trumbel/modules/vuelta-pdf.so" ] ||
    fail "the package lacks vuelta's PDF module"
stray=$(cd "$contents" && find . -type f ! -path './usr/bin/*' ! -path './usr/share/*' \
    ! -path './usr/lib/trumbel/modules/*')
[ -z "$stray" ] || fail "files outside /usr/bin, /usr/share and vuelta's module folder: $stray"

dpkg-deb -f "$deb" Section | grep -qx education || fail "Section is not education"
dpkg-deb -f "$deb" Priority | grep -qx optional || fail "Priority is not optional"
# Qt's Wayland platform plugin, for a native window on a Wayland desktop.
dpkg-deb -f "$deb" Recommends | grep -qw qt6-wayland || fail "Recommends lacks qt6-wayland"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-liberation2 fonts-dejavu-core fonts-symbola qt6-translations-l10n \
    libqt6gui6 libqt6widgets6; do
    [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done

# One version throughout: the package, vuelta, the AppStream release, the
# changelog and the manual pages.
version=$(dpkg-deb -f "$deb" Version)
[ "$(basename "$deb")" = "trumbel_${version}_amd64.deb" ] || fail "file name $(basename "$deb")"
"$contents/usr/bin/vuelta" --version | grep -qx "vuelta (Trumbel) $version" ||
    fail "vuelta --version: $("$contents/usr/bin/vuelta" --version)"
grep -q "<release version=\"$version\"" \
    "$contents/usr/share/metainfo/io.github.trumbel.Trumbel.metainfo.xml" ||
    fail "the AppStream release is not $version"
zcat "$contents/usr/share/doc/trumbel/changelog.gz" | head -n 1 | grep -q "^trumbel ($version)" ||
    fail "the changelog's last entry is not $version"
for page in trumbel vuelta; do
    zcat "$contents/usr/share/man/man1/$page.1.gz" | grep -q "^\.TH .*\"Trumbel $version\"" ||
        fail "the manual page $page(1) is not of $version"
done
echo "Version $version throughout"

"$root/tests/app/no_hook_code.sh" "$contents/usr/bin/trumbel" || fail "test hook code in the package"
# The web edition, ready for a school's server: the page, its module and
# the single file that opens from a USB stick (the page carries its scripts).
for file in index.html trumbel-core.wasm trumbel.html service-worker.js; do
    [ -s "$contents/usr/share/trumbel/web/$file" ] || fail "the web edition lacks $file"
done
# Debian's hardening on every binary it ships: vuelta reads files teachers
# receive from others. Two checks of hardening-check cannot pass on Debian 12
# and are made another way:
# - control-flow protection: the C library's start files (Scrt1.o, crti.o,
#   crtn.o) carry no IBT/SHSTK note, so the linker marks no program with it
#   (/usr/bin/ls neither); every object file of ours must carry it instead;
# - fortified calls in the PDF module: it makes no C library call whose
#   buffer size the compiler knows, so there is nothing to fortify (lintian,
#   which looks at the whole package, does not object).
if command -v hardening-check >/dev/null; then
    for binary in usr/bin/trumbel usr/bin/vuelta usr/lib/trumbel/modules/vuelta-pdf.so; do
        waived=(--nocfprotection)
        [ "$binary" = usr/lib/trumbel/modules/vuelta-pdf.so ] && waived+=(--nofortify)
        hardening-check "${waived[@]}" "$contents/$binary" >"$work/hardening.log" 2>&1 ||
            fail "hardening-check /$binary: $(cat "$work/hardening.log")"
        sed "1s|.*|  /$binary:|" "$work/hardening.log"
    done
    # The web edition's module (web-module) is WebAssembly, not a program.
    unmarked=$(find "$build" -name '*.o' ! -path '*/tests/*' ! -path '*/bench/*' ! -path '*/web-module/*' \
        ! -path '*/CMakeFiles/CMakeScratch/*' ! -path '*/CMakeFiles/[0-9]*/*' -print0 |
        xargs -0 -r sh -c 'for o; do readelf -n "$o" | grep -q "x86 feature: IBT, SHSTK" ||
            echo "$o"; done' sh)
    [ -z "$unmarked" ] || fail "object files without control-flow protection: $unmarked"
    echo "  control-flow protection (IBT, SHSTK): every object file of the build"
else
    echo "hardening-check (devscripts) is not installed: the hardening was not checked"
fi
"$here/manual_pages_render.sh" man "$contents"/usr/share/man/man1/*.1.gz ||
    fail "the packaged manual pages give warnings"
desktop-file-validate "$contents/usr/share/applications/trumbel.desktop" ||
    fail "the packaged desktop entry does not validate"
appstreamcli validate --no-net "$contents/usr/share/metainfo/io.github.trumbel.Trumbel.metainfo.xml" \
    >"$work/appstream.log" 2>&1 || fail "the packaged metainfo: $(cat "$work/appstream.log")"

# --- Install, run, purge -----------------------------------------------------------------

if [ "$(id -u)" != 0 ] || ! command -v apt-get >/dev/null; then
    echo "Not root: the package is not installed here; its contents were checked with dpkg-deb."
    echo "PASS"
    exit 0
fi
# On a fresh minimal Debian root made with debootstrap where this machine
# can make one; otherwise (it says why) on this machine itself.
bash "$here/clean_root_install.sh" "$deb"
case $? in
    0) echo "PASS"; exit 0 ;;
    77) ;;
    *) fail "the package on a clean Debian root" ;;
esac
if dpkg-query -W -f='${Status}' trumbel 2>/dev/null | grep -q "install ok installed"; then
    echo "A trumbel package is installed here already and is left alone; the package was checked with dpkg-deb."
    echo "PASS"
    exit 0
fi

installed=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb" \
    >"$work/install.log" 2>&1 || fail "apt-get install: $(cat "$work/install.log")"
dpkg -L trumbel >"$work/files" || fail "dpkg -L trumbel after installing"
echo "Installed: $(grep -c . "$work/files") paths (dpkg -L trumbel)"

expected="Precio                    3,45 euros
Entrega                  20,00 euros
Te devuelven ...         16,55 euros
que son ...              2.754 ptas
  Billete de 10 €            1
  Billete de 5 €             1
  Moneda de 1 €              1
  Moneda de 50 céntimos      1
  Moneda de 5 céntimos       1"
actual=$(LC_ALL=es_ES.UTF-8 /usr/bin/vuelta 3,45 20) || fail "/usr/bin/vuelta 3,45 20 failed"
[ "$actual" = "$expected" ] || fail "/usr/bin/vuelta 3,45 20 printed: $actual"
# The sheet needs the module from its installed place, and no display.
env -u DISPLAY /usr/bin/vuelta --pdf "$work/hoja.pdf" 3,45 20 ||
    fail "/usr/bin/vuelta --pdf failed"
head -c 5 "$work/hoja.pdf" | grep -q '^%PDF-' || fail "/usr/bin/vuelta --pdf wrote no PDF"

desktop-file-validate /usr/share/applications/trumbel.desktop || fail "installed desktop entry"
appstreamcli validate --no-net /usr/share/metainfo/io.github.trumbel.Trumbel.metainfo.xml \
    >"$work/appstream.log" 2>&1 || fail "installed metainfo: $(cat "$work/appstream.log")"

# The desktop entry's Exec, found on the PATH a desktop session has, is the
# installed program; started from there, its window shows.
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/trumbel.desktop)
launched=$(PATH=/usr/local/bin:/usr/bin:/bin command -v "${exec_line%% *}") ||
    fail "the desktop entry's Exec ($exec_line) is not on the PATH"
[ "$launched" = /usr/bin/trumbel ] || fail "the desktop entry starts $launched"
start_private_display 291 340
start_program "$launched"
stop_program
echo "Installed trumbel started from its desktop entry and showed its window"

DEBIAN_FRONTEND=noninteractive apt-get purge -y -q trumbel >"$work/purge.log" 2>&1 ||
    fail "apt-get purge trumbel: $(cat "$work/purge.log")"
installed=""
if dpkg-query -W -f='${Status}' trumbel 2>/dev/null | grep -q "install ok installed"; then
    fail "dpkg still knows trumbel after the purge"
fi
left=()
while IFS= read -r path; do
    if [ -e "$path" ] && [ ! -d "$path" ]; then
        left+=("$path")
    fi
done <"$work/files"
[ -e /usr/share/doc/trumbel ] && left+=(/usr/share/doc/trumbel)
[ "${#left[@]}" = 0 ] || fail "left after the purge: ${left[*]}"
echo "Purged: none of its files remain"
echo "PASS"
