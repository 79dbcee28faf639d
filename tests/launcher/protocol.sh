# How the launcher drives a game, seen from a stand-in game that logs every call: set-up
# before GetPlugin, options before Start, the frame loop, pause keys, game over and teardown.
source "$(dirname "$0")/hostTestLib.bash"
require_file "$GAMEHOST"
require_file "$PROBE_SO"
require_file "$FRAMECHECK"

export PROBE_LOG=$WORK/probe.log
logged() { grep -qE "$1" "$PROBE_LOG"; }
# The log lines matching each pattern appear in this order.
in_order() {
    local last=0 n
    for pattern in "$@"; do
        n=$(grep -nE "$pattern" "$PROBE_LOG" | head -1 | cut -d: -f1)
        [ -n "$n" ] && [ "$n" -gt "$last" ] || { echo "  '$pattern' missing or out of order" >&2; return 1; }
        last=$n
    done
}
fresh_log() { rm -f "$PROBE_LOG"; }

# A plain run, started from another folder with a relative path to the game.
mkdir -p "$WORK/elsewhere"
cd "$WORK/elsewhere"
relative=$(realpath --relative-to="$WORK/elsewhere" "$PROBE_SO")
fresh_log
run_host --game "$relative" --frames 20 --seed 7 --set speed=FAST
check "plain run: exit status 0 (was $RC; $ERR)" [ "$RC" -eq 0 ]
check "plain run: ended cleanly" ended_cleanly
cat "$PROBE_LOG"
check "Allegro is ready before GetPlugin" logged "^create .* screen=640x480 driver=X11 window timer=1 keyboard=1 mouse=1 "
check "colour depth 32, 24 or 16" logged "^create .* depth=(32|24|16) "
check "working folder is the one above games/probe/" logged "^create cwd=$PROBE_ROOT "
check "SetFolder got the plug-in's path; options set before Start" \
    logged "^start folder=$PROBE_ROOT/games/probe/ options=2,0$"
check "Draw gets a 640x480 back buffer, not the screen" logged "^draw target=640x480 depth=[0-9]+ isScreen=0$"
check "20 updates, End once, deleted while Allegro is up" \
    logged "^destroy updates=20 draws=([1-9]|1[0-9]|20) pauses=0 resumes=0 ends=1 screen=1$"
check "unloaded before Allegro shuts down" logged "^unload allegro=1$"
check "calls in order" in_order '^create' '^start' '^draw' '^destroy' '^unload'
first_rand=$(sed -n 's/^create .* rand=\([0-9]*\)$/\1/p' "$PROBE_LOG")

# --seed makes rand repeatable; another seed changes it.
fresh_log
run_host --game "$PROBE_SO" --frames 1 --seed 7
check "same seed, same first rand" logged "^create .* rand=$first_rand$"
fresh_log
run_host --game "$PROBE_SO" --frames 1 --seed 8
check "other seed, other first rand" bash -c "! grep -qE 'rand=$first_rand\$' '$PROBE_LOG'"

# Start refuses: its reason is shown, and the game is still deleted and unloaded.
fresh_log
PROBE_FAIL_START="no sound card here" run_host --game "$PROBE_SO" --frames 5
check "refused Start: exit status 1 (was $RC)" [ "$RC" -eq 1 ]
check "refused Start: ended cleanly" ended_cleanly
check "refused Start: one line with the reason" one_line_error "cannot start Probe: no sound card here$"
check "refused Start: never drawn" bash -c "! grep -q '^draw' '$PROBE_LOG'"
check "refused Start: deleted, then unloaded" in_order '^start' '^destroy updates=0 ' '^unload allegro=1$'

# Listing or a bad choice never starts the game, and still tears down in order.
for args in "--list-options" "--set Mode=wild"; do
    fresh_log
    read -r -a argv <<<"$args"
    run_host --game "$PROBE_SO" "${argv[@]}"
    check "[$args] ended cleanly" ended_cleanly
    check "[$args] not started" bash -c "! grep -q '^start' '$PROBE_LOG'"
    check "[$args] deleted, then unloaded" in_order '^create' '^destroy updates=0 ' '^unload allegro=1$'
done

# Game over after 5 updates: no more updates, frames go on with the host's box on top.
fresh_log
PROBE_OVER_AFTER=5 run_host --game "$PROBE_SO" --frames 40 --screenshot "$WORK/over.bmp"
check "game over: exit status 0 (was $RC)" [ "$RC" -eq 0 ]
# A loop turn draws once after at most 5 updates (more when a slow machine catches up), so 40
# frames draw at least 8 times, and at least 3 of those after the 5 updates the game ran.
check "game over: Update stops, Draw goes on" logged "^destroy updates=5 draws=([89]|[1-3][0-9]|40) "
check "game over: the game shows around the box" [ "$("$FRAMECHECK" pixel "$WORK/over.bmp" 100 100)" = "20 40 200" ]
# The host's game-over panel is drawn on the screen only: the last frame saved is the game's.
check "game over: the saved frame is the game's own, with no panel in it" \
    [ "$("$FRAMECHECK" pixel "$WORK/over.bmp" 230 232)" = "20 40 200" ]
fresh_log
run_host --game "$PROBE_SO" --frames 3 --screenshot "$WORK/running.bmp"
check "no game over: no box" [ "$("$FRAMECHECK" pixel "$WORK/running.bmp" 230 232)" = "20 40 200" ]

