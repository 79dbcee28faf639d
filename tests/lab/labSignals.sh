# An interrupted lab study keeps what it finished: on SIGINT, SIGTERM or SIGHUP the lab ends
# its workers at once, writes every finished game with the missing ones named, as when a
# worker dies, and exits 128 + the signal; stopped before any game was finished it writes
# nothing. No worker outlives its lab, also when the lab is killed with SIGKILL. The workers
# play games of hours here through the lab's fault injection: from game 2 on a worker never
# ends its game, and leaves a note with its process number when it starts one, so the test
# waits on what the lab has done, never on time.
# Run as: bash labSignals.sh RUN_DIR
source "$(dirname "$0")/../testLib.bash"
RUN_DIR=$(cd "${1:?run folder}" && pwd)
LAB=$RUN_DIR/korvath-lab
require_file "$LAB"

# ended PID: the process is gone, or a zombie no one has reaped (the lab's own workers are
# reaped by the lab; an orphan's reaper may be slow or absent in a container).
ended() { [ ! -e "/proc/$1" ] || [ "$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1)" = Z ]; }
# notes DIR N: N games are under way in the workers.
notes() { [ "$(find "$1" -name 'game-*' ! -name '*.part' | wc -l)" -ge "$2" ]; }

# start NAME HANGS_FROM: a study of six idle games on three workers into $WORK/NAME, in the
# background (LAB_PID); it returns once the three workers are each in a game that never ends.
start() {
    mkdir -p "$WORK/$1-notes"
    KORVATH_LAB_WORKER_HANGS_FROM=$2 KORVATH_LAB_HANG_NOTES=$WORK/$1-notes \
        "$LAB" --bot idle --games 6 --seed 40 --limit-updates 3000 --jobs 3 --out "$WORK/$1" \
        >"$WORK/$1.out" 2>"$WORK/$1.err" &
    LAB_PID=$!
    wait_until 1200 notes "$WORK/$1-notes" 3 || fail "$1: the workers never reached the games that do not end"
    WORKERS=$(cat "$WORK/$1-notes"/game-*)
}
# stop NAME SIGNAL: signals the lab and waits for it (LAB_RC), killing it if it hangs.
stop() {
    kill -"$2" "$LAB_PID"
    wait_until 600 ended "$LAB_PID" || { fail "$1: the lab did not end after SIG$2"; kill -KILL "$LAB_PID"; }
    wait "$LAB_PID"
    LAB_RC=$?
}

for pair in "INT 130" "TERM 143" "HUP 129"; do
    read -r sig rc <<<"$pair"
    name=stopped-$sig
    # Workers A, B and C start games 0, 1 and 2; C never ends game 2, A and B finish theirs
    # and start games 3 and 4, which never end: so games 0 and 1 are finished for certain.
    start "$name" 2
    stop "$name" "$sig"
    check "SIG$sig: exit $rc (was $LAB_RC)" [ "$LAB_RC" -eq "$rc" ]
    for pid in $WORKERS; do check "SIG$sig: worker $pid ended with its lab" ended "$pid"; done
    check "SIG$sig: one line on stderr ($(cat "$WORK/$name.err"))" [ "$(wc -l <"$WORK/$name.err")" -eq 1 ]
    check "SIG$sig: stderr names the signal and the missing games" \
        grep -qF "4 games missing (2, 3, 4, 5): stopped by SIG$sig" "$WORK/$name.err"
    check "SIG$sig: games.csv holds the finished games 0 and 1" \
        [ "$(cut -d, -f1 "$WORK/$name/games.csv" | tr '\n' ' ')" = "game 0 1 " ]
    check "SIG$sig: the summary names the missing games" \
        grep -qF "missing, not played to the end: games 2 (seed 42), 3 (seed 43), 4 (seed 44), 5 (seed 45)" \
        "$WORK/$name/summary.txt"
    check "SIG$sig: study.txt names them" grep -qx "missing games 2 3 4 5" "$WORK/$name/study.txt"
    for f in best.rec worst.rec survival.png scores.png waves.png; do
        check "SIG$sig: $f written" [ -s "$WORK/$name/$f" ]
    done
done

# Stopped before any game was finished: nothing to write, and it says so.
start none 0
stop none TERM
check "nothing finished: exit 143 (was $LAB_RC)" [ "$LAB_RC" -eq 143 ]
check "nothing finished: says none was finished ($(cat "$WORK/none.err"))" grep -q "none was finished" "$WORK/none.err"
check "nothing finished: no games.csv" [ ! -e "$WORK/none/games.csv" ]
for pid in $WORKERS; do check "nothing finished: worker $pid ended with its lab" ended "$pid"; done

# SIGKILL cannot be caught: the workers see their lab is gone and end themselves.
start killed 2
kill -KILL "$LAB_PID"
wait "$LAB_PID" 2>/dev/null
for pid in $WORKERS; do
    check "SIGKILL: worker $pid ended without its lab" wait_until 300 ended "$pid"
done

finish
