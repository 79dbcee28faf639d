# A recording watched in a window, as a player watches it through an X server of its own:
# the speed keys, P pausing the watching, Right skipping ten seconds ahead and End to the
# last ten, each said in the status file; the replay still ends where the recording does,
# on the very frame a replay without a window draws. Waits are on the status file.
source "$(dirname "$0")/hostTestLib.bash"
require_file "$GAMEHOST"
require_file "$GAME_SO"
require_tools Xvfb xdotool
DEMO=$RUN_DIR/games/korvath/demo.rec
require_file "$DEMO"

own_x 800x600 || exit 1
STATUS=$WORK/status
LAST=$(sed -n 's/^end \([0-9]*\) .*/\1/p' "$DEMO")

status_has() { wait_until 300 grep -qx "$1" "$STATUS"; }
updates_now() { sed -n 's/^updates //p' "$STATUS" 2>/dev/null; }
updates_at_least() { [ "$(updates_now)" -ge "$1" ] 2>/dev/null; }
key() {
    xdotool keydown --window "$WINDOW" "$1" && sleep 0.1 &&
        { xdotool keyup --window "$WINDOW" "$1" 2>/dev/null || xdotool keyup "$1"; }
}

run_host --game "$GAME_SO" --headless --replay "$DEMO" --screenshot "$WORK/headless.bmp"
check "the recording replays without a window (rc $RC; $ERR)" [ "$RC" -eq 0 ]

"$GAMEHOST" --game "$GAME_SO" --replay "$DEMO" --scale 1 --status "$STATUS" \
    --screenshot "$WORK/window.bmp" >"$WORK/out" 2>"$WORK/err" &
GAME_PID=$!
WINDOW=$(timeout 20 xdotool search --sync --name '^Korvath ' 2>/dev/null | head -1)
check "a window shows the replay" [ -n "$WINDOW" ]
if [ -n "$WINDOW" ]; then
    xdotool windowfocus --sync "$WINDOW" 2>/dev/null
    check "it plays at 1x" status_has "speed 1"
    check "and runs" wait_until 300 updates_at_least 30
    key 4
    check "4 plays at 4x" status_has "speed 4"
    key p
    check "P pauses the watching" status_has "state paused"
    held=$(updates_now)
    sleep 0.5
    check "nothing moves while paused ($held, then $(updates_now))" [ "$(updates_now)" -eq "$held" ]
    # The skips are asked for while the watching stands still, so only a skip can move the
    # update count: playing on at 4x would pass ten seconds of game time in 2.5 s as well.
    key Right
    check "Right skips ten seconds ahead" wait_until 300 updates_at_least $((held + 600))
    check "and the watching stays paused" status_has "state paused"
    after_right=$(updates_now)
    check "by exactly ten seconds ($held, then $after_right)" [ "$after_right" -eq $((held + 600)) ]
    key End
    check "End skips to the last ten seconds" wait_until 300 updates_at_least $((LAST - 600))
    check "to exactly ten seconds before the end ($(updates_now) of $LAST)" [ "$(updates_now)" -eq $((LAST - 600)) ]
    key p
    check "P again goes on" status_has "state running"
    key 1
    check "1 is back to 1x" status_has "speed 1"
    for _ in $(seq 300); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    wait "$GAME_PID"
    RC=$?
    GAME_PID=""
    check "the replay ends by itself at the recording's end (rc $RC; $(cat "$WORK/err"))" [ "$RC" -eq 0 ]
    check "at update $LAST" grep -qx "updates $LAST" "$STATUS"
    check "its last frame is the one a replay without a window draws" cmp -s "$WORK/window.bmp" "$WORK/headless.bmp"
fi
finish
