#!/usr/bin/env bash
# Installs the build into temporary prefixes and checks the result as a player's machine
# would see it: files where desktops look, a launcher that runs from any folder and finds
# its games beside its real self, and a desktop entry that validates.
# Usage: install.sh <build folder>
source "$(dirname "$0")/../testLib.bash"
BUILD=$1

# Width and height from a PNG's header, "WxH".
png_size() {
    [ "$(od -An -c -j1 -N3 "$1" | tr -d ' ')" = PNG ] || { echo "not a PNG"; return; }
    local w h
    w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    echo "${w}x${h}"
}

require_tools desktop-file-validate

mkdir -p "$WORK/elsewhere" "$WORK/home"
# The launcher must touch nothing of the real user's.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/config" XDG_DATA_HOME="$WORK/home/data"

# A plain prefix, and one whose name needs quoting in the desktop entry.
for P in "$WORK/usr" "$WORK/odd prefix's \$dir"; do
    echo "== prefix: $P"
    if ! cmake --install "$BUILD" --prefix "$P" >"$WORK/install.log" 2>&1; then
        cat "$WORK/install.log"
        check "cmake --install into $P" false
        continue
    fi
    LIB="$P/lib/gamehost"
    GAME="$LIB/games/korvath"
    check "the launcher is in lib/gamehost" test -x "$LIB/gamehost" -a -f "$LIB/gamehost"
    for f in korvath.so korvath.dat korvath.bmp howtoplay.txt; do check "games/korvath/$f" test -s "$GAME/$f"; done
    if [ -f "$BUILD/run/games/korvath/demo.rec" ]; then
        check "the attract demo comes along" cmp -s "$BUILD/run/games/korvath/demo.rec" "$GAME/demo.rec"
    else
        check "no demo recorded, none installed" test ! -e "$GAME/demo.rec"
    fi
    check "bin/gamehost is a link" test -L "$P/bin/gamehost"
    check "bin/gamehost leads to the launcher" test "$(readlink -f "$P/bin/gamehost")" = "$(readlink -f "$LIB/gamehost")"
    check "the link is relative, so the prefix can move" test "$(readlink "$P/bin/gamehost")" = ../lib/gamehost/gamehost
    for size in 32 48 64 128 256; do
        check "${size}x${size} icon" \
            test "$(png_size "$P/share/icons/hicolor/${size}x${size}/apps/korvath.png")" = "${size}x${size}"
    done

    DESKTOP="$P/share/applications/korvath.desktop"
    check "desktop entry installed" test -f "$DESKTOP"
    desktop-file-validate "$DESKTOP" >"$WORK/validate.out" 2>&1
    RC=$?
    cat "$WORK/validate.out"
    check "desktop entry validates" test "$RC" -eq 0 -a ! -s "$WORK/validate.out"
    check "desktop entry runs the installed launcher" grep -q "^TryExec=$(printf '%s' "$P/bin/gamehost" | sed 's/[][\\.*^$]/\\&/g')\$" "$DESKTOP"
    check "desktop entry names the icon" grep -qx "Icon=korvath" "$DESKTOP"
    check "desktop entry names the window's class" grep -qx "StartupWMClass=Korvath" "$DESKTOP"

    # From another folder, with no display, through the link and through PATH.
    (cd "$WORK/elsewhere" && env -u DISPLAY "$P/bin/gamehost" --list-options) >"$WORK/out" 2>"$WORK/err"
    RC=$?
    cat "$WORK/err"
    check "gamehost --list-options runs from another folder (exit $RC)" test "$RC" -eq 0
    check "it lists the game's options" grep -q "Particles" "$WORK/out"
    (cd "$WORK/elsewhere" && env -u DISPLAY PATH="$P/bin:$PATH" gamehost --list-options) >"$WORK/out" 2>"$WORK/err"
    check "found through PATH too" grep -q "Volume" "$WORK/out"

    # Without the installed plug-in it fails, naming the installed place: it never used the build's.
    mv "$GAME/korvath.so" "$WORK/korvath.so.away"
    (cd "$WORK/elsewhere" && env -u DISPLAY "$P/bin/gamehost" --list-options) >"$WORK/out" 2>"$WORK/err"
    RC=$?
    check "without its plug-in it fails (exit $RC)" test "$RC" -eq 1
    check "naming the installed plug-in" grep -qF "$GAME/korvath.so" "$WORK/err"
    mv "$WORK/korvath.so.away" "$GAME/korvath.so"
done

# A staged install, as packagers make one: the files land under DESTDIR, but the link and
# the desktop entry name the final place.
echo "== staged: DESTDIR=$WORK/stage, prefix /opt/korvath"
if DESTDIR="$WORK/stage" cmake --install "$BUILD" --prefix /opt/korvath >"$WORK/install.log" 2>&1; then
    S="$WORK/stage/opt/korvath"
    check "staged launcher" test -x "$S/lib/gamehost/gamehost"
    check "staged link is relative" test "$(readlink "$S/bin/gamehost")" = ../lib/gamehost/gamehost
    check "staged desktop entry names the final place" grep -qx "Exec=/opt/korvath/bin/gamehost" \
        "$S/share/applications/korvath.desktop"
    check "staged desktop entry validates" desktop-file-validate "$S/share/applications/korvath.desktop"
else
    cat "$WORK/install.log"
    check "cmake --install with DESTDIR" false
fi

finish
