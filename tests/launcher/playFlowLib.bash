# What the play-flow scripts share, sourced after their requirements: an X server of the
# script's own at 1600x1200, the stand-in game started for play, the waits on the status
# file the launcher rewrites every frame, and keys and clicks sent to the launcher's window.
# Every script is run as: bash SCRIPT RUN_DIR BUILD_DIR.
source "$(dirname "${BASH_SOURCE[0]}")/hostTestLib.bash"
require_file "$GAMEHOST"
require_file "$PROBE_SO"
require_tools Xvfb xdotool

OTHER_PID=""
cleanup() {
    [ -n "$OTHER_PID" ] && kill "$OTHER_PID" 2>/dev/null
    stop_started
}
trap cleanup EXIT

# Keys repeat only after 20 s: a loaded machine that holds a press longer than the usual
# 0.66 s must not type it twice.
own_x 1600x1200 -ardelay 20000 || exit 1

export PROBE_NAME="Flow-$$"
export PROBE_LOG=$WORK/probe.log
STATUS=$WORK/status
CONFIG=$XDG_CONFIG_HOME/gamehost/gamehost.cfg

# Starts the launcher for play with the stand-in game and the given arguments; sets
# GAME_PID and WINDOW.
start_play() { start_game "$PROBE_SO" "^$PROBE_NAME 0\\.1\$" "$@"; }
start_play_of() { local so=$1; shift; start_game "$so" "^$PROBE_NAME 0\\.1\$" "$@"; }
start_game() {
    local so=$1 title=$2
    shift 2
    rm -f "$STATUS"
    "$GAMEHOST" --game "$so" --status "$STATUS" "$@" >"$WORK/out" 2>"$WORK/err" &
    GAME_PID=$!
    WINDOW=$(timeout 20 xdotool search --sync --name "$title" 2>/dev/null | head -1)
    [ -n "$WINDOW" ] || { fail "no window appeared: $(cat "$WORK/err")"; return 1; }
    xdotool windowfocus --sync "$WINDOW" 2>/dev/null
    return 0
}
# status_has LINE: up to 20 s for the status file to hold exactly that line.
status_has() {
    wait_until 200 grep -qx "$1" "$STATUS" 2>/dev/null && return 0
    echo "  status never showed '$1'; it says:" >&2
    sed 's/^/    /' "$STATUS" >&2
    return 1
}
# The update count grows past what it is now: the game runs.
updates_now() { sed -n 's/^updates //p' "$STATUS" 2>/dev/null; }
updates_past() { [ "$(updates_now)" -gt "$1" ] 2>/dev/null; }
status_updates_past() { wait_until 600 updates_past "$1"; }  # up to 60 s for the count to pass N
updates_grow() { wait_until 200 updates_past "$(($(updates_now) + 5))"; }
# A key press held long enough for Allegro's input thread to see it.
# The release goes to the server itself when the window is gone (the key quit the
# launcher): a key left down would reach the next launcher as pressed.
key() {
    xdotool keydown --window "$WINDOW" "$1" && sleep 0.1 &&
        { xdotool keyup --window "$WINDOW" "$1" 2>/dev/null || xdotool keyup "$1"; }
}
# press_until STATE KEY: presses KEY until the status shows STATE. On a loaded machine a
# press now and then never reaches the window; a press that did arrives as a new state, so
# another is sent only while the state has not come (at most three, each waited on for 10 s).
press_until() {
    local want=$1 pressed=$2
    for _ in 1 2 3; do
        key "$pressed"
        wait_until 100 grep -qx "$want" "$STATUS" 2>/dev/null && return 0
    done
    status_has "$want"
}
click_at() {
    xdotool mousemove --window "$WINDOW" "$1" "$2" && sleep 0.1 &&
        xdotool mousedown 1 && sleep 0.1 && xdotool mouseup 1
}
wait_exit() {
    wait_until 100 gone "$GAME_PID"
    if kill -0 "$GAME_PID" 2>/dev/null; then
        fail "$1: the launcher did not quit"
        kill "$GAME_PID"
    fi
    wait "$GAME_PID"
    RC=$?
    GAME_PID=""
    check "$1: no crash or sanitizer report" \
        bash -c "! grep -qE 'AddressSanitizer|LeakSanitizer|runtime error:|Segmentation fault' '$WORK/err'"
}
log_count() { grep -c "$1" "$PROBE_LOG" 2>/dev/null; true; }
