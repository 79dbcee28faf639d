#!/usr/bin/env bash
# What the programs say of themselves: --version names the program, the release and the
# licence and exits 0 with no display; --help names --version; and the man pages written
# from --help at build time carry every option --help lists.
# Usage: version.sh <build folder> <version>
source "$(dirname "$0")/../testLib.bash"
BUILD=$1
VERSION=$2
RUN="$BUILD/run"
require_tools man gzip
for program in gamehost korvath korvath-lab; do require_file "$RUN/$program"; done

for program in gamehost korvath korvath-lab; do
    env -u DISPLAY "$RUN/$program" --version >"$WORK/out" 2>"$WORK/err"
    RC=$?
    cat "$WORK/err"
    check "$program --version exits 0 (exit $RC)" test "$RC" -eq 0
    check "$program names itself and the release" test "$(head -n 1 "$WORK/out")" = "$program (Korvath) $VERSION"
    check "$program gives the copyright" grep -qx "Copyright (c) 2026-2027 The Korvath developers" "$WORK/out"
    check "$program names the licence" grep -q "MIT licence" "$WORK/out"
    check "$program says nothing on stderr" test ! -s "$WORK/err"
    env -u DISPLAY "$RUN/$program" --help >"$WORK/help" 2>&1
    check "$program --help names --version" grep -q "^  --version " "$WORK/help"
done
# The launcher takes no value for it, as for every other switch.
"$RUN/gamehost" --version=2 >/dev/null 2>"$WORK/err"
RC=$?
check "--version=2 is a bad command line (exit $RC)" test "$RC" -eq 2
check "saying why" grep -q "takes no value" "$WORK/err"

# Each page holds every option of its program's --help, so the two cannot drift apart.
for page in korvath:korvath korvath-lab:korvath-lab; do
    name=${page%%:*} program=${page#*:}
    PAGE="$BUILD/packaging/man/$name.6.gz"
    require_file "$PAGE"
    MANWIDTH=80 man --warnings -l "$PAGE" >/dev/null 2>"$WORK/err"
    check "$name.6 sets without a warning from groff" test ! -s "$WORK/err"
    MANWIDTH=200 man -l "$PAGE" >"$WORK/page" 2>"$WORK/err"
    RC=$?
    cat "$WORK/err"
    check "man -l $name.6.gz reads (exit $RC)" test "$RC" -eq 0 -a ! -s "$WORK/err"
    check "$name.6 is in section 6" grep -q "^${name^^}(6)" "$WORK/page"
    "$RUN/$program" --help | grep -oE '^  (-h, )?--[a-z-]+' | sed 's/^ *//; s/^-h, //' | sort -u >"$WORK/options"
    check "$program --help lists options" test -s "$WORK/options"
    while read -r option; do
        check "$name.6 explains $option" grep -qE "^ *(-h, )?$option( |$)" "$WORK/page"
    done <"$WORK/options"
done
MANWIDTH=200 man -l "$BUILD/packaging/man/korvath.6.gz" >"$WORK/page" 2>/dev/null
check "the korvath page tells the controls" grep -q "^CONTROLS" "$WORK/page"
check "and names gamehost too" grep -q "^ *korvath, gamehost - " "$WORK/page"
# A player without a mouse finds their controls there.
sed -n '/^CONTROLS/,/^[A-Z]/p' "$WORK/page" >"$WORK/controls"
for device in mouse keyboard gamepad; do check "the controls name the $device" grep -qi "$device" "$WORK/controls"; done
check "and the Controls page" grep -q "Controls page" "$WORK/controls"
finish