# 60 frames a second, sleeping between them: 120 frames take two seconds, mostly idle.
fresh_log
TIMEFORMAT='%R %U %S'
timing=$( { time "$GAMEHOST" --game "$PROBE_SO" --frames 120 >/dev/null 2>&1; } 2>&1 )
read -r real user sys <<<"$timing"
echo "120 frames: real ${real}s, user ${user}s, sys ${sys}s"
check "120 frames take at least 1.9 s (took $real)" awk -v r="$real" 'BEGIN { exit !(r >= 1.9) }'
# No machine makes the frames come sooner than the clock allows; a loaded one can make them
# come later (the start-up alone takes seconds there), so the upper bound only catches a
# loop that waits several times too long.
check "120 frames take at most 20 s (took $real)" awk -v r="$real" 'BEGIN { exit !(r <= 20) }'
check "the loop does not spin (cpu ${user}+${sys}s of ${real}s)" \
    awk -v r="$real" -v u="$user" -v s="$sys" 'BEGIN { exit !(u + s < 0.5 * r) }'

# Keys and the close button, through the X server. Each run of the stand-in takes a name of
# its own so that its window cannot be confused with one of a test running alongside, nor with
# the window of the run before it, which the X server may not have taken down yet.
windowed_runs=0
wait_for() {  # wait_for PATTERN [COUNT]: up to 10 s for the log to show COUNT such lines
    local want=${2:-1}
    for _ in $(seq 100); do
        [ "$(grep -cE "$1" "$PROBE_LOG" 2>/dev/null)" -ge "$want" ] && return 0
        sleep 0.1
    done
    return 1
}
# Starts the stand-in with no frame limit; sets PID and WINDOW (empty if none appeared).
start_windowed() {
    fresh_log
    windowed_runs=$((windowed_runs + 1))
    export PROBE_NAME="Probe-$$-$windowed_runs"
    timeout -k 5 60 "$GAMEHOST" --game "$PROBE_SO" --no-title --snapshots "$WORK/snap.bmp" >"$WORK/out" 2>"$WORK/err" &
    PID=$!
    WINDOW=""
    for _ in $(seq 100); do
        WINDOW=$(xdotool search --name "^$PROBE_NAME 0\.1\$" 2>/dev/null | head -1)
        [ -n "$WINDOW" ] && break
        sleep 0.1
    done
    check "the window is titled from GetName and GetVersion" [ -n "$WINDOW" ]
    if [ -z "$WINDOW" ]; then
        echo "  no window; the launcher said:" >&2
        sed 's/^/    /' "$WORK/err" >&2
        return
    fi
    wait_for '^draw'
}
# Waits for the stand-in to quit by itself; leaves its status in RC.
wait_quit() {
    for _ in $(seq 100); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$PID" 2>/dev/null; then
        fail "$1 did not quit"
        kill "$PID"
    fi
    wait "$PID"
    RC=$?
}
press() { xdotool "$1" --window "$WINDOW" "$2" 2>/dev/null; }
# The pixel in the middle of the window, as the window shows it.
window_pixel() {
    timeout 20 import -window "$WINDOW" "$WORK/window.ppm" 2>/dev/null &&
        [ "$(convert "$WORK/window.ppm" -format '%[fx:int(255*p{230,232}.r)] %[fx:int(255*p{230,232}.g)] %[fx:int(255*p{230,232}.b)]' info:)" = "$1" ]
}
# Asks the running host for snapshot N and compares the pixel in the middle of the screen.
snapshot_pixel() {
    local file="$WORK/snap-$1.bmp"
    sleep 0.1
    pkill -USR1 -P "$PID" gamehost  # $PID is the timeout wrapper
    for _ in $(seq 50); do [ -e "$file" ] && break; sleep 0.1; done
    [ "$("$FRAMECHECK" pixel "$file" 230 232 2>/dev/null)" = "$2" ]
}

if command -v xdotool >/dev/null; then
    # Keys go to the window itself, as no window manager gives it the focus here.
    start_windowed
    if [ -n "$WINDOW" ]; then
        press key p
        check "P pauses" wait_for '^pause '
        check "paused: the host says so over the frozen frame" window_pixel "0 0 0"
        check "paused: a snapshot is the game's frame, without the panel" snapshot_pixel 1 "20 40 200"
        press key p
        check "P again resumes" wait_for '^resume '
        check "resumed: the game shows again" snapshot_pixel 2 "20 40 200"
        # Held down, a key repeats: X reports more presses without releases.
        for _ in 1 2 3 4; do
            press keydown p
            sleep 0.1
        done
        press keyup p
        check "holding P pauses again" wait_for '^pause ' 2
        sleep 0.3
        press key Escape
    fi
    wait_quit "Esc"
    check "Esc quits with status 0 (was $RC)" [ "$RC" -eq 0 ]
    check "keys: ended cleanly" ended_cleanly
    check "repeats of a held P toggle nothing: two pauses, one resume" \
        logged '^destroy .* pauses=2 resumes=1 ends=1 '

    start_windowed
    [ -n "$WINDOW" ] && "$BUILD_DIR/tests/closeWindow" "$WINDOW"
    wait_quit "The close button"
    check "the close button quits with status 0 (was $RC)" [ "$RC" -eq 0 ]
    check "close button: ended cleanly" ended_cleanly
    check "close button: deleted, then unloaded" in_order '^destroy .* ends=1 ' '^unload allegro=1$'
else
    fail "xdotool is not installed (scripts/deps.sh installs it)"
fi
finish
