# A study played in shards and merged is the very study one run writes, file for file and
# byte for byte (the charts too), however it is split and whatever order the shards are
# given in: shards by hand, the Slurm array script with each task's number set by hand, and
# GNU parallel on local job slots. Shards of another study, a missing shard, a shard given
# twice or a folder that is no shard are refused with one line naming them. The choices of
# --set reach every game, games.csv and the recordings.
# Run as: bash labShards.sh RUN_DIR SOURCE_DIR
source "$(dirname "$0")/../testLib.bash"
RUN_DIR=$(cd "${1:?run folder}" && pwd)
SOURCE_DIR=$(cd "${2:?source folder}" && pwd)
LAB=$RUN_DIR/korvath-lab
GAMEHOST=$RUN_DIR/gamehost
ARRAY=$SOURCE_DIR/lab/slurm/labArray.sbatch
require_file "$LAB"
require_file "$ARRAY"
require_tools parallel gnuplot

# A small study with a choice of its own: seven games, some cut off at the limit.
STUDY=(--bot random --games 7 --seed 21 --limit-updates 15000 --set Bonus=500)

# run NAME ARGS...: the lab into $WORK/NAME, its exit status checked.
run() {
    local name=$1; shift
    timeout -k 5 600 "$LAB" "$@" >"$WORK/$name.out" 2>"$WORK/$name.err" ||
        fail "korvath-lab $* failed: $(head -c 300 "$WORK/$name.err")"
}
# same_as_whole MERGED WHAT: every file of the one-run study is in MERGED with the same bytes.
same_as_whole() {
    local f differ=""
    for f in "$WORK/whole"/*; do
        cmp -s "$f" "$1/$(basename "$f")" || differ="$differ $(basename "$f")"
    done
    check "$2: the same files as one run (differ:${differ:- none})" [ -z "$differ" ]
    check "$2: no more files than one run" \
        [ "$(find "$1" -mindepth 1 | wc -l)" -eq "$(find "$WORK/whole" -mindepth 1 | wc -l)" ]
}

run whole "${STUDY[@]}" --jobs 2 --out "$WORK/whole"
check "the study writes its charts" [ -s "$WORK/whole/waves.png" ]

# Shards by hand, in several splits, merged in an order of their own.
for split in "2:1 0" "3:2 0 1" "7:6 5 4 3 2 1 0"; do
    n=${split%%:*}
    order=${split#*:}
    folders=()
    for k in $order; do
        run "split$n-$k" "${STUDY[@]}" --jobs 1 --shard "$k/$n" --out "$WORK/split$n/shard-$k"
        folders+=("$WORK/split$n/shard-$k")
    done
    check "$n shards: a shard writes no summary or charts" [ ! -e "$WORK/split$n/shard-0/summary.txt" ]
    run "merge$n" merge "$WORK/merged$n" "${folders[@]}"
    same_as_whole "$WORK/merged$n" "$n shards merged in the order $order"
    check "$n shards merged: the summary on stdout as one run prints it" cmp -s "$WORK/whole.out" "$WORK/merge$n.out"
done

# The Slurm array script, each task's number set by hand as Slurm would set it.
for k in 0 1 2 3; do
    SLURM_ARRAY_TASK_ID=$k SLURM_ARRAY_TASK_COUNT=4 SLURM_ARRAY_TASK_MIN=0 SLURM_ARRAY_TASK_MAX=3 \
        KORVATH_LAB=$LAB bash "$ARRAY" "$WORK/slurm" "${STUDY[@]}" >"$WORK/slurm$k.out" 2>&1 ||
        fail "array task $k failed: $(head -c 300 "$WORK/slurm$k.out")"
done
run mergeSlurm merge "$WORK/mergedSlurm" "$WORK"/slurm/shard-*
same_as_whole "$WORK/mergedSlurm" "the Slurm array's 4 tasks merged"
SLURM_ARRAY_TASK_ID=1 SLURM_ARRAY_TASK_COUNT=4 SLURM_ARRAY_TASK_MIN=1 SLURM_ARRAY_TASK_MAX=4 KORVATH_LAB=$LAB \
    bash "$ARRAY" "$WORK/slurmBad" "${STUDY[@]}" >"$WORK/slurmBad.out" 2>&1
rc=$?
check "an array not numbered from 0 is refused (exit $rc)" [ "$rc" -eq 2 ]
check "an array not numbered from 0 says how it must be" grep -q -- "--array=0-3" "$WORK/slurmBad.out"
check "an array not numbered from 0 plays nothing" [ ! -e "$WORK/slurmBad/shard-1" ]
# One shard played again alone, as an array of that one task with the study's number of
# shards given: the same folder, the same merge.
cp -r "$WORK/slurm/shard-2" "$WORK/slurmShard2-before"
rm -r "$WORK/slurm/shard-2"
SLURM_ARRAY_TASK_ID=2 SLURM_ARRAY_TASK_COUNT=1 SLURM_ARRAY_TASK_MIN=2 SLURM_ARRAY_TASK_MAX=2 KORVATH_SHARDS=4 \
    KORVATH_LAB=$LAB bash "$ARRAY" "$WORK/slurm" "${STUDY[@]}" >"$WORK/slurmAgain.out" 2>&1 ||
    fail "shard 2 played again failed: $(head -c 300 "$WORK/slurmAgain.out")"
check "shard 2 played again: the same folder" diff -r "$WORK/slurmShard2-before" "$WORK/slurm/shard-2"
run mergeAgain merge "$WORK/mergedAgain" "$WORK"/slurm/shard-*
same_as_whole "$WORK/mergedAgain" "the Slurm array with shard 2 played again merged"
SLURM_ARRAY_TASK_ID=4 SLURM_ARRAY_TASK_COUNT=1 SLURM_ARRAY_TASK_MIN=4 SLURM_ARRAY_TASK_MAX=4 KORVATH_SHARDS=4 \
    KORVATH_LAB=$LAB bash "$ARRAY" "$WORK/slurmBad" "${STUDY[@]}" >"$WORK/slurmBad.out" 2>&1
rc=$?
check "a task beyond the study's shards is refused (exit $rc)" [ "$rc" -eq 2 ]
check "a task beyond the study's shards says so ($(cat "$WORK/slurmBad.out"))" \
    grep -qF "task 4 is no shard of a study of KORVATH_SHARDS=4 shards" "$WORK/slurmBad.out"
check "a task beyond the study's shards plays nothing" [ ! -e "$WORK/slurmBad/shard-4" ]

# GNU parallel on two local job slots, as docs/lab-at-scale.md gives it (there over
# several machines with --sshlogin).
parallel --will-cite -j 2 "$LAB" "${STUDY[@]}" --jobs 1 --shard {}/5 --out "$WORK/parallel/shard-{}" \
    ::: 0 1 2 3 4 >"$WORK/parallel.out" 2>&1 || fail "parallel failed: $(head -c 300 "$WORK/parallel.out")"
run mergeParallel merge "$WORK/mergedParallel" "$WORK"/parallel/shard-*
same_as_whole "$WORK/mergedParallel" "GNU parallel's 5 shards merged"

# Refusals: one line naming the shards, exit 1, nothing written.
run other --bot random --games 7 --seed 22 --limit-updates 15000 --set Bonus=500 --jobs 1 --shard 1/3 \
    --out "$WORK/otherSeed"
run choice --bot random --games 7 --seed 21 --limit-updates 15000 --jobs 1 --shard 1/3 --out "$WORK/otherChoice"
# A shard played on a machine whose atan2 and sincos round otherwise (a stand-in library,
# preloaded) played other games from the same seeds.
OTHER_MATHS=$RUN_DIR/../tests/othermaths.so
require_file "$OTHER_MATHS"
HERE_MATHS=$(sed -n 's/^maths //p' "$WORK/whole/study.txt")
LD_PRELOAD=$OTHER_MATHS ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 \
    run otherMaths "${STUDY[@]}" --jobs 1 --shard 1/3 --out "$WORK/otherMaths"
check "a study says its maths" [ -n "$HERE_MATHS" ]
mkdir -p "$WORK/notAShard"
s=$WORK/split3
# A damaged shard: a score below 0 (which once sized the score chart's bins), and another
# shard's best game in place of its own.
cp -r "$s/shard-2" "$WORK/badScore"
awk -F, -v OFS=, 'NR == 2 { $5 = -5 } { print }' "$s/shard-2/games.csv" >"$WORK/badScore/games.csv"
cp -r "$s/shard-2" "$WORK/foreignBest"
cp "$s/shard-1/best.rec" "$WORK/foreignBest/best.rec"
refusals=(
    "missing#shard 1 of 3 is missing#$s/shard-0 $s/shard-2"
    "twice#shard 2 of 3 is given twice: $s/shard-2 and $s/shard-2#$s/shard-0 $s/shard-1 $s/shard-2 $s/shard-2"
    "foreign#$s/shard-0 and $WORK/otherSeed are shards of different studies (first seed 21 against first seed 22)#$s/shard-0 $WORK/otherSeed $s/shard-2"
    "otherChoice#$s/shard-0 and $WORK/otherChoice are shards of different studies (option Bonus=500 against option Bonus=1500)#$s/shard-0 $WORK/otherChoice $s/shard-2"
    "notAShard#$WORK/notAShard/study.txt is missing#$s/shard-0 $WORK/notAShard"
    "badScore#$WORK/badScore/games.csv: line 2: score -5 is below 0#$s/shard-0 $s/shard-1 $WORK/badScore"
    "foreignBest#$WORK/foreignBest/best.rec is not the recording of game#$s/shard-0 $s/shard-1 $WORK/foreignBest"
    "otherMaths#$s/shard-0 and $WORK/otherMaths are shards of different studies (maths $HERE_MATHS against maths #$s/shard-0 $WORK/otherMaths $s/shard-2"
)
for refusal in "${refusals[@]}"; do
    IFS='#' read -r name says folders <<<"$refusal"
    # shellcheck disable=SC2086
    "$LAB" merge "$WORK/refused-$name" $folders >"$WORK/refused.out" 2>"$WORK/refused.err"
    rc=$?
    check "$name: exit 1 (was $rc)" [ "$rc" -eq 1 ]
    check "$name: one line on stderr" [ "$(wc -l <"$WORK/refused.err")" -eq 1 ]
    check "$name: the line names them ($(cat "$WORK/refused.err"))" grep -qF -- "$says" "$WORK/refused.err"
    check "$name: nothing written" [ ! -e "$WORK/refused-$name" ]
done

# A merge where gnuplot is not installed (a cluster's compute node): every file but the
# three charts, with the tables, exit 0 and one line saying how to draw them; charts of an
# earlier merge into the folder are taken away rather than left beside new tables. Then
# `korvath-lab charts` draws the very pictures of one run, where gnuplot is.
one_line_with() { [ "$(wc -l <"$1")" -eq 1 ] && grep -qF -- "$2" "$1"; }  # one_line_with FILE TEXT
NO_GNUPLOT=$WORK/noGnuplotPath
mkdir -p "$NO_GNUPLOT"
cp -r "$WORK/mergedParallel" "$WORK/mergedBare"
PATH=$NO_GNUPLOT "$LAB" merge "$WORK/mergedBare" "$WORK"/parallel/shard-* >"$WORK/bare.out" 2>"$WORK/bare.err"
rc=$?
check "a merge without gnuplot: exit 0 (was $rc: $(cat "$WORK/bare.err"))" [ "$rc" -eq 0 ]
check "a merge without gnuplot: the summary as one run prints it" cmp -s "$WORK/whole.out" "$WORK/bare.out"
check "a merge without gnuplot: one line says how to draw the charts ($(cat "$WORK/bare.err"))" \
    one_line_with "$WORK/bare.err" "korvath-lab charts $WORK/mergedBare"
for f in "$WORK/whole"/*; do
    name=$(basename "$f")
    if [ "${name%.png}" != "$name" ]; then
        check "a merge without gnuplot: no $name, not even the earlier one" [ ! -e "$WORK/mergedBare/$name" ]
    else
        check "a merge without gnuplot: $name as one run writes it" cmp -s "$f" "$WORK/mergedBare/$name"
    fi
done
run chartsLater charts "$WORK/mergedBare"
same_as_whole "$WORK/mergedBare" "charts drawn later"
# What charts refuses, in one line with exit 1: a shard, a folder of no study, no gnuplot.
for case in "shard#$s/shard-1#$s/shard-1 is shard 1 of 3 of a study: merge the shards" \
            "notAStudy#$WORK/notAShard#$WORK/notAShard/study.txt is missing" \
            "noGnuplot#$WORK/mergedBare#gnuplot is not installed here"; do
    IFS='#' read -r name folder says <<<"$case"
    if [ "$name" = noGnuplot ]; then
        PATH=$NO_GNUPLOT "$LAB" charts "$folder" >"$WORK/charts.out" 2>"$WORK/charts.err"
    else
        "$LAB" charts "$folder" >"$WORK/charts.out" 2>"$WORK/charts.err"
    fi
    rc=$?
    check "charts of $name: exit 1 (was $rc)" [ "$rc" -eq 1 ]
    check "charts of $name: one line saying why ($(cat "$WORK/charts.err"))" \
        one_line_with "$WORK/charts.err" "$says"
done
check "charts of a shard draws nothing there" [ ! -e "$s/shard-1/waves.png" ]

# Where a merge or a run writes: never into one of the merge's own shard folders (however it
# is named: as given, through a symlink, spelt otherwise), never into a file, and never over
# another study's results, which would be left beside the new ones; each refused in one line
# before anything is written. A run made again into its own folder writes over it.
ln -s "$s/shard-0" "$WORK/aliasOfShard0"
touch "$WORK/aFile"
cp -r "$WORK/split3" "$WORK/split3-before"
cp -r "$WORK/whole" "$WORK/whole-before"
shards3="$s/shard-0 $s/shard-1 $s/shard-2"
outs=(
    "itself#$s/shard-0#the results folder $s/shard-0 is the shard folder $s/shard-0 the merge reads#merge#$shards3"
    "alias#$WORK/aliasOfShard0#the results folder $WORK/aliasOfShard0 is the shard folder $s/shard-0 the merge reads#merge#$shards3"
    "spelt#$s/shard-1#the results folder $s/shard-1 is the shard folder $s/./shard-1 the merge reads#merge#$s/shard-0 $s/./shard-1 $s/shard-2"
    "mergeFile#$WORK/aFile#the results folder $WORK/aFile is a file, not a folder#merge#$shards3"
    "mergeOther#$WORK/otherSeed#$WORK/otherSeed holds the results of another study (first seed 22 against first seed 21)#merge#$shards3"
    "shardOverWhole#$WORK/whole#$WORK/whole holds the results of another study (shards 1 against shards 3)#--shard 0/3"
    "otherShard#$s/shard-1#$s/shard-1 holds shard 1 of 3 of this study, not shard 2#--shard 2/3"
    "runFile#$WORK/aFile#the results folder $WORK/aFile is a file, not a folder#--shard 0/3"
)
for case in "${outs[@]}"; do
    IFS='#' read -r name out says how folders <<<"$case"
    if [ "$how" = merge ]; then
        # shellcheck disable=SC2086
        "$LAB" merge "$out" $folders >"$WORK/out.out" 2>"$WORK/out.err"
    else
        # shellcheck disable=SC2086
        "$LAB" "${STUDY[@]}" --jobs 1 $how --out "$out" >"$WORK/out.out" 2>"$WORK/out.err"
    fi
    rc=$?
    check "$name: exit 1 (was $rc)" [ "$rc" -eq 1 ]
    check "$name: one line on stderr" [ "$(wc -l <"$WORK/out.err")" -eq 1 ]
    check "$name: the line says why ($(cat "$WORK/out.err"))" grep -qF -- "$says" "$WORK/out.err"
done
check "refused outputs: the shard folders are as they were" diff -r "$WORK/split3-before" "$WORK/split3"
check "refused outputs: the whole study is as it was" diff -r "$WORK/whole-before" "$WORK/whole"
check "refused outputs: the file is as it was" [ ! -s "$WORK/aFile" ]
run again "${STUDY[@]}" --jobs 1 --shard 1/3 --out "$s/shard-1"
check "a shard made again into its own folder: the same files" diff -r "$WORK/split3-before" "$WORK/split3"

# --set reaches games.csv, the recordings, and the games themselves: the best game replays
# in the launcher, with the choice its recording holds, to the score of its row.
check "--set: games.csv has the choice in every row" \
    [ "$(awk -F, 'NR > 1 && $12 != "500"' "$WORK/whole/games.csv" | wc -l)" -eq 0 ]
check "--set: the recordings hold the choice" grep -qx "option Bonus=500" "$WORK/whole/best.rec"
check "--set: study.txt names it" grep -qx "option Bonus=500" "$WORK/whole/study.txt"
if [ -x "$GAMEHOST" ]; then
    want=$(awk -F, 'NR > 1 && (!n || $4 > w || ($4 == w && $5 > s)) { w = $4; s = $5; n = 1 } END { print s }' \
           "$WORK/whole/games.csv")
    got=$(timeout -k 5 600 "$GAMEHOST" --replay "$WORK/whole/best.rec" --headless 2>"$WORK/replay.err" |
          sed -n 's/^final score: //p')
    check "--set: best.rec replays to its row's score $want (got '$got')" [ "$got" = "$want" ]
fi
run plain --bot random --games 7 --seed 21 --limit-updates 15000 --jobs 2 --out "$WORK/plain"
earned() { awk -F, 'NR > 1 { s += $6 } END { print s + 0 }' "$1/waves.csv"; }
check "--set changes the games: a bonus dollar every 500 points, not 1500, earns more ($(earned "$WORK/whole") against $(earned "$WORK/plain"))" \
    [ "$(earned "$WORK/whole")" -gt "$(earned "$WORK/plain")" ]

finish
