# A windowed launcher stopped by Ctrl-C or kill ends as after Esc: the recording finished,
# every line once (it replays to its end), no crash, and the status a shell expects (130,
# 143); so does one that gets SIGHUP, SIGQUIT, SIGUSR2, SIGALRM or SIGPIPE. A launcher whose X server dies ends
# with status 1 and one line of ours. Each case runs several times, since the crashes these
# guard against came one run in two or three. Waits are on the status file.
source "$(dirname "$0")/hostTestLib.bash"
require_file "$GAMEHOST"
require_file "$GAME_SO"
require_tools Xvfb

# An X server of our own, so that killing it touches nobody else.
start_x() { own_x 800x600 || exit 1; }
# running: up to 30 s for the status file to show a game or the title (or the first
# start's how-to-play page over it) on screen.
running() {
    for _ in $(seq 300); do
        grep -qE '^state (running|title|howto)$' "$WORK/status" 2>/dev/null &&
            grep -qE '^updates [1-9]|^state (title|howto)' "$WORK/status" && return 0
        sleep 0.1
    done
    return 1
}
# launch ARGS...: starts the launcher in the background on the current display.
launch() {
    rm -f "$WORK/status"
    "$GAMEHOST" --game "$GAME_SO" --scale 1 --status "$WORK/status" "$@" >"$WORK/out" 2>"$WORK/err" &
    GAME_PID=$!
}
# stopped: sets rc to the launcher's exit status once it is gone (up to 30 s), or 999 if
# it hangs.
stopped() {
    for _ in $(seq 300); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$GAME_PID" 2>/dev/null; then
        kill -KILL "$GAME_PID"
        wait "$GAME_PID"
        rc=999
    else
        wait "$GAME_PID"
        rc=$?
    fi
    GAME_PID=""
}
replays() {  # replays FILE: a headless replay plays the recording through to its end line
    env -u DISPLAY timeout -k 5 120 "$GAMEHOST" --game "$GAME_SO" --headless --replay "$1" >"$WORK/replay.out" 2>"$WORK/replay.err"
}
ours_only() {  # stderr holds no crash report and, besides the sound notice, at most our lines
    ! grep -qE 'AddressSanitizer|LeakSanitizer|runtime error:|Segmentation|Aborted|XIO|Shutting down Allegro' "$WORK/err" &&
        ! grep -v "$SOUND_NOTICE" "$WORK/err" | grep -qv '^gamehost: '
}

start_x
for round in 1 2 3 4; do
    for entry in "INT 130" "TERM 143"; do
        read -r signal status <<<"$entry"
        # A recorded game without the title: the recording ends with its end line.
        rm -f "$WORK/game.rec"
        launch --no-title --seed "$round" --record "$WORK/game.rec"
        if running; then
            kill -"$signal" "$GAME_PID"
            stopped
            check "[SIG$signal $round, game] status $status (was $rc)" [ "$rc" -eq "$status" ]
            check "[SIG$signal $round, game] no crash; $(head -c 300 "$WORK/err")" ours_only
            check "[SIG$signal $round, game] the recording is finished" grep -qE '^end [0-9]+ [0-9]+$' "$WORK/game.rec"
            check "[SIG$signal $round, game] the recording replays; $(head -c 300 "$WORK/replay.err" 2>/dev/null)" replays "$WORK/game.rec"
        else
            fail "[SIG$signal $round] the game did not come up: $(cat "$WORK/err")"
            kill -KILL "$GAME_PID"; GAME_PID=""
        fi
        # The title screen, with its attract demo running.
        launch
        if running; then
            kill -"$signal" "$GAME_PID"
            stopped
            check "[SIG$signal $round, title] status $status (was $rc)" [ "$rc" -eq "$status" ]
            check "[SIG$signal $round, title] no crash; $(head -c 300 "$WORK/err")" ours_only
        else
            fail "[SIG$signal $round] the title did not come up: $(cat "$WORK/err")"
            kill -KILL "$GAME_PID"; GAME_PID=""
        fi
    done
done

# The other signals that end a process without a crash end the run in order too.
for entry in "HUP 129" "QUIT 131" "USR2 140" "ALRM 142" "PIPE 141"; do
    read -r signal status <<<"$entry"
    rm -f "$WORK/game.rec"
    launch --no-title --seed 7 --record "$WORK/game.rec"
    if running; then
        kill -"$signal" "$GAME_PID"
        stopped
        check "[SIG$signal, game] status $status (was $rc)" [ "$rc" -eq "$status" ]
        check "[SIG$signal, game] no crash; $(head -c 300 "$WORK/err")" ours_only
        check "[SIG$signal, game] the recording is finished" grep -qE '^end [0-9]+ [0-9]+$' "$WORK/game.rec"
        check "[SIG$signal, game] the recording replays; $(head -c 300 "$WORK/replay.err" 2>/dev/null)" replays "$WORK/game.rec"
    else
        fail "[SIG$signal] the game did not come up: $(cat "$WORK/err")"
        kill -KILL "$GAME_PID"; GAME_PID=""
    fi
done

# The X server dies under a running game, and under the title.
for round in 1 2 3 4 5 6; do
    args=(--no-title --seed "$round")
    [ $((round % 2)) -eq 0 ] && args=()
    launch "${args[@]}"
    if running; then
        kill -KILL "$X_PID"
        wait "$X_PID" 2>/dev/null
        X_PID=""
        stopped
        check "[X killed $round] status 1 (was $rc)" [ "$rc" -eq 1 ]
        check "[X killed $round] no crash; $(head -c 300 "$WORK/err")" ours_only
        check "[X killed $round] one line of ours says so" grep -q '^gamehost: the X display has gone away' "$WORK/err"
    else
        fail "[X killed $round] the launcher did not come up: $(cat "$WORK/err")"
        kill -KILL "$GAME_PID"; GAME_PID=""
    fi
    [ -n "$X_PID" ] && kill "$X_PID" 2>/dev/null
    start_x
done
finish
