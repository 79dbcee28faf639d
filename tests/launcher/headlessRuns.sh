# Headless runs, with no X display at all: the intro's phases at exact updates of game time,
# clicks from a recording (ignored during the intro, firing after it), a recording made
# headless replays to the same frame, a whole game ends by itself, and files the run cannot
# write are refused before it starts.
source "$(dirname "$0")/hostTestLib.bash"
require_file "$GAMEHOST"
require_file "$GAME_SO"
require_file "$GAME_DAT"
require_file "$FRAMECHECK"
unset DISPLAY

WHITE=(255 255 255)
cd "$WORK"

# word FRAME: what the intro shows at (320, 220): ready, go or none.
word() {
    if "$FRAMECHECK" text "$1" 320 220 centre 255 0 0 'READY!' >/dev/null; then
        echo ready
    elif "$FRAMECHECK" text "$1" 320 220 centre 0 255 0 'GO!' >/dev/null; then
        echo go
    else
        echo none
    fi
}

# The intro on game time: READY! from the start, GO! from clock second 6 (update 302), and
# nothing once it is over (clock second 8). Each frame is the last of a run of N updates.
for entry in "30 ready" "301 none" "302 go" "330 go" "450 none"; do
    read -r frames expected <<<"$entry"
    run_host --headless --frames "$frames" --seed 3 --screenshot "f$frames.bmp"
    check "[$frames updates] exit status 0 (was $RC; $ERR)" [ "$RC" -eq 0 ]
    check "[$frames updates] ended cleanly, nothing on stderr" bash -c "[ -z '$ERR' ]"
    check "[$frames updates] prints the final score" [ "$OUT" = "final score: 0" ]
    check "[$frames updates] shows $expected" [ "$(word "f$frames.bmp")" = "$expected" ]
done
check "the headless frame shows the game's background" "$FRAMECHECK" match f30.bmp "$GAME_DAT" 0
# A second of READY! blinks off (clock second 1) and on again (second 2).
run_host --headless --frames 60 --seed 3 --screenshot f60.bmp
check "READY! blinks off in clock second 1" [ "$(word f60.bmp)" = none ]

# A click during the intro is ignored; the same click after it fires from the left turret.
recording() {  # recording UPDATE: a left click at (200, 200) held for 6 updates from UPDATE
    printf 'gamehost-replay 1\ngame Korvath\nversion 1.0\nseed 3\nm 0 320 240 0\nm %d 200 200 1\nm %d 200 200 0\nend %d 0\n' \
        "$1" $(($1 + 6)) $(($1 + 20))
}
recording 100 >intro-click.rec
run_host --headless --replay intro-click.rec --screenshot intro-click.bmp
check "intro click: replayed (exit $RC; $ERR)" [ "$RC" -eq 0 ]
check "intro click: the left count still reads 20" \
    "$FRAMECHECK" text intro-click.bmp 10 465 left "${WHITE[@]}" 20
recording 500 >play-click.rec
run_host --headless --replay play-click.rec --screenshot play-click.bmp
check "click after the intro: replayed (exit $RC; $ERR)" [ "$RC" -eq 0 ]
check "click after the intro: the left count reads 19" \
    "$FRAMECHECK" text play-click.bmp 10 465 left "${WHITE[@]}" 19

# A game recorded headless (here without input) replays to the same score and frame.
run_host --headless --frames 700 --seed 21 --set Particles=400 --record own.rec --screenshot own.bmp
check "recorded headless (exit $RC; $ERR)" [ "$RC" -eq 0 ]
recorded_score=$OUT
check "the recording names the choices" grep -qx 'option Particles=400' own.rec
check "the recording ends at update 700" grep -qE '^end 700 ' own.rec
run_host --headless --replay own.rec --screenshot own-replay.bmp
check "replayed headless (exit $RC; $ERR)" [ "$RC" -eq 0 ]
check "the same final score" [ "$OUT" = "$recorded_score" ]
check "the same last frame, byte for byte" cmp -s own.bmp own-replay.bmp

# Nobody at the controls: the game ends by itself, and so does the run.
run_host --headless --seed 5 --record whole.rec --screenshot whole.bmp
check "a whole game: exit status 0 (was $RC; $ERR)" [ "$RC" -eq 0 ]
# Its last frame is the game's own: the launcher's game-over panel is drawn on the screen
# only, so no white-and-red frame of it stands in the picture.
check "a whole game: no panel's white frame in the last frame" [ "$("$FRAMECHECK" pixel whole.bmp 170 196)" != "255 255 255" ]
check "a whole game: no panel's red frame in the last frame" [ "$("$FRAMECHECK" pixel whole.bmp 172 198)" != "200 0 0" ]
size=$(stat -c %s whole.rec)
echo "a whole game of $(sed -n 's/^end \([0-9]*\) .*/\1/p' whole.rec) updates: $size bytes recorded"

# The status file of a run without a window is written at a reader's pace, its digest taken
# only then: whether every frame was drawn or only the last, it ends naming the last update
# and that frame's picture.
for frames in 1 450 3000; do
    run_host --headless --seed 5 --frames "$frames" --status "last-$frames.status"
    run_host --headless --seed 5 --frames "$frames" --draw-all --status "all-$frames.status"
    check "[$frames updates] the status ends at update $frames" grep -qx "updates $frames" "all-$frames.status"
    check "[$frames updates] its picture is the last update's" grep -qE "^picture $frames [0-9a-f]{16}\$" "all-$frames.status"
    check "[$frames updates] the same picture drawn every frame or once" \
        [ "$(grep '^picture' "all-$frames.status")" = "$(grep '^picture' "last-$frames.status")" ]
done
# A picture drawn early and one drawn late differ, so the check above can tell them apart.
check "the pictures of updates 450 and 3000 differ" \
    [ "$(grep '^picture' all-450.status | cut -d' ' -f3)" != "$(grep '^picture' all-3000.status | cut -d' ' -f3)" ]

# Files the run cannot write are found before it plays, not after.
for flag in --screenshot --status --record; do
    run_host --headless --frames 100000000 "$flag" /nonexistent-folder/file
    check "[$flag into a missing folder] exit status 1 (was $RC)" [ "$RC" -eq 1 ]
    check "[$flag into a missing folder] one line naming it" one_line_error "/nonexistent-folder/file"
    check "[$flag into a missing folder] no game was played" [ -z "$OUT" ]
done

# Help and the option list need no display.
run_host --help
check "--help without a display: exit 0 (was $RC)" [ "$RC" -eq 0 ]
run_host --list-options
check "--list-options without a display: exit 0 (was $RC; $ERR)" [ "$RC" -eq 0 ]
check "--list-options without a display: lists Volume" grep -qE '^ *Volume .*\[MID\]' <<<"$OUT"
finish
