# Games that cannot run or misbehave end the launcher with one line and status 1, never a
# crash: a datafile cut short, shown by the title (whose pictures come from that datafile)
# as by a headless run; plug-ins that throw, an exception or anything else, from each call
# the launcher makes; and plug-ins that are no whole library (cut short, a FIFO, a device).
source "$(dirname "$0")/hostTestLib.bash"
require_file "$GAMEHOST"
require_file "$GAME_SO"
require_file "$GAME_DAT"
require_file "$PROBE_SO"
[ -n "${DISPLAY:-}" ] || { echo "FAIL: needs an X display (./test runs it under Xvfb)" >&2; exit 1; }

# --- a datafile cut short: the game's own check refuses it, before anything loads it
GAME_COPY=$WORK/run/games/korvath
mkdir -p "$GAME_COPY"
cp "$GAME_SO" "$RUN_DIR/games/korvath/korvath.bmp" "$GAME_COPY/"
[ -e "$RUN_DIR/games/korvath/demo.rec" ] && cp "$RUN_DIR/games/korvath/demo.rec" "$GAME_COPY/"
whole=$(stat -c %s "$GAME_DAT")
for cut in 16 100 4096 100000 250000 $((whole - 1)); do
    [ "$cut" -lt "$whole" ] || continue
    head -c "$cut" "$GAME_DAT" >"$GAME_COPY/korvath.dat"
    for mode in title headless; do
        args=(--game "$GAME_COPY/korvath.so")
        [ "$mode" = headless ] && args+=(--headless --frames 5)
        run_host "${args[@]}"
        check "[$cut bytes, $mode] exit status 1 (was $RC)" [ "$RC" -eq 1 ]
        check "[$cut bytes, $mode] no crash" ended_cleanly
        check "[$cut bytes, $mode] one line naming the datafile" \
            one_line_error "cannot start Korvath: damaged datafile $(realpath "$GAME_COPY")/korvath.dat: "
    done
done
# The whole file still plays from the title's set-up (a run that quits after a few frames).
cp "$GAME_DAT" "$GAME_COPY/korvath.dat"
run_host --game "$GAME_COPY/korvath.so" --headless --frames 5
check "the whole datafile plays (exit $RC; $ERR)" [ "$RC" -eq 0 ]

# --- plug-ins that throw: the same one line, naming the plug-in, whatever they throw
export PROBE_LOG=$WORK/probe.log
for entry in "GetPlugin int" "GetPlugin std" "GetName int" "GetOptions int" "Start int" "Start std" \
             "Update int" "Update std" "Draw int"; do
    read -r call kind <<<"$entry"
    for mode in title headless; do
        # The title calls Update and Draw only once the player presses Play.
        [ "$mode" = title ] && { [ "$call" = Update ] || [ "$call" = Draw ]; } && continue
        args=(--game "$PROBE_SO")
        [ "$mode" = headless ] && args+=(--headless --frames 5)
        rm -f "$PROBE_LOG"
        PROBE_THROW="$call:$kind" run_host "${args[@]}"
        what="[$call throws $kind, $mode]"
        check "$what exit status 1 (was $RC)" [ "$RC" -eq 1 ]
        check "$what no crash" ended_cleanly
        check "$what it was thrown" grep -q "^throw $call" "$PROBE_LOG"
        if [ "$kind" = std ]; then
            check "$what one line with the reason" one_line_error "the game in $PROBE_SO .*the probe broke in $call$"
        else
            check "$what one line naming the plug-in" one_line_error "the game in $PROBE_SO .*not an exception$"
        fi
        # A game that was made is still deleted, and its library unloaded, on the way out.
        if [ "$call" != GetPlugin ]; then
            check "$what the game is deleted" grep -q '^destroy ' "$PROBE_LOG"
            check "$what the library is unloaded while Allegro is up" grep -q '^unload allegro=1' "$PROBE_LOG"
        fi
    done
done

# --- plug-ins that are no whole library: refused before the loader sees them, which would
# stop on a bus error inside a cut library and wait for ever on a FIFO
CUT_GAME=$WORK/cut/games/cut
mkdir -p "$CUT_GAME"
so_size=$(stat -c %s "$GAME_SO")
mkfifo "$WORK/fifo.so"
for entry in "$((so_size / 2))#cut short: it has $((so_size / 2)) bytes" "4000#cut short: it has 4000 bytes"              "fifo#a FIFO, not a shared library" "zero#a device, not a shared library"; do
    IFS='#' read -r kind says <<<"$entry"
    case $kind in
        fifo) plugin=$WORK/fifo.so ;;
        zero) plugin=/dev/zero ;;
        *) plugin=$CUT_GAME/cut.so; head -c "$kind" "$GAME_SO" >"$plugin" ;;
    esac
    for mode in title headless; do
        args=(--game "$plugin")
        [ "$mode" = headless ] && args+=(--headless --frames 5)
        run_host "${args[@]}"
        check "[$kind plug-in, $mode] exit status 1 (was $RC)" [ "$RC" -eq 1 ]
        check "[$kind plug-in, $mode] no crash" ended_cleanly
        check "[$kind plug-in, $mode] one line naming the plug-in" one_line_error "cannot load the game: $plugin: $says"
    done
done
finish
