# The replay viewer's timeline and seeks, as a player uses them through an X server of the
# script's own: Left, Home, `,` and `.` seek back, Right, End and `.` on, a click and a drag on
# the timeline seek where they point; each lands on the very frame (status digest, and the
# last frame saved) that a replay without a window stopped at that update draws. A long seek
# runs in slices, the status file changing all the while, and Esc, P and another seek are
# taken in the middle of it. Waits are on the status file, never on time.
source "$(dirname "$0")/hostTestLib.bash"
require_file "$GAMEHOST"
require_file "$GAME_SO"
require_file "$RUN_DIR/korvath-lab"
require_tools Xvfb xdotool

PASS_PID=""
cleanup() {
    [ -n "$PASS_PID" ] && kill -KILL "$PASS_PID" 2>/dev/null
    stop_started
}
trap cleanup EXIT

# A gunner game of 30,000 updates to land in, and one of 300,000 to seek through for long.
lab_game() {
    "$RUN_DIR/korvath-lab" --bot gunner --games 1 --seed 3 --limit-updates "$1" --jobs 1 --out "$WORK/lab$1" \
        >/dev/null 2>"$WORK/lab.err" || { echo "FAIL: the lab did not play: $(cat "$WORK/lab.err")" >&2; exit 1; }
    echo "$WORK/lab$1/best.rec"
}
REC=$(lab_game 30000)
LONG=$(lab_game 300000)
LAST=$(sed -n 's/^end \([0-9]*\) .*/\1/p' "$REC")
LONG_LAST=$(sed -n 's/^end \([0-9]*\) .*/\1/p' "$LONG")

# The picture line and the last frame of a replay without a window stopped at update $1.
headless_at() {
    run_host --game "$GAME_SO" --headless --replay "$REC" --frames "$1" --status "$WORK/h$1.status" \
        --screenshot "$WORK/h$1.bmp"
    [ "$RC" -eq 0 ] || echo "FAIL: the headless replay to $1 failed (rc $RC; $ERR)" >&2
    sed -n 's/^picture //p' "$WORK/h$1.status"
}

own_x 800x600 -ardelay 20000 || exit 1
STATUS=$WORK/status
status_line() { sed -n "s/^$1 //p" "$STATUS" 2>/dev/null; }
status_has() { wait_until 300 grep -qx "$1" "$STATUS" 2>/dev/null; }
key() {
    xdotool keydown --window "$WINDOW" "$1" && sleep 0.1 &&
        { xdotool keyup --window "$WINDOW" "$1" 2>/dev/null || xdotool keyup "$1"; }
}
# Screen column to update on the bar at scale 1: the bar runs from column 6 to 633.
bar_update() { local x=$1 last=$2; echo $(( x <= 6 ? 0 : x >= 633 ? last : ((x - 6) * last + 626) / 627 )); }
BAR_Y=30
# A seek is done at update $1: nothing left to run, the frame of that update drawn.
landed() { grep -qx "seek none" "$STATUS" && grep -qx "updates $1" "$STATUS" && grep -q "^picture $1 " "$STATUS"; }
# landed_like WHAT UPDATE: the seek stopped at UPDATE on the frame a headless replay draws.
landed_like() {
    local what=$1 at=$2 want
    want=$(headless_at "$at")
    check "$what lands at update $at (status: $(tr '\n' ' ' <"$STATUS"))" wait_until 300 landed "$at"
    check "$what shows the frame a replay without a window draws at $at" \
        [ "$(status_line picture)" = "$want" ]
}
start_viewer() {
    rm -f "$STATUS"
    "$GAMEHOST" --game "$GAME_SO" --replay "$1" --scale 1 --status "$STATUS" --screenshot "$WORK/window.bmp" \
        >"$WORK/out" 2>"$WORK/viewer.err" &
    GAME_PID=$!
    WINDOW=$(timeout 20 xdotool search --sync --name '^Korvath ' 2>/dev/null | head -1)
    [ -n "$WINDOW" ] || { fail "no window shows the replay: $(cat "$WORK/viewer.err")"; return 1; }
    # Keys reach a window only with the pointer over it (there is no window manager).
    xdotool mousemove --window "$WINDOW" 320 300
    wait_until 300 grep -q '^updates [1-9]' "$STATUS"
}
quit_viewer() {
    key Escape
    # A viewer that does not end is made to (and its status says so), rather than waited for.
    wait_until 300 gone "$GAME_PID" || kill -KILL "$GAME_PID"
    wait "$GAME_PID"
    RC=$?
    GAME_PID=""
}

