#!/usr/bin/env bash
# The Debian package as a distribution and a player meet it: made by packaging/makeDeb.sh
# with Debian's build flags, lintian-clean, installed with dpkg, played by an ordinary user
# from another folder (the demo and every recording of the tests replay as they do from the
# build, --version, --scores, each man page), then removed without a trace.
# Usage: debian.sh <source folder> <build folder>
source "$(dirname "$0")/../testLib.bash"
SOURCE=$1
BUILD=$2
DEB_BUILD="$BUILD/deb"
LOCK=/tmp/korvath-package-test.lock

# Installing is for root; elsewhere there is nothing this test may do.
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: the package test installs with dpkg, which needs root"
    exit 77
fi
require_tools dpkg dpkg-deb dpkg-buildflags dpkg-shlibdeps cpack lintian appstreamcli desktop-file-validate man \
    flock setpriv gzip
require_file "$BUILD/run/gamehost"

# --- made with Debian's flags, and lintian has nothing to say that is not explained
echo "== making the package in $DEB_BUILD"
if ! "$SOURCE/packaging/makeDeb.sh" "$DEB_BUILD" >"$WORK/make.log" 2>&1; then
    tail -n 40 "$WORK/make.log"
    check "packaging/makeDeb.sh makes the package" false
    finish
fi
DEB=$(tail -n 1 "$WORK/make.log")
check "the package is named korvath_VERSION_ARCH.deb" \
    test "$(basename "$DEB")" = "korvath_$(dpkg-deb -f "$DEB" Version)_$(dpkg --print-architecture).deb"
dpkg-deb -f "$DEB" >"$WORK/control"
check "section games" grep -qx "Section: games" "$WORK/control"
check "dependencies worked out by dpkg-shlibdeps" grep -q "^Depends: .*liballegro4" "$WORK/control"
check "an extended description" test "$(sed -n '/^Description:/,$p' "$WORK/control" | wc -l)" -ge 5
flags=$(grep -m 1 '^CMAKE_CXX_FLAGS:' "$DEB_BUILD/CMakeCache.txt")
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
for flag in $(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS); do
    check "built with Debian's $flag" grep -qF -- " $flag" <<<" ${flags#*=}"
done
check "fortified, optimised" grep -q -- "-D_FORTIFY_SOURCE=.*-O2\|-O2.*-D_FORTIFY_SOURCE=" <<<"$flags"
for flag in $(dpkg-buildflags --get LDFLAGS); do
    check "linked with Debian's $flag" grep -qF -- "$flag" "$DEB_BUILD/CMakeCache.txt"
done
check "bound now" grep -q -- "-z,now" "$DEB_BUILD/CMakeCache.txt"
dpkg-deb -x "$DEB" "$WORK/unpacked"
for program in usr/games/gamehost usr/games/korvath-lab usr/lib/games/korvath/korvath.so usr/lib/games/gamehost/gamehost-video.so; do
    check "$program is stripped" sh -c "file -b '$WORK/unpacked/$program' | grep -q ', stripped'"
done

