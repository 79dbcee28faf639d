# The real game behind the title, through an X server of its own: its attract demo plays
# behind the title and again after a game, under the player's choices; left alone, the
# title cycles through the demo in full view and the high scores; and --seed N from the
# title is the very game that --seed N plays without it, to the picture. Waits are on the
# status file the launcher rewrites every frame.
source "$(dirname "$0")/playFlowLib.bash"
require_file "$GAME_SO"

# --- the real game: its attract demo plays behind the title, and again after a game
demo_now() { sed -n 's/^demo //p' "$STATUS" 2>/dev/null; }
demo_past() { [ "$(demo_now)" -gt "$1" ] 2>/dev/null; }
demo_plays() {
    wait_until 200 demo_past "$(($(demo_now) + 5))" && return 0
    echo "  the demo did not play: $(demo_now)" >&2
    return 1
}
if [ -e "$RUN_DIR/games/korvath/demo.rec" ] && start_game "$GAME_SO" '^Korvath ' --scale 1; then
    check "the very first start shows how to play" status_has "state howto"
    check "once: it is remembered" grep -qx "howto = yes" "$CONFIG"
    key Escape
    check "Esc goes on to the title" status_has "state title"
    key F1
    check "F1 on the title shows how to play again" status_has "state howto"
    key Escape
    check "the title comes up" status_has "state title"
    check "the demo plays behind the title" demo_plays
    key Down
    key Right
    check "a choice made over the demo" status_has "option Volume HIGH"
    key Return
    check "Play starts the real game" status_has "state running"
    check "no demo while playing" status_has "demo none"
    key Escape
    status_has "state question" >/dev/null
    key y
    check "back on the title" status_has "state title"
    check "the demo plays again" demo_plays
    check "the player's choice outlives the demo" status_has "option Volume HIGH"
    key Escape
    wait_exit "Esc on the real game's title"
    check "the real game's title quits with status 0 (rc $RC)" [ "$RC" -eq 0 ]
    check "the choice is remembered" grep -qx "Volume = HIGH" "$CONFIG"
fi

# --- the title left alone: the demo in full view, the high scores, and round again, 16
# seconds each; a key on the demo brings the title back without acting.
attract_is() { grep -qx "attract $1" "$STATUS" 2>/dev/null; }
if [ -e "$RUN_DIR/games/korvath/demo.rec" ] && start_game "$GAME_SO" '^Korvath ' --scale 1; then
    check "the attract cycle starts on the title" status_has "attract title"
    check "left alone, the title gives way to the demo" wait_until 900 attract_is demo
    check "the demo plays in full view" demo_plays
    check "then the high scores" wait_until 900 attract_is scores
    check "and round to the title" wait_until 900 attract_is title
    check "and the demo again" wait_until 900 attract_is demo
    key Return
    check "a key on the demo brings the title back" status_has "attract title"
    check "without starting a game" status_has "state title"
    key Escape
    wait_exit "Esc on the title after the attract cycle"
fi

# --- --seed N from the title is the very game that --seed N plays without it. The pointer
# rests where a headless run keeps it, so both games see the same input; the status file
# says at which update the title's game drew its last picture, and what it looked like.
picture_after() {  # picture_after N: waits for a picture drawn after update N; prints "U DIGEST"
    local line
    for _ in $(seq 900); do
        line=$(sed -n 's/^picture //p' "$STATUS" 2>/dev/null)
        [ "${line%% *}" -gt "$1" ] 2>/dev/null && { echo "$line"; return 0; }
        sleep 0.1
    done
    echo "  no picture after update $1: $(cat "$STATUS")" >&2
    return 1
}
# Settings that remember only that the page was seen: defaults otherwise.
printf '[gamehost]\nhowto = yes\n' >"$CONFIG"
if start_game "$GAME_SO" '^Korvath ' --scale 1 --seed 5; then
    status_has "state title" >/dev/null
    xdotool mousemove --window "$WINDOW" 320 240
    key Return
    check "--seed 5: Play starts the game" status_has "state running"
    check "--seed 5: the pointer rests in the middle" status_has "mouse 320 240 0"
    # Past the intro, with the first enemy missiles in the sky.
    shown=$(picture_after 600)
    check "--seed 5: Esc asks whether to quit" press_until "state question" Escape
    check "--seed 5: Y goes back to the title" press_until "state title" y
    key Escape
    wait_exit "--seed 5 from the title"
    run_host --game "$GAME_SO" --seed 5 --headless --frames "${shown%% *}" --status "$WORK/headless.status"
    check "--seed 5 without the title ran (rc $RC; $ERR)" [ "$RC" -eq 0 ]
    check "--seed 5 draws the same picture at update ${shown%% *} from the title and without it" \
        grep -qx "picture $shown" "$WORK/headless.status"
fi

# --- the title makes only what it shows: the game made to read the title's name and options
# starts as the demo's game, so one game is made and started before the title shows, and the
# player's first game is the next one (the stand-in game says when it is made and started).
DEMO_GAME=$WORK/withDemo/games/probe
mkdir -p "$DEMO_GAME"
cp "$PROBE_SO" "$DEMO_GAME/probe.so"
run_host --game "$PROBE_SO" --headless --frames 400 --seed 77 --record "$DEMO_GAME/demo.rec"
check "a demo for the stand-in game is recorded (rc $RC; $ERR)" [ "$RC" -eq 0 ]
rm -f "$PROBE_LOG"
if start_play_of "$DEMO_GAME/probe.so" --scale 1; then
    check "the title shows with the demo behind it" status_has "state title"
    check "the demo plays" demo_plays
    check "one game was made to show the title ($(log_count '^create'))" [ "$(log_count '^create')" -eq 1 ]
    check "and started once ($(log_count '^start'))" [ "$(log_count '^start')" -eq 1 ]
    key Return
    check "Play starts the player's game" status_has "state running"
    check "which is the second made ($(log_count '^create'))" [ "$(log_count '^create')" -eq 2 ]
    key Escape
    status_has "state question" >/dev/null
    key y
    status_has "state title" >/dev/null
    key Escape
    wait_exit "Esc on the stand-in game's title with a demo"
fi
finish