# Seeks back and on, by the keys, each on the frame of its update.
if start_viewer "$REC"; then
    key p
    check "P stands the watching still" status_has "state paused"
    key End
    landed_like "End" $((LAST - 600))
    key Left
    landed_like "Left, a seek back made from the start," $((LAST - 1200))
    key comma
    landed_like "',' one update back" $((LAST - 1201))
    key period
    key period
    landed_like "'.' twice, two updates on" $((LAST - 1199))
    key Home
    check "Home goes to the start" wait_until 300 landed 0
    key Right
    landed_like "Right from the start" 600
    # The pointer on the timeline: a click, then a drag from one place to another.
    at=$(bar_update 400 "$LAST")
    xdotool mousemove --window "$WINDOW" 400 $BAR_Y mousedown 1 && sleep 0.1 && xdotool mouseup 1
    landed_like "a click on the timeline" "$at"
    from=$(bar_update 500 "$LAST")
    to=$(bar_update 150 "$LAST")
    xdotool mousemove --window "$WINDOW" 500 $BAR_Y mousedown 1
    check "a press on the timeline seeks under it" wait_until 300 landed "$from"
    xdotool mousemove --window "$WINDOW" 150 $((BAR_Y + 100)) && sleep 0.1 && xdotool mouseup 1
    landed_like "a drag along (and off) the timeline" "$to"
    check "the watching is still paused after the seeks" status_has "state paused"
    xdotool mousemove --window "$WINDOW" 320 300
    quit_viewer
    check "Esc quits the viewer (rc $RC; $(cat "$WORK/viewer.err"))" [ "$RC" -eq 0 ]
    check "its last frame saved is the headless replay's at $to" cmp -s "$WORK/window.bmp" "$WORK/h$to.bmp"
fi

# A long seek: the window keeps answering, P and another seek are taken at once, Esc too.
GOAL=$((LONG_LAST - 600))
updates_now() { status_line updates; }
# The status file changes while a seek runs: three update counts, each new, on the way.
keeps_changing() {
    local seen=() now
    for _ in $(seq 300); do
        now=$(updates_now)
        if grep -qx "seek $GOAL" "$STATUS" && [ -n "$now" ] && [[ " ${seen[*]-} " != *" $now "* ]]; then
            seen+=("$now")
            [ "${#seen[@]}" -ge 3 ] && return 0
        fi
        sleep 0.02
    done
    return 1
}
if start_viewer "$LONG"; then
    key End
    check "a seek through $GOAL updates runs with the status file changing on the way" keeps_changing
    key p
    check "P is taken while the seek runs" wait_until 300 bash -c \
        "grep -qx 'state paused' '$STATUS' && grep -qx 'seek $GOAL' '$STATUS'"
    key Home
    check "another seek (Home) cancels the one in progress" wait_until 300 landed 0
    check "short of where that one went ($(updates_now) < $GOAL)" [ "$(updates_now)" -lt "$GOAL" ]
    key p
    key End
    check "a second long seek runs" keeps_changing
    quit_viewer
    check "Esc in the middle of a seek quits at once (rc $RC; $(cat "$WORK/viewer.err"))" [ "$RC" -eq 0 ]
    check "there, short of the seek's goal ($(updates_now) < $GOAL)" [ "$(updates_now)" -lt "$GOAL" ]
fi
# The fast pass, run as the viewer runs it: its lines go down descriptor 3.
PASS=$WORK/pass
PASS_HOME=$WORK/passHome
mkdir -p "$PASS_HOME"
HOME=$PASS_HOME XDG_CONFIG_HOME=$PASS_HOME/config XDG_DATA_HOME=$PASS_HOME/data \
    "$GAMEHOST" --game "$GAME_SO" --replay "$REC" --score-trace 3 3>"$PASS" >/dev/null 2>"$WORK/pass.err"
