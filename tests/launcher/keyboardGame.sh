# Games played from the title with the keyboard alone, through an X server of the script's
# own (each press held 100 ms or more). Korvath: Enter plays; the arrows move the pointer
# (Shift held aims finely), Z fires from the left turret and X from the right; in the second
# wave Z on "Shop" opens the shop and on "Buy" buys a MOAM with the dollar the first wave
# paid, "Resume" goes back, C (the middle button) opens the silo and Z on LAUNCH sends the
# bomb up; Esc and Y end the game. Its recording replays headless to the same score and the
# same last picture, and frames of that replay show each step: both turrets' counts, the
# shop, the bomb ready and then gone. (keyboardEnd.sh plays a game of Korvath to its end.)
# The stand-in game too: keys move the pointer and hold the buttons until its game is over,
# a name is typed and kept, and its recording replays to the same score and picture.
# Waits are on the status file (updates, score, state, the mouse the game was given).
source "$(dirname "$0")/playFlowLib.bash"
source "$(dirname "$0")/keyPlayLib.bash"
require_file "$GAME_SO"
require_file "$FRAMECHECK"

mkdir -p "$XDG_CONFIG_HOME/gamehost"
printf '[gamehost]\nhowto = yes\n' >"$CONFIG"
SEED=23
if start_game "$GAME_SO" '^Korvath ' --scale 1 --seed "$SEED" --set Bonus=500; then
    fire_both_at_the_start
    first_x=$(mouse_x)
    check "the arrows move the pointer" move_to 200 200
    check "the pointer moved from $first_x" [ "$(mouse_x)" -ne "$first_x" ]

    # The pointer rests on Shop while the first wave plays out; nothing is pressed there.
    check "the pointer goes to Shop" move_to 120 469 12 5
    say "on Shop"
    # The tally pays the cities and missiles kept: 500 points or more, one dollar at Bonus 500.
    check "the first wave ends with a tally" wait_until 1200 bash -c "[ \"\$(sed -n 's/^score //p' '$STATUS')\" -ge 500 ]"
    say "first tally"
    buy_and_launch
    check "Esc asks the quit question" press_until "state question" Escape
    # The game stands still from here: its score and its last picture are the recording's end.
    LIVE_PICTURE=$(sed -n 's/^picture //p' "$STATUS")
    FINAL=$(score_now)
    check "Y goes back to the title" press_until "state title" y
    key Escape
    wait_exit "Esc on the title after the game"
fi

RECORDING=$(ls "$XDG_DATA_HOME"/gamehost/Korvath/recordings/*.rec 2>/dev/null | head -1)
check "the game was recorded" [ -n "$RECORDING" ]
if [ -n "$RECORDING" ]; then
    run_host --headless --replay "$RECORDING" --status "$WORK/replay.status"
    check "the recording replays to the same score ($OUT, live $FINAL)" [ "$OUT" = "final score: $FINAL" ]
    check "and the same last picture" \
        [ "$(sed -n 's/^picture //p' "$WORK/replay.status")" = "$LIVE_PICTURE" ]
    replay_shows_the_controls "$RECORDING"
fi

# The stand-in game, to its end: it is over after 900 updates.
export PROBE_OVER_AFTER=900
rm -f "$XDG_DATA_HOME/gamehost/$PROBE_NAME/recordings/"*.rec
if start_play --scale 1 --seed 5; then
    check "the stand-in's title shows" status_has "state title"
    check "Enter plays it" press_until "state running" Return
    status_updates_past 5
    first_x=$(mouse_x) first_y=$(mouse_y)
    check "Right moves its pointer" hold_until 1 Right -- bash -c "[ \"\$(sed -n 's/^mouse \([0-9]*\) .*/\1/p' '$STATUS')\" -gt $((first_x + 50)) ]"
    check "Up moves it" hold_until 1 Up -- bash -c "[ \"\$(sed -n 's/^mouse [0-9]* \([0-9]*\) .*/\1/p' '$STATUS')\" -lt $((first_y - 50)) ]"
    check "Z holds its left button" hold_until 1 z -- buttons_are 1
    check "X holds its right button" hold_until 1 x -- buttons_are 2
    check "its game is over" wait_until 600 state_is over
    END_SCORE=$(score_now)
    END_PICTURE=$(sed -n 's/^picture //p' "$STATUS")
    for letter in K E Y; do key "$letter"; done
    key Return
    check "the name typed entered the table" \
        wait_until 100 grep -qP "^$END_SCORE\\tKEY\\t" "$XDG_DATA_HOME/gamehost/$PROBE_NAME/scores.txt"
    check "Esc goes back to the title" press_until "state title" Escape
    key Escape
    wait_exit "Esc on the stand-in's title"
fi
unset PROBE_OVER_AFTER
ENDED=$(ls "$XDG_DATA_HOME/gamehost/$PROBE_NAME/recordings/"*.rec 2>/dev/null | head -1)
check "the stand-in's game was recorded" [ -n "$ENDED" ]
if [ -n "$ENDED" ]; then
    run_host --game "$PROBE_SO" --headless --replay "$ENDED" --status "$WORK/ended.status"
    check "its recording replays to the same score ($OUT, live $END_SCORE)" [ "$OUT" = "final score: $END_SCORE" ]
    check "and the same last picture" [ "$(sed -n 's/^picture //p' "$WORK/ended.status")" = "$END_PICTURE" ]
fi
finish
