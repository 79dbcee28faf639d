# What korvath-lab prints that never arrives fails the run with one line (a full disk, a
# closed standard output), for --help, a study and a merge, and the results are written all
# the same; a reader that stopped reading ends the printing only, and the run ends with 0.
# Run as: bash labOutput.sh RUN_DIR
source "$(dirname "$0")/../testLib.bash"
RUN_DIR=$(cd "${1:?run folder}" && pwd)
LAB=$RUN_DIR/korvath-lab
require_file "$LAB"
require_tools gnuplot

# into TARGET ARGS...: the lab with standard output on TARGET, as stdout_into says. Leaves
# RC and ERR.
into() {
    local target=$1; shift
    stdout_into "$target" 600 "$WORK/err" "$LAB" "$@"
    ERR=$(cat "$WORK/err")
}

# as_expected WHAT TARGET: status 1 and the one line for a full disk or a closed output,
# status 0 and nothing said for a reader that has gone.
as_expected() {
    local what=$1 target=$2 reason
    if [ "$target" = gone ]; then
        check "[$what, reader gone] exit status 0 (was $RC; $ERR)" [ "$RC" -eq 0 ]
        check "[$what, reader gone] nothing on stderr" [ -z "$ERR" ]
        return
    fi
    reason='No space left on device'
    [ "$target" = closed ] && reason='it is closed'
    check "[$what, $target] exit status 1 (was $RC)" [ "$RC" -eq 1 ]
    check "[$what, $target] one line saying the output is lost ($ERR)" \
        [ "$ERR" = "korvath-lab: cannot write to standard output: $reason; what was printed there is lost" ]
}

STUDY=(--bot random --games 2 --seed 21 --limit-updates 15000 --jobs 1)
for target in full closed gone; do
    into "$target" --help
    as_expected "--help" "$target"

    into "$target" "${STUDY[@]}" --out "$WORK/study-$target"
    as_expected "a study" "$target"
    check "[a study, $target] its results are written" [ -s "$WORK/study-$target/summary.txt" ]
    check "[a study, $target] with a row per game" [ "$(wc -l <"$WORK/study-$target/games.csv")" -eq 3 ]

    for shard in 0 1; do
        into "$target" "${STUDY[@]}" --shard "$shard/2" --out "$WORK/shard$shard-$target"
        as_expected "shard $shard" "$target"
    done
    into "$target" merge "$WORK/merged-$target" "$WORK/shard0-$target" "$WORK/shard1-$target"
    as_expected "a merge" "$target"
    check "[a merge, $target] the merged study is the one run's" \
        cmp -s "$WORK/merged-$target/games.csv" "$WORK/study-$target/games.csv"
done
finish
