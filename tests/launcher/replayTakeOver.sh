# Play from here: a replay watched in a window is taken over at the update shown (T, or the
# button beside the viewer's keys) and goes on live under the player's mouse; its recording,
# kept with the player's games, holds the old recording's input up to the hand-over and the
# player's after it, so it replays without a window to the live game's score and last frame;
# and the game enters no high-score table. Waits are on the status file, never on time.
source "$(dirname "$0")/hostTestLib.bash"
require_file "$GAMEHOST"
require_file "$GAME_SO"
require_file "$RUN_DIR/korvath-lab"
require_tools Xvfb xdotool

"$RUN_DIR/korvath-lab" --bot gunner --games 1 --seed 5 --limit-updates 20000 --jobs 1 --out "$WORK/lab" \
    >/dev/null 2>"$WORK/lab.err" || { echo "FAIL: the lab did not play: $(cat "$WORK/lab.err")" >&2; exit 1; }
OLD=$WORK/lab/best.rec
RECORDINGS=$XDG_DATA_HOME/gamehost/Korvath/recordings
TABLE=$XDG_DATA_HOME/gamehost/Korvath/scores.txt

own_x 800x600 -ardelay 20000 || exit 1
STATUS=$WORK/status
status_has() { wait_until 300 grep -qx "$1" "$STATUS" 2>/dev/null; }
updates_now() { sed -n 's/^updates //p' "$STATUS" 2>/dev/null; }
updates_past() { [ "$(updates_now)" -gt "$1" ] 2>/dev/null; }
key() {
    xdotool keydown --window "$WINDOW" "$1" && sleep 0.1 &&
        { xdotool keyup --window "$WINDOW" "$1" 2>/dev/null || xdotool keyup "$1"; }
}
click() {  # click X Y BUTTON: a press of 100 ms in the game's sky
    xdotool mousemove --window "$WINDOW" "$1" "$2" mousedown "$3" && sleep 0.1 && xdotool mouseup "$3"
}

# take_over HOW AT: watches the old recording, seeks to AT (Home, then Right), takes it over
# by HOW (a key, or the button at the right of the keys' line), plays a few shots and quits.
take_over() {
    local how=$1 at=$2
    rm -f "$STATUS"
    "$GAMEHOST" --game "$GAME_SO" --replay "$OLD" --scale 1 --status "$STATUS" --screenshot "$WORK/live.bmp" \
        >"$WORK/live.out" 2>"$WORK/live.err" &
    GAME_PID=$!
    WINDOW=$(timeout 20 xdotool search --sync --name '^Korvath ' 2>/dev/null | head -1)
    [ -n "$WINDOW" ] || { fail "no window shows the replay: $(cat "$WORK/live.err")"; return 1; }
    xdotool mousemove --window "$WINDOW" 320 300
    wait_until 300 grep -q '^updates [1-9]' "$STATUS"
    key p
    key Home
    for _ in $(seq $((at / 600))); do key Right; done
    check "the replay stands at $at" wait_until 300 bash -c "grep -qx 'updates $at' '$STATUS' && grep -qx 'seek none' '$STATUS'"
    if [ "$how" = key ]; then key t; else click 560 15 1; fi
    check "$how: the game is taken over at $at" status_has "taken over $at"
    check "$how: and runs live" wait_until 300 updates_past $((at + 30))
    click 200 150 1
    click 450 120 3
    check "$how: with the player's shots in it" wait_until 300 updates_past $((at + 120))
    key Escape
    wait_until 300 gone "$GAME_PID"
    wait "$GAME_PID"
    RC=$?
    GAME_PID=""
    check "$how: Esc ends the game played on (rc $RC; $(cat "$WORK/live.err"))" [ "$RC" -eq 0 ]
}

# What the new recording must be: the live game's, with the old input before the hand-over.
check_recording() {
    local how=$1 at=$2 new
    new=$(grep -o 'kept as .*' "$WORK/live.err" | sed 's/^kept as //')
    check "$how: the game played on is kept with the player's games ($new)" \
        bash -c "[ -f '$new' ] && [ \"\$(dirname '$new')\" = '$RECORDINGS' ]"
    [ -f "$new" ] || return
    live_score=$(sed -n 's/^final score: //p' "$WORK/live.out")
    run_host --game "$GAME_SO" --headless --replay "$new" --screenshot "$WORK/new.bmp"
    check "$how: it replays without a window (rc $RC; $ERR)" [ "$RC" -eq 0 ]
    check "$how: to the live game's score ($OUT; live $live_score)" [ "$OUT" = "final score: $live_score" ]
    check "$how: and its last frame" cmp -s "$WORK/new.bmp" "$WORK/live.bmp"
    check "$how: it has the old recording's header" \
        bash -c "diff <(sed -n '1,/^m /p' '$OLD' | grep -v '^m ') <(sed -n '1,/^m /p' '$new' | grep -v '^m ')"
    run_host --game "$GAME_SO" --headless --replay "$new" --frames "$at" --status "$WORK/new.status"
    run_host --game "$GAME_SO" --headless --replay "$OLD" --frames "$at" --status "$WORK/old.status"
    check "$how: up to the hand-over it is the old game, frame for frame" \
        [ "$(grep '^picture' "$WORK/new.status")" = "$(grep '^picture' "$WORK/old.status")" ]
    run_host --game "$GAME_SO" --headless --replay "$new" --frames $((at + 200)) --status "$WORK/new.status"
    run_host --game "$GAME_SO" --headless --replay "$OLD" --frames $((at + 200)) --status "$WORK/old.status"
    check "$how: after it, the player's game" \
        [ "$(grep '^picture' "$WORK/new.status")" != "$(grep '^picture' "$WORK/old.status")" ]
}

take_over key 1800 && check_recording key 1800
take_over button 3000 && check_recording button 3000
check "no score of a game played on from a replay is in the table" bash -c "[ ! -s '$TABLE' ]"
finish