PASS_RC=$?
check "the pass ends cleanly (rc $PASS_RC)" [ "$PASS_RC" -eq 0 ]
check "and says nothing on stderr: no warning, no sanitizer report ($(cat "$WORK/pass.err"))" [ ! -s "$WORK/pass.err" ]
check "the pass writes no file of the player's: no settings, no scores ($(ls -A "$PASS_HOME"))" \
    [ -z "$(ls -A "$PASS_HOME")" ]
check "the pass runs to the recording's end, update $LAST ($(tail -1 "$PASS"); $(cat "$WORK/pass.err"))" \
    [ "$(tail -1 "$PASS" | cut -d' ' -f1)" = "$LAST" ]
JUMPS=$(awk 'BEGIN { s = 0 } $2 != s { n++ } { s = $2 } END { print n + 0 }' "$PASS")
check "the score changes along it ($JUMPS)" [ "$JUMPS" -gt 10 ]
# The first change, one from the middle and the last: a replay without a window stopped at
# that update has the pass's score there, and the one before just before.
mapfile -t CHANGES < <(awk 'BEGIN { s = 0 } $2 != s { print $1, s, $2 } { s = $2 }' "$PASS")
score_at() { headless_at "$1" >/dev/null; sed -n 's/^score //p' "$WORK/h$1.status"; }
for change in "${CHANGES[0]}" "${CHANGES[$(( ${#CHANGES[@]} / 2 ))]}" "${CHANGES[$(( ${#CHANGES[@]} - 1 ))]}"; do
    read -r at before after <<<"$change"
    check "the pass's score $after at update $at is the replay's" [ "$(score_at "$at")" = "$after" ]
    check "and its $before at update $((at - 1)) too" [ "$(score_at $((at - 1)))" = "$before" ]
done

# In the window: the timeline's score reaches the recording's end, with the pass's changes,
# while the watching stands at update 1.
children_of() { ps -o pid= --ppid "$1" | tr -d ' '; }
if start_viewer "$REC"; then
    key p
    key Home
    check "Home goes to the start" wait_until 300 landed 0
    key period
    check "'.' stands the watching at update 1" wait_until 300 landed 1
    check "the timeline's score reaches update $LAST with its $JUMPS changes ($(status_line trace))" \
        wait_until 300 grep -qx "trace $LAST jumps $JUMPS" "$STATUS"
    check "while the watching stands at update 1" grep -qx "updates 1" "$STATUS"
    check "the pass is reaped once it has sent it all (children: $(children_of "$GAME_PID"))" \
        wait_until 300 bash -c "[ -z \"\$(ps -o pid= --ppid $GAME_PID)\" ]"
    quit_viewer
    check "Esc quits the viewer (rc $RC; $(cat "$WORK/viewer.err"))" [ "$RC" -eq 0 ]
fi

# A pass still running when the viewer ends goes with it, whether Esc ends the viewer or it
# is killed. The pass is held stopped, so that only the viewer's end can end it.
pass_of() { pgrep -P "$1" -f -- '--score-trace' | head -1; }
pass_found() { PASS_PID=$(pass_of "$GAME_PID"); [ -n "$PASS_PID" ]; }
for ending in Esc kill; do
    start_viewer "$LONG" || continue
    check "the pass over $LONG_LAST updates runs beside the window ($ending)" wait_until 300 pass_found
    [ -n "$PASS_PID" ] || { quit_viewer; continue; }
    kill -STOP "$PASS_PID"
    if [ "$ending" = Esc ]; then
        quit_viewer
        check "Esc quits the viewer with its pass running (rc $RC; $(cat "$WORK/viewer.err"))" [ "$RC" -eq 0 ]
    else
        kill -KILL "$GAME_PID"
        wait "$GAME_PID" 2>/dev/null
        GAME_PID=""
    fi
    check "the pass is gone once the viewer is ($ending)" wait_until 300 gone "$PASS_PID"
    PASS_PID=""
done
finish
