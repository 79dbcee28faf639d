#!/usr/bin/env bash
# Installs the build into temporary prefixes and checks the result as a player's machine
# would see it: Debian's layout for games, files where desktops look, a launcher that runs
# from any folder and finds its game and data from where it was installed, icons clear
# around their plate, and a desktop entry and metadata that validate.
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

require_tools desktop-file-validate appstreamcli rsvg-convert convert compare gzip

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
    BIN="$P/games"
    PLUGIN="$P/lib/games/korvath"
    GAME="$P/share/games/korvath"
    for f in gamehost korvath-lab; do check "games/$f is a program" test -x "$BIN/$f" -a -f "$BIN/$f" -a ! -L "$BIN/$f"; done
    check "games/korvath is a relative link to the launcher" test "$(readlink "$BIN/korvath")" = gamehost
    check "the plug-in is in lib/games/korvath" test -s "$PLUGIN/korvath.so"
    check "and nothing else is" test "$(ls "$PLUGIN")" = korvath.so
    for f in korvath.dat korvath.bmp howtoplay.txt lab/survival.gp lab/scores.gp lab/waves.gp; do
        check "share/games/korvath/$f" test -s "$GAME/$f"
    done
    if [ -f "$BUILD/run/games/korvath/demo.rec" ]; then
        check "the attract demo comes along" cmp -s "$BUILD/run/games/korvath/demo.rec" "$GAME/demo.rec"
    else
        check "no demo recorded, none installed" test ! -e "$GAME/demo.rec"
    fi
    for f in README.md copyright changelog.gz; do check "share/doc/korvath/$f" test -s "$P/share/doc/korvath/$f"; done
    check "the changelog is compressed" gzip -t "$P/share/doc/korvath/changelog.gz"
    for page in korvath korvath-lab; do check "man6/$page.6.gz" gzip -t "$P/share/man/man6/$page.6.gz"; done
    check "gamehost's page is korvath's" test "$(readlink "$P/share/man/man6/gamehost.6.gz")" = korvath.6.gz
    appstreamcli validate --pedantic --no-net "$P/share/metainfo/korvath.metainfo.xml" >"$WORK/validate.out" 2>&1
    RC=$?
    cat "$WORK/validate.out"
    check "the AppStream metadata validates, pedantic (exit $RC)" test "$RC" -eq 0
    check "with nothing to say" test "$(grep -c '^[EWIP]:' "$WORK/validate.out")" -eq 0
    for control in pointing keyboard gamepad; do
        check "the metadata names $control control" grep -q "<control>$control</control>" "$P/share/metainfo/korvath.metainfo.xml"
    done
    for size in 32 48 64 128 256; do
        ICON="$P/share/icons/hicolor/${size}x${size}/apps/korvath.png"
        check "${size}x${size} icon" test "$(png_size "$ICON")" = "${size}x${size}"
        # A clear corner and an opaque middle: the plate, not a square.
        check "${size}x${size}: a clear corner" test "$(convert "$ICON" -format '%[fx:int(255*p{0,0}.a)]' info:)" = 0
        check "${size}x${size}: an opaque middle" \
            test "$(convert "$ICON" -format "%[fx:int(255*p{$((size / 2)),$((size / 2))}.a)]" info:)" = 255
    done
    SVG="$P/share/icons/hicolor/scalable/apps/korvath.svg"
    check "a scalable icon" grep -q '<svg ' "$SVG"
    # Drawn from the same picture: rendered at 128 pixels it is the 128-pixel PNG, pixel for pixel.
    if rsvg-convert -w 128 -h 128 "$SVG" -o "$WORK/scalable.png" 2>"$WORK/err"; then
        DIFF=$(compare -metric AE "$WORK/scalable.png" "$P/share/icons/hicolor/128x128/apps/korvath.png" null: 2>&1)
        check "the scalable icon is the 128-pixel picture (pixels apart: $DIFF)" test "$DIFF" = 0
        check "clear around its plate too" test "$(convert "$WORK/scalable.png" -format '%[fx:int(255*p{0,0}.a)]' info:)" = 0
    else
        cat "$WORK/err"
        check "the scalable icon renders" false
    fi

    DESKTOP="$P/share/applications/korvath.desktop"
    check "desktop entry installed" test -f "$DESKTOP"
    desktop-file-validate "$DESKTOP" >"$WORK/validate.out" 2>&1
    RC=$?
    cat "$WORK/validate.out"
    check "desktop entry validates" test "$RC" -eq 0 -a ! -s "$WORK/validate.out"
    check "desktop entry runs the installed game" grep -q "^TryExec=$(printf '%s' "$BIN/korvath" | sed 's/[][\\.*^$]/\\&/g')\$" "$DESKTOP"
    check "desktop entry names the icon" grep -qx "Icon=korvath" "$DESKTOP"
    check "desktop entry names the window's class" grep -qx "StartupWMClass=Korvath" "$DESKTOP"

    # From another folder, with no display, through the link and through PATH.
    (cd "$WORK/elsewhere" && env -u DISPLAY "$BIN/korvath" --list-options) >"$WORK/out" 2>"$WORK/err"
    RC=$?
    cat "$WORK/err"
    check "korvath --list-options runs from another folder (exit $RC)" test "$RC" -eq 0
    check "it lists the game's options" grep -q "Particles" "$WORK/out"
    (cd "$WORK/elsewhere" && env -u DISPLAY PATH="$BIN:$PATH" gamehost --list-options) >"$WORK/out" 2>"$WORK/err"
    check "gamehost found through PATH too" grep -q "Volume" "$WORK/out"
    # The installed game reads its datafile from the installed data: a headless game plays.
    (cd "$WORK/elsewhere" && env -u DISPLAY "$BIN/korvath" --headless --seed 3 --frames 120) >"$WORK/out" 2>"$WORK/err"
    RC=$?
    cat "$WORK/err"
    check "a headless game of the installed korvath runs (exit $RC)" test "$RC" -eq 0
    check "and ends with a score" grep -q "^final score: " "$WORK/out"
    # The video encoder is a module the installed launcher finds from its own folder.
    check "the video encoder is in lib/games/gamehost" test -s "$P/lib/games/gamehost/gamehost-video.so"
    if [ -f "$GAME/demo.rec" ]; then
        (cd "$WORK/elsewhere" && env -u DISPLAY "$BIN/korvath" --replay "$GAME/demo.rec" --to 0:01 \
            --video "$WORK/elsewhere/demo.gif") >"$WORK/out" 2>"$WORK/err"
        RC=$?
        cat "$WORK/err"
        check "the installed korvath makes a video (exit $RC)" test "$RC" -eq 0 -a -s "$WORK/elsewhere/demo.gif"
        rm -f "$WORK/elsewhere/demo.gif"
    fi
    # The lab plays from the install too, charts drawn from the installed scripts.
    (cd "$WORK/elsewhere" && "$BIN/korvath-lab" --bot idle --games 1 --seed 1 --jobs 1 --limit-updates 600 \
        --out "$WORK/lab") >"$WORK/out" 2>"$WORK/err"
    RC=$?
    cat "$WORK/err"
    check "the installed lab plays a study (exit $RC)" test "$RC" -eq 0
    check "and draws its charts" test -s "$WORK/lab/survival.png"
    # Charts drawn later, as after a merge on a machine without gnuplot, find the same scripts.
    cp "$WORK/lab/survival.png" "$WORK/survival-first.png"
    rm -f "$WORK"/lab/*.png
    (cd "$WORK/elsewhere" && "$BIN/korvath-lab" charts "$WORK/lab") >"$WORK/out" 2>"$WORK/err"
    RC=$?
    check "the installed lab draws a study's charts later (exit $RC; $(cat "$WORK/err"))" test "$RC" -eq 0
    check "the same chart as the study drew" cmp -s "$WORK/survival-first.png" "$WORK/lab/survival.png"
    rm -rf "$WORK/lab"

    # Without the installed plug-in it fails, naming the installed place: it never used the build's.
    mv "$PLUGIN/korvath.so" "$WORK/korvath.so.away"
    (cd "$WORK/elsewhere" && env -u DISPLAY "$BIN/korvath" --list-options) >"$WORK/out" 2>"$WORK/err"
    RC=$?
    check "without its plug-in it fails (exit $RC)" test "$RC" -eq 1
    check "naming the installed plug-in" grep -qF "$PLUGIN/korvath.so" "$WORK/err"
    mv "$WORK/korvath.so.away" "$PLUGIN/korvath.so"
    # Without its datafile the game says which one it missed, in the installed data folder.
    mv "$GAME/korvath.dat" "$WORK/korvath.dat.away"
    (cd "$WORK/elsewhere" && env -u DISPLAY "$BIN/korvath" --headless --frames 10) >"$WORK/out" 2>"$WORK/err"
    RC=$?
    check "without its datafile it fails (exit $RC)" test "$RC" -eq 1
    check "naming the installed datafile" grep -qF "$GAME/korvath.dat" "$WORK/err"
    mv "$WORK/korvath.dat.away" "$GAME/korvath.dat"
done

# A staged install, as packagers make one: the files land under DESTDIR, but the link and
# the desktop entry name the final place.
echo "== staged: DESTDIR=$WORK/stage, prefix /opt/korvath"
if DESTDIR="$WORK/stage" cmake --install "$BUILD" --prefix /opt/korvath >"$WORK/install.log" 2>&1; then
    S="$WORK/stage/opt/korvath"
    check "staged launcher" test -x "$S/games/gamehost"
    check "staged link is relative" test "$(readlink "$S/games/korvath")" = gamehost
    check "staged desktop entry names the final place" grep -qx "Exec=/opt/korvath/games/korvath" \
        "$S/share/applications/korvath.desktop"
    check "staged desktop entry validates" desktop-file-validate "$S/share/applications/korvath.desktop"
    # Moved wherever it is unpacked, it still finds its game: its places are relative to it.
    (cd "$WORK/elsewhere" && env -u DISPLAY "$S/games/korvath" --headless --seed 3 --frames 60) >"$WORK/out" 2>"$WORK/err"
    RC=$?
    cat "$WORK/err"
    check "the staged korvath plays where it lies (exit $RC)" test "$RC" -eq 0
else
    cat "$WORK/install.log"
    check "cmake --install with DESTDIR" false
fi

finish
