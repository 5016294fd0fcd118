#!/bin/bash
# The package on a clean Debian system, the way Debian tests its packages
# before they reach users: a minimal root of this machine's release, made
# with debootstrap from the mirror apt uses here, gets the package with
# apt-get (no recommends), so a dependency the package forgot leaves
# something unable to run. vuelta and the window run in it, then the
# package is purged with what it pulled in, and nothing may be left.
#
# The root is made once and kept in CACHE (outside any work tree, so a
# re-run, and CI on the same machine, start from it at once), with the
# packages apt downloaded; every run works on a fresh copy of it.
#
# The window is shown on an Xvfb of this machine, reached through its
# abstract socket, rather than on one installed in the root: what Xvfb
# needs would then be in the root too and could hide a library the
# package forgot.
#   usage: clean_root_install.sh DEB [CACHE]
# Exit status 0 when it passed, 1 when it failed, 77 when no clean root can
# be made here (one line says why).
set -u
deb=$(readlink -f "$1")
cache=${2:-/var/cache/trumbel-test-root}
here=$(cd "$(dirname "$0")" && pwd)
root_of_sources=$(cd "$here/../.." && pwd)

cannot() {
    echo "No clean root ($*): the package is installed in place instead."
    exit 77
}
fail() {
    echo "FAIL (clean root): $*"
    exit 1
}
seconds_since() { echo $(($(date +%s) - $1)); }

[ "$(id -u)" = 0 ] || cannot "not root"
for tool in debootstrap unshare chroot flock Xvfb xdotool dpkg-architecture; do
    command -v "$tool" >/dev/null || cannot "$tool is not installed"
done
. /etc/os-release
release=${VERSION_CODENAME:-}
[ -n "$release" ] || cannot "this system names no release"
arch=$(dpkg --print-architecture)
# Debian's own repositories of this release, as apt uses them here.
repositories=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
    'Identifier: Packages' 2>/dev/null | awk -v r="$release" '$2 == r || index($2, r "-") == 1' |
    sort -u)
mirror=$(awk -v r="$release" '$2 == r { print $1; exit }' <<<"$repositories")
[ -n "$mirror" ] || cannot "apt here uses no $release mirror"

work=$(mktemp -d /tmp/trumbel-clean-root-XXXXXX)
chmod 755 "$work"
# The display, the program on it, and the scratch folder go at the end.
. "$root_of_sources/tests/e2e/private_display.sh"

# --- The cached root ---------------------------------------------------------------------