lintian --pedantic -I --no-tag-display-limit "$DEB" >"$WORK/lintian" 2>"$WORK/lintian.err"
cat "$WORK/lintian"
check "lintian: no errors or warnings" test "$(grep -c '^[EW]:' "$WORK/lintian")" -eq 0
while read -r kind package tag path; do
    [ -n "$tag" ] || continue
    path=${path//[\[\]]/}
    check "lintian's $kind $tag on $path is explained in packaging/lintianTags.txt" \
        grep -qF "$tag $path: " "$SOURCE/packaging/lintianTags.txt"
done < <(grep -E '^[IPX]: ' "$WORK/lintian")

# --- installed, one test at a time on a machine: the package is the machine's, not the test's
exec 9>"$LOCK"
flock -w 1800 9 || { check "the package test's lock" false; finish; }
if dpkg-query -W -f='${Status}' korvath 2>/dev/null | grep -q "installed"; then
    echo "SKIP: a korvath package is installed on this machine already; the test would replace it"
    exit 77
fi
removed=0
remove_package() {
    [ "$removed" -eq 1 ] && return 0
    removed=1
    dpkg -r korvath >"$WORK/remove.log" 2>&1
}
trap 'remove_package; rm -rf "$WORK"' EXIT

dpkg -i "$DEB" >"$WORK/install.log" 2>&1
RC=$?
cat "$WORK/install.log"
check "dpkg -i installs it (exit $RC)" test "$RC" -eq 0
dpkg -L korvath >"$WORK/files" 2>/dev/null
check "dpkg knows its files" test -s "$WORK/files"

# The player: nobody, with a home and a folder of its own, and the recordings to watch.
PLAYER="$WORK/player"
mkdir -p "$PLAYER/home" "$PLAYER/elsewhere" "$PLAYER/recordings"
for rec in $(cd "$SOURCE" && find tests -name '*.rec' | sort); do
    cp "$SOURCE/$rec" "$PLAYER/recordings/$(echo "$rec" | tr / _)"
done
cp /usr/share/games/korvath/demo.rec "$PLAYER/recordings/demo.rec"
chmod 755 "$WORK"
chown -R nobody "$PLAYER"
as_player() {
    (cd "$PLAYER/elsewhere" && env -i PATH=/usr/games:/usr/bin:/bin HOME="$PLAYER/home" LANG=C.UTF-8 \
        setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups "$@")
}
check "the player is not root" test "$(as_player id -u)" = "$(id -u nobody)"

# Each recording ends the same from the package as from the build: status, score, last picture.
count=0
for rec in "$PLAYER"/recordings/*.rec; do
    name=$(basename "$rec")
    count=$((count + 1))
    env -u DISPLAY "$BUILD/run/gamehost" --headless --replay "$rec" --status "$WORK/built.status" \
        >"$WORK/built.out" 2>/dev/null
    BUILT=$?
    as_player korvath --headless --replay "$rec" --status "$PLAYER/elsewhere/packaged.status" \
        >"$WORK/packaged.out" 2>"$WORK/packaged.err"
    PACKAGED=$?
    cat "$WORK/packaged.err"
    check "$name: the packaged korvath ends as the build does (exit $PACKAGED, built $BUILT)" test "$PACKAGED" -eq "$BUILT"
    check "$name: the same final score" grep -qx "$(grep '^final score: ' "$WORK/built.out")" "$WORK/packaged.out"
    check "$name: the same last picture" \
        test "$(grep '^picture ' "$PLAYER/elsewhere/packaged.status")" = "$(grep '^picture ' "$WORK/built.status")"
done
check "the demo and every recording of the tests were replayed ($count)" test "$count" -ge 6

as_player korvath --version >"$WORK/out" 2>&1
RC=$?
check "korvath --version (exit $RC)" test "$RC" -eq 0 -a "$(head -n 1 "$WORK/out")" = "korvath (Korvath) $(dpkg-deb -f "$DEB" Version)"
check "it names the licence" grep -q "MIT licence" "$WORK/out"
as_player korvath-lab --version >"$WORK/out" 2>&1
check "korvath-lab --version" grep -q "^korvath-lab (Korvath) " "$WORK/out"
as_player korvath --scores >"$WORK/out" 2>"$WORK/err"
RC=$?
cat "$WORK/err"
check "korvath --scores as a player with no scores yet (exit $RC)" test "$RC" -eq 0
for page in korvath gamehost korvath-lab; do
    as_player env MANWIDTH=80 man --warnings -l "/usr/share/man/man6/$page.6.gz" >"$WORK/page" 2>"$WORK/err"
    RC=$?
    cat "$WORK/err"
    check "man -l $page.6.gz (exit $RC)" test "$RC" -eq 0 -a ! -s "$WORK/err"
    check "$page.6 has a synopsis" grep -q "^SYNOPSIS" "$WORK/page"
done
check "man finds korvath in section 6 by name" sh -c 'MANWIDTH=80 man 6 korvath 2>/dev/null | grep -q "^CONTROLS"'
appstreamcli validate --pedantic --no-net /usr/share/metainfo/korvath.metainfo.xml >"$WORK/out" 2>&1
RC=$?
cat "$WORK/out"
check "the installed AppStream metadata validates, pedantic (exit $RC)" test "$RC" -eq 0
check "with nothing to say" test "$(grep -c '^[EWIP]:' "$WORK/out")" -eq 0
desktop-file-validate /usr/share/applications/korvath.desktop >"$WORK/out" 2>&1
RC=$?
cat "$WORK/out"
check "the installed desktop entry validates (exit $RC)" test "$RC" -eq 0 -a ! -s "$WORK/out"
check "and starts the installed korvath" grep -qx "Exec=/usr/games/korvath" /usr/share/applications/korvath.desktop

# --- removed: nothing of it is left; a folder stays only when another package has it too
remove_package
cat "$WORK/remove.log"
check "dpkg -r removes it" sh -c "! dpkg-query -W -f='\${Status}' korvath 2>/dev/null | grep -q ' installed'"
while read -r path; do
    [ "$path" = /. ] && continue
    if [ -d "$path" ] && [ ! -L "$path" ]; then
        check "$path is gone, or another package's folder too" dpkg-query -S "$path"
    else
        check "$path is gone" test ! -e "$path" -a ! -L "$path"
    fi
done <"$WORK/files" >/dev/null
finish
