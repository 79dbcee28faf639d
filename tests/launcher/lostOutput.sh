# What gamehost prints that never arrives fails the run with one line: on a full disk and on
# a closed standard output, for --help, --list-options, --scores and a run's final score;
# a closed standard output is never taken over by the recording. A reader that stopped
# reading ends the printing only: the run does its whole work, writes its files and ends
# with status 0.
source "$(dirname "$0")/hostTestLib.bash"
require_file "$GAMEHOST"
require_file "$GAME_SO"

cd "$WORK"
# into TARGET ARGS...: gamehost with standard output on TARGET, as stdout_into says.
# Leaves RC and ERR.
into() {
    local target=$1; shift
    stdout_into "$target" 60 "$WORK/err.raw" "$GAMEHOST" "$@"
    grep -v "$SOUND_NOTICE" "$WORK/err.raw" >"$WORK/err"
    ERR=$(cat "$WORK/err")
}

lost_full='cannot write to standard output: No space left on device; what was printed there is lost$'
lost_closed='cannot write to standard output: it is closed; what was printed there is lost$'
for args in "--help" "--list-options" "--scores" "--headless --frames 5 --seed 3"; do
    read -r -a argv <<<"$args"
    for target in full closed; do
        into "$target" "${argv[@]}"
        check "[$args, $target] exit status 1 (was $RC)" [ "$RC" -eq 1 ]
        check "[$args, $target] ended cleanly" ended_cleanly
        pattern=$lost_full
        [ "$target" = closed ] && pattern=$lost_closed
        check "[$args, $target] one line saying the output is lost" one_line_error "$pattern"
    done
    into gone "${argv[@]}"
    check "[$args, reader gone] exit status 0 (was $RC)" [ "$RC" -eq 0 ]
    check "[$args, reader gone] ended cleanly" ended_cleanly
    check "[$args, reader gone] nothing on stderr ($ERR)" [ -z "$ERR" ]
done

# A recording and a picture are the work: made whatever becomes of the final score.
for target in full closed gone; do
    rm -f "$WORK/game.rec" "$WORK/shot.png"
    into "$target" --headless --frames 40 --seed 5 --record "$WORK/game.rec" --screenshot "$WORK/shot.png"
    want=1
    [ "$target" = gone ] && want=0
    check "[recorded, $target] exit status $want (was $RC; $ERR)" [ "$RC" -eq "$want" ]
    check "[recorded, $target] the picture is saved" [ -s "$WORK/shot.png" ]
    check "[recorded, $target] the recording has no score printed into it" \
        bash -c "! grep -aq 'final score' '$WORK/game.rec'"
    run_host --replay "$WORK/game.rec" --headless
    check "[recorded, $target] the recording replays to its end (exit $RC; $ERR)" [ "$RC" -eq 0 ]
    check "[recorded, $target] and says its score" grep -q '^final score: ' <<<"$OUT"
done
finish