base=$cache/$release-$arch
mkdir -p "$cache/archives/partial" || cannot "cannot write $cache"
exec 9>"$cache/lock"
flock 9
started=$(date +%s)
if [ ! -e "$base/.made" ]; then
    rm -rf --one-file-system "$base.new"
    debootstrap --variant=minbase --arch="$arch" "$release" "$base.new" "$mirror" \
        >"$work/debootstrap.log" 2>&1 ||
        cannot "debootstrap $release from $mirror failed ($(tail -n 1 "$work/debootstrap.log"))"
    awk '{ print "deb " $1 " " $2 " " $3 }' <<<"$repositories" >"$base.new/etc/apt/sources.list"
    rm -rf "$base.new/var/cache/apt/archives"/*.deb
    touch "$base.new/.made"
    mv "$base.new" "$base"
    echo "Clean root: $release ($arch) made with debootstrap from $mirror in $(seconds_since "$started") s, kept in $base"
else
    echo "Clean root: $release ($arch) from the cache $base"
fi
root=$work/root
cp -a "$base" "$root" || fail "could not copy $base"
flock -u 9

# A command after this runs in the root, with /proc mounted and apt's
# downloads kept in the cache, in a mount namespace of its own so nothing
# stays mounted. It keeps this command's process id (exec all the way), so
# a program started in the background can be signalled.
in_root=(unshare --mount --propagation private sh -c '
    root=$1 archives=$2
    shift 2
    mount -t proc proc "$root/proc" &&
        mount --bind "$archives" "$root/var/cache/apt/archives" &&
        exec chroot "$root" "$@"' sh "$root" "$cache/archives"
    env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root DEBIAN_FRONTEND=noninteractive)
# apt in the root. Its downloads folder is the cache's, shared with any
# other run of this test on the machine, and apt locks it for itself: one
# run's apt at a time, under the cache's lock.
apt_in_root() {
    local status
    flock 9
    "${in_root[@]}" apt-get "$@"
    status=$?
    flock -u 9
    return "$status"
}
# Every path of the root but the ones that change with any apt run, and
# root's home, where the programs run here keep their caches.
paths_of_root() {
    (cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./tmp -o -path ./run \
        -o -path ./var/cache -o -path ./var/log -o -path ./var/lib/apt -o -path ./var/lib/dpkg \
        -o -path ./root -o -path ./.made \) -prune -o -print | LC_ALL=C sort)
}

paths_of_root >"$work/paths-before"
"${in_root[@]}" dpkg-query -W -f '${Package}\n' | sort >"$work/packages-before"

# --- Install -----------------------------------------------------------------------------

started=$(date +%s)
cp "$deb" "$root/tmp/" || fail "could not copy the package into the root"
apt_in_root update -q >"$work/update.log" 2>&1 ||
    cannot "apt-get update in the root failed: $(grep -m 1 '^[EW]:' "$work/update.log")"
apt_in_root install -y -q --no-install-recommends "/tmp/$(basename "$deb")" \
    >"$work/install.log" 2>&1 || fail "apt-get install in the root: $(tail -n 20 "$work/install.log")"
pulled=$(($("${in_root[@]}" dpkg-query -W -f '${Package}\n' | wc -l) - $(wc -l <"$work/packages-before")))
echo "Installed in the clean root with $pulled packages (no recommends) in $(seconds_since "$started") s"

# Every library of every binary found, the platform plugin's included.
for binary in /usr/bin/trumbel /usr/bin/vuelta /usr/lib/trumbel/modules/vuelta-pdf.so \
    "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/qt6/plugins/platforms/libqxcb.so"; do
    missing=$("${in_root[@]}" ldd "$binary" 2>&1 | grep -E "not found|No such file")
    [ -z "$missing" ] || fail "$binary in the clean root: $missing"
done

# --- Run ---------------------------------------------------------------------------------

# The clean root has no locales but C.UTF-8: vuelta says so and computes
# with "." and ",".
expected="Precio                    3.45 euros
Entrega                  20.00 euros
Te devuelven ...         16.55 euros
que son ...              2,754 ptas
  Billete de 10 €            1
  Billete de 5 €             1
  Moneda de 1 €              1
  Moneda de 50 céntimos      1
  Moneda de 5 céntimos       1"
actual=$("${in_root[@]}" env LC_ALL=C.UTF-8 /usr/bin/vuelta 3.45 20 2>"$work/vuelta.err") ||
    fail "vuelta 3.45 20: $(cat "$work/vuelta.err")"
[ "$actual" = "$expected" ] || fail "vuelta 3.45 20 printed: $actual"
[ ! -s "$work/vuelta.err" ] || fail "vuelta 3.45 20 under C.UTF-8 wrote: $(cat "$work/vuelta.err")"
"${in_root[@]}" env LC_ALL=es_ES.UTF-8 /usr/bin/vuelta 3,45 20 >/dev/null 2>"$work/vuelta.err" ||
    fail "vuelta under a locale that is not installed failed"
grep -q "^vuelta: el idioma «es_ES.UTF-8» no está instalado" "$work/vuelta.err" ||
    fail "vuelta did not say that es_ES.UTF-8 is missing: $(cat "$work/vuelta.err")"
"${in_root[@]}" env LC_ALL=C.UTF-8 /usr/bin/vuelta --pdf /tmp/hoja.pdf 3.45 20 2>"$work/pdf.err" ||
    fail "vuelta --pdf: $(cat "$work/pdf.err")"
head -c 5 "$root/tmp/hoja.pdf" | grep -q '^%PDF-' || fail "vuelta --pdf wrote no PDF"
echo "vuelta in the clean root: the worked purchase, the missing locale said, a PDF sheet"

start_private_display 341 390
mkdir -m 700 "$root/tmp/runtime"
"${in_root[@]}" env LC_ALL=C.UTF-8 DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=/tmp/runtime \
    /usr/bin/trumbel >"$work/out.log" 2>"$work/err.log" &
program_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Trumbel$' | head -n 1)
[ -n "$window" ] || fail "the window did not appear: $(cat "$work/err.log")"
stop_program
echo "trumbel in the clean root: its window showed, and it ended with status 0"

# --- Purge -------------------------------------------------------------------------------

apt_in_root purge -y -q trumbel >"$work/purge.log" 2>&1 ||
    fail "apt-get purge trumbel: $(tail -n 20 "$work/purge.log")"
apt_in_root autoremove --purge -y -q >>"$work/purge.log" 2>&1 ||
    fail "apt-get autoremove --purge: $(tail -n 20 "$work/purge.log")"
"${in_root[@]}" dpkg-query -W -f '${Package}\n' | sort >"$work/packages-after"
diff -u "$work/packages-before" "$work/packages-after" >"$work/packages.diff" ||
    fail "the packages after the purge differ: $(cat "$work/packages.diff")"
paths_of_root >"$work/paths-after"
diff -u "$work/paths-before" "$work/paths-after" >"$work/paths.diff" ||
    fail "left behind after the purge: $(grep '^[+-]\.' "$work/paths.diff")"
echo "Purged with what it pulled in: the root is as it was"
echo "PASS (clean root)"
