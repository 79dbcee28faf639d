# Shared helpers of the launcher's script tests: sourced, never run by itself.
# Every script is run as: bash SCRIPT RUN_DIR BUILD_DIR (with an X display).

source "$(dirname "${BASH_SOURCE[0]}")/../testLib.bash"
RUN_DIR=$(cd "${1:?run folder}" && pwd)
BUILD_DIR=$(cd "${2:?build folder}" && pwd)
GAMEHOST=$RUN_DIR/gamehost
GAME_SO=$RUN_DIR/games/korvath/korvath.so
GAME_DAT=$RUN_DIR/games/korvath/korvath.dat
FRAMECHECK=$BUILD_DIR/tests/framecheck
PROBE_ROOT=$BUILD_DIR/tests/probe
PROBE_SO=$PROBE_ROOT/games/probe/probe.so

# Remembered choices, high scores and snapshots go to folders of this run, never the tester's.
export XDG_CONFIG_HOME=$WORK/xdg/config XDG_DATA_HOME=$WORK/xdg/data XDG_PICTURES_DIR=$WORK/xdg/pictures
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_PICTURES_DIR"

# A launcher (GAME_PID) and an X server (X_PID) a script started go at exit with the work
# folder, however the script ends; a script with more to stop calls this from its own trap.
# The launcher goes first, while its X server is still there: Allegro shuts down through the
# display, and hangs if that goes first.
GAME_PID=""
X_PID=""
stop_started() {
    stop_process "$GAME_PID"
    [ -n "$X_PID" ] && kill "$X_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap stop_started EXIT

# The one line a windowed run adds when the machine has no sound card (test machines rarely do).
SOUND_NOTICE='^gamehost: no sound device answered; playing without sound$'

# Runs gamehost with the given arguments; leaves RC, OUT (stdout) and ERR (stderr, without
# the sound notice; SOUND_NOTICES counts those) behind.
# A run that hangs is stopped after a minute (and then counts as killed by a signal).
run_host() {
    timeout -k 5 60 "$GAMEHOST" "$@" >"$WORK/out" 2>"$WORK/err.raw"
    RC=$?
    SOUND_NOTICES=$(grep -c "$SOUND_NOTICE" "$WORK/err.raw")
    grep -v "$SOUND_NOTICE" "$WORK/err.raw" >"$WORK/err"
    OUT=$(cat "$WORK/out")
    ERR=$(cat "$WORK/err")
}

# A run that ended by itself: no signal, no sanitizer report.
ended_cleanly() {
    [ "$RC" -lt 128 ] || { echo "  killed by signal $((RC - 128))" >&2; return 1; }
    if grep -qE 'AddressSanitizer|LeakSanitizer|runtime error:|Segmentation fault|core dumped' "$WORK/err"; then
        echo "  sanitizer or crash report:" >&2; sed 's/^/    /' "$WORK/err" >&2; return 1
    fi
}

# stderr holds exactly one line, from gamehost, matching the pattern.
one_line_error() {
    local pattern=$1
    [ "$(grep -c '' "$WORK/err")" -eq 1 ] || { echo "  stderr is not one line:" >&2; sed 's/^/    /' "$WORK/err" >&2; return 1; }
    grep -qE "^gamehost: .*$pattern" "$WORK/err" || { echo "  stderr '$ERR' does not match '$pattern'" >&2; return 1; }
}

# own_x SIZE [XVFB OPTION...]: an X server of the script's own, so that killing it, or a key
# left down in it, touches no other test; sets X_PID and DISPLAY, false if it never came up.
# -noreset: an X server resets when its last client leaves and hangs up on anyone who
# connects meanwhile, which a probe of xdotool's between two clients can set off.
own_x() {
    local size=$1
    shift
    rm -f "$WORK/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset "$@" 3>"$WORK/display" 2>"$WORK/xvfb.err" &
    X_PID=$!
    for _ in $(seq 200); do [ -s "$WORK/display" ] && break; sleep 0.05; done
    [ -s "$WORK/display" ] || { echo "FAIL: Xvfb did not start: $(cat "$WORK/xvfb.err")" >&2; return 1; }
    export DISPLAY=:$(head -1 "$WORK/display")
}
