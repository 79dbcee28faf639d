# "Reduce flashing", as a player watching a recording in a window meets it, through an X
# server of its own: a game where the shop is opened and closed (the whole sky comes back
# at once) and the flash bomb is bought, launched and bursts, watched with the choice on,
# brightens by no more than the limiter's step from one shown picture to the next, where
# watched with it off the shop's closing jumps past it; the game's own frames (--screenshot,
# the status file's digest) are byte for byte the same either way, and the same as the
# headless replay's. The shown pictures' figures come from the status file.
source "$(dirname "$0")/hostTestLib.bash"
require_file "$GAMEHOST"
require_file "$GAME_SO"
require_tools Xvfb xdotool

own_x 1024x768 || exit 1

# The limiter's step, as launcher/panels/flashLimiter.h sets it.
STEP=4.0
CONFIG=$XDG_CONFIG_HOME/gamehost/gamehost.cfg
mkdir -p "$(dirname "$CONFIG")"

# A game of seed 7 with a dollar for every 500 points: nobody fires in the first wave, whose
# tally pays two dollars; early in the second wave a click on Shop (update 7000), Buy beside
# the Roviza de Dev Evadavu (7010), Resume (7020), the middle button to open the silo (7030),
# and LAUNCH clicked every half second once the bomb is on its pad; it bursts at update 7487.
REC=$WORK/bomb.rec
click() { echo "m $1 $2 $3 ${4:-1}"; echo "m $(($1 + 1)) $2 $3 0"; }
{
    printf 'gamehost-replay 1\ngame Korvath\nversion 1.0\nseed 7\n'
    printf 'option Particles=2000\noption Volume=MID\noption Bonus=500\nm 0 320 240 0\n'
    click 7000 110 468
    click 7010 470 247
    click 7020 320 385
    click 7030 320 240 4
    for t in $(seq 7100 30 7590); do click "$t" 390 469; done
} >"$REC.draft"
# The recording ends at update 7700 with the score the game reaches there.
{ cat "$REC.draft"; echo "end 7700 0"; } >"$REC"
"$GAMEHOST" --headless --replay "$REC" --status "$WORK/draft.status" >/dev/null 2>&1
SCORE=$(sed -n 's/^score //p' "$WORK/draft.status")
check "the game's score at update 7700 is read ($SCORE)" test -n "$SCORE"
{ cat "$REC.draft"; echo "end 7700 $SCORE"; } >"$REC"
run_host --headless --replay "$REC" --screenshot "$WORK/headless.bmp"
check "the recording replays headless to its end ($ERR)" test "$RC" = 0 -a -z "$ERR"
check "the flash bomb was bought and spent (the shop's closing and the burst are in it)" \
    test "$SCORE" -gt 1200

# watch on|off: the recording watched in a window at 8 times the speed, with "Reduce
# flashing" as the settings file says; leaves its status in $WORK/watched-on|off.
watch() {
    printf '[gamehost]\nformat = 1\nreduceflashing = %s\n' "$([ "$1" = on ] && echo yes || echo no)" >"$CONFIG"
    local status=$WORK/watched-$1
    "$GAMEHOST" --replay "$REC" --status "$status" --screenshot "$WORK/watched-$1.bmp" \
        >"$WORK/out-$1" 2>"$WORK/err-$1" &
    GAME_PID=$!
    WINDOW=$(timeout 20 xdotool search --sync --name "^Korvath" 2>/dev/null | head -1)
    [ -n "$WINDOW" ] || { fail "$1: no window appeared: $(cat "$WORK/err-$1")"; return 1; }
    wait_until 200 grep -q "^updates" "$status" 2>/dev/null
    for _ in 1 2 3; do
        xdotool keydown --window "$WINDOW" 8 && sleep 0.1 && xdotool keyup --window "$WINDOW" 8
        wait_until 50 grep -qx "speed 8" "$status" 2>/dev/null && break
    done
    check "$1: the watching goes eight times as fast" grep -qx "speed 8" "$status"
    # Up to two minutes for the 7700 updates, then the window's own end: the replay stops.
    wait_until 1200 grep -qx "replay 7700 ended" "$status" 2>/dev/null
    check "$1: the recording is watched to its end" grep -qx "replay 7700 ended" "$status"
    wait_until 100 gone "$GAME_PID"
    wait "$GAME_PID"
    RC=$?
    GAME_PID=""
    check "$1: the watching ends cleanly (status $RC)" test "$RC" = 0
    check "$1: no sanitizer report" bash -c "! grep -qE 'AddressSanitizer|LeakSanitizer|runtime error:' '$WORK/err-$1'"
}
# The largest rise from one shown picture to the next, from "shown BRIGHTNESS RISE [limited]".
largest_rise() { sed -n 's/^shown [0-9.]* \([0-9.]*\).*/\1/p' "$WORK/watched-$1"; }
at_most() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 <= b + 0) }'; }

watch off
check "off: the window shows the game's pictures as they come" bash -c "grep -q '^shown [0-9.]* [0-9.]*\$' '$WORK/watched-off'"
check "off: the shop's closing brightens the shown picture by more than $STEP at once ($(largest_rise off))" \
    awk -v a="$(largest_rise off)" -v b="$STEP" 'BEGIN { exit !(a + 0 > b + 0) }'
watch on
check "on: the status says the pictures are limited" grep -q "^shown .* limited\$" "$WORK/watched-on"
check "on: no shown picture is more than $STEP brighter than the one before ($(largest_rise on))" \
    at_most "$(largest_rise on)" "$STEP"
check "on: the picture still brightened on the way (it is shown, not frozen)" \
    awk -v a="$(largest_rise on)" 'BEGIN { exit !(a + 0 > 0.5) }'
# Only what the window shows changes: the game's frames are the same as without it.
check "the last frame saved is byte for byte the same with and without it" \
    cmp -s "$WORK/watched-on.bmp" "$WORK/watched-off.bmp"
check "and the same as the headless replay's" cmp -s "$WORK/watched-on.bmp" "$WORK/headless.bmp"
check "the status file's digest of the game's picture is the same" \
    test "$(grep '^picture' "$WORK/watched-on")" = "$(grep '^picture' "$WORK/watched-off")"
check "and the score" test "$(grep '^score' "$WORK/watched-on")" = "score $SCORE"
finish
