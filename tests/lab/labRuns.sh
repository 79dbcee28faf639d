# korvath-lab end to end: the same arguments give the same games.csv whichever worker played
# which game; the gunner outlasts random clicking, which does no worse than doing nothing; the
# recorded best and worst games replay in gamehost to the scores the CSV gives; the summary,
# charts and the refusal of bad arguments.
# Run as: bash labRuns.sh RUN_DIR [quick]; "quick" (the sanitizer build) plays fewer and
# shorter games and leaves out the comparison of the bots, which needs many games.
source "$(dirname "$0")/../testLib.bash"
RUN_DIR=$(cd "${1:?run folder}" && pwd)
QUICK=${2:-}
LAB=$RUN_DIR/korvath-lab
GAMEHOST=$RUN_DIR/gamehost

# lab NAME ARGS...: runs the lab into $WORK/NAME; LAB_RC is its exit status.
lab() {
    local name=$1; shift
    timeout -k 5 900 "$LAB" --out "$WORK/$name" "$@" >"$WORK/$name.out" 2>"$WORK/$name.err"
    LAB_RC=$?
    [ "$LAB_RC" -eq 0 ] || { fail "lab $name exited $LAB_RC: $(cat "$WORK/$name.err")"; return 1; }
}

# Mean of the waves column of a games.csv.
mean_waves() { awk -F, 'NR > 1 { s += $4; n++ } END { printf "%.4f", s / n }' "$1"; }

# Long gunner games are cut off early: the comparison needs only the first waves.
limit=30000 games=6 many=24
[ -n "$QUICK" ] && limit=8000 games=2 many=3
lab gunner1 --bot gunner --games $games --seed 11 --limit-updates $limit --jobs 1
lab gunner2 --bot gunner --games $games --seed 11 --limit-updates $limit --jobs 2
lab random --bot random --games $many --seed 11 --limit-updates 200000

check "same arguments, one worker or two: identical games.csv" cmp -s "$WORK/gunner1/games.csv" "$WORK/gunner2/games.csv"
check "games.csv starts with its header, the game's options last" \
    [ "$(head -1 "$WORK/random/games.csv")" = "game,seed,bot,waves,score,updates,money_spent,flash_bombs,cut_off,Particles,Volume,Bonus" ]
check "games.csv gives each game's option choices" \
    [ "$(awk -F, 'NR > 1 && $10 $11 $12 != "2000MID1500"' "$WORK/random/games.csv" | wc -l)" -eq 0 ]
check "games.csv has a row per game" [ "$(wc -l <"$WORK/random/games.csv")" -eq $((many + 1)) ]
check "rows in game order with seeds from --seed on" \
    [ "$(awk -F, 'NR > 1 && ($1 != NR - 2 || $2 != NR + 9) { bad = 1 } END { print bad + 0 }' "$WORK/random/games.csv")" -eq 0 ]
check "the gunner's games were cut off at the limit and say so" \
    [ "$(awk -F, -v l=$limit 'NR > 1 && $9 == 1 && $6 == l' "$WORK/gunner1/games.csv" | wc -l)" -ge 1 ]
check "random games all ended by themselves" [ "$(awk -F, '$9 == 1' "$WORK/random/games.csv" | wc -l)" -eq 0 ]

if [ -z "$QUICK" ]; then
    lab idle --bot idle --games $many --seed 11 --limit-updates 200000
    check "idle games all ended by themselves" [ "$(awk -F, '$9 == 1' "$WORK/idle/games.csv" | wc -l)" -eq 0 ]
    g=$(mean_waves "$WORK/gunner1/games.csv")
    r=$(mean_waves "$WORK/random/games.csv")
    i=$(mean_waves "$WORK/idle/games.csv")
    echo "mean waves: gunner $g (cut off at $limit updates), random $r, idle $i"
    check "gunner reaches more waves than random ($g vs $r)" awk -v a="$g" -v b="$r" 'BEGIN { exit !(a > b) }'
    check "random reaches as many waves as idle or more ($r vs $i)" awk -v a="$r" -v b="$i" 'BEGIN { exit !(a >= b) }'
fi

# Games that played wave W whole or were lost in it, by games.csv: those waves.csv counts.
games_in_waves() {
    awk -F, 'NR == FNR { if (FNR > 1) { waves[FNR] = $4; cut[FNR] = $9 }; next }
             FNR > 1 { n = 0; for (g in waves) if (waves[g] > $1 || (waves[g] == $1 && cut[g] == 0)) n++
                       if (n != $2) bad++ ; rows++ }
             END { print (rows > 0 && bad == 0) ? "ok" : "wrong" }' "$1/games.csv" "$1/waves.csv"
}

for name in gunner1 random; do
    for f in summary.txt survival.png scores.png waves.png waves.csv best.rec worst.rec; do
        check "$name: $f written" [ -s "$WORK/$name/$f" ]
    done
    for f in survival.png scores.png waves.png; do
        check "$name: $f is a PNG picture" [ "$(head -c 4 "$WORK/$name/$f" | tail -c 3)" = "PNG" ]
    done
    check "$name: the summary gives mean and spread of waves and scores" \
        grep -qE '^(waves|score) +[0-9.]+ +[0-9.]+' "$WORK/$name/summary.txt"
    check "$name: waves.csv counts each wave's games as games.csv has them" [ "$(games_in_waves "$WORK/$name")" = ok ]
    check "$name: survival.csv marks as many cut-off games as games.csv has" \
        [ "$(awk -F, 'NR > 1 { s += $3 } END { print s + 0 }' "$WORK/$name/survival.csv")" = \
          "$(awk -F, 'NR > 1 && $9 == 1' "$WORK/$name/games.csv" | wc -l)" ]
done
check "waves.csv: the random bot launched missiles in every wave and stopped some" \
    [ "$(awk -F, 'NR > 1 && $3 > 0 { l++ } NR > 1 && $4 > 0 { s++ } END { print (l == NR - 1 && s > 0) ? "ok" : "no" }' \
        "$WORK/random/waves.csv")" = ok ]
check "the gunner's summary says where its games were cut off, still alive" \
    grep -q '^cut off at the update limit, still alive: ' "$WORK/gunner1/summary.txt"

# The recordings play back in the launcher to the very score of their row.
replayed="random gunner1"
[ -n "$QUICK" ] && replayed=gunner1
if [ -x "$GAMEHOST" ]; then
    for name in $replayed; do
        csv=$WORK/$name/games.csv
        best=$(awk -F, 'NR > 1 && (!n || $4 > w || ($4 == w && $5 > s)) { w = $4; s = $5; n = 1 } END { print s }' "$csv")
        worst=$(awk -F, 'NR > 1 && (!n || $4 < w || ($4 == w && $5 < s)) { w = $4; s = $5; n = 1 } END { print s }' "$csv")
        for which in best worst; do
            want=$best; [ "$which" = worst ] && want=$worst
            got=$(timeout -k 5 600 "$GAMEHOST" --replay "$WORK/$name/$which.rec" --headless 2>"$WORK/replay.err" |
                  sed -n 's/^final score: //p')
            check "$name: $which.rec replays to the CSV's score $want (got '$got'; $(head -c 300 "$WORK/replay.err"))" \
                [ "$got" = "$want" ]
        done
    done
fi

# Every game is played once and the best and the worst are written as they were recorded
# while being played: byte for byte the files the lab wrote when it played those two a second
# time to record them (kept in recordings/ from then; a change to a bot or to the game's rules
# changes them too, and they are made again with these very commands). Only the maths line,
# which says whose sines and random numbers played the game, is the machine's own.
EXPECTED=$(cd "$(dirname "$0")/recordings" && pwd)
lab once-random --bot random --games 4 --seed 3 --limit-updates 20000 --jobs 2
lab once-gunner --bot gunner --games 1 --seed 7 --limit-updates 20000 --jobs 1
# same_recording EXPECTED GOT: the same bytes but for the maths line.
same_recording() { cmp -s <(sed '/^maths /d' "$1") <(sed '/^maths /d' "$2") && grep -q '^maths ' "$2"; }
check "played once: random best.rec as recorded before" \
    same_recording "$EXPECTED/random-seed3-best.rec" "$WORK/once-random/best.rec"
check "played once: random worst.rec as recorded before" \
    same_recording "$EXPECTED/random-seed3-worst.rec" "$WORK/once-random/worst.rec"
for which in best worst; do
    check "played once: the single gunner game is $which.rec as recorded before" \
        same_recording "$EXPECTED/gunner-seed7.rec" "$WORK/once-gunner/$which.rec"
done

# A worker killed in the middle of a game costs that game only: every finished game is
# written, the lost one is named in summary.txt and on stderr, and the run fails. The
# worker playing game 3 kills itself as it starts it.
KORVATH_LAB_WORKER_DIES_AT=3 timeout -k 5 900 "$LAB" --out "$WORK/killed" --bot random --games 6 --seed 11 \
    --limit-updates 200000 --jobs 2 >"$WORK/killed.out" 2>"$WORK/killed.err"
rc=$?
check "a killed worker: exit 1 (was $rc)" [ "$rc" -eq 1 ]
check "a killed worker: one line naming the lost game" \
    grep -qx "korvath-lab: 1 game missing (3): a worker stopped while playing game 3; the finished games are in $WORK/killed" "$WORK/killed.err"
check "a killed worker: the five finished games are kept" [ "$(wc -l <"$WORK/killed/games.csv")" -eq 6 ]
check "a killed worker: the lost game is not among them" [ "$(awk -F, '$1 == 3' "$WORK/killed/games.csv" | wc -l)" -eq 0 ]
check "a killed worker: summary.txt names it" grep -qx 'missing, not played to the end: games 3 (seed 14)' "$WORK/killed/summary.txt"
check "a killed worker: the finished games are those of an undisturbed run" \
    bash -c "[ \"\$(head -4 '$WORK/killed/games.csv' | tail -3)\" = \"\$(grep -E '^(0|1|2),' '$WORK/random/games.csv')\" ]"

# Bad arguments: one line naming the problem, exit status 2.
cd "$WORK" || exit 1
for args in "--bot nobody --games 1 --seed 1 --out x" "--bot idle --games 0 --seed 1 --out x" \
            "--bot idle --games 2 --out x" "--bot idle --games 2 --seed -4 --out x" \
            "--bot idle --games 2 --seed 1 --out x --jobs" "--frobnicate" \
            "--bot idle --games 2 --seed 1 --out x --shard 2/2" "--bot idle --games 2 --seed 1 --out x --shard 0/3" \
            "--bot idle --games 2 --seed 1 --out x --shard 1" "--bot idle --games 2 --seed 1 --out x --set Volume" \
            "--bot idle --games 2 --seed 1 --out x --set Volume=LOUD" "--bot idle --games 2 --seed 1 --out x --set Loud=1" \
            "--bot idle --games 2 --seed 1 --out x --set Volume=#2" "merge x" "merge"; do
    # shellcheck disable=SC2086
    "$LAB" $args >"$WORK/bad.out" 2>"$WORK/bad.err"
    rc=$?
    check "'$args': exit 2 (was $rc)" [ "$rc" -eq 2 ]
    check "'$args': one line on stderr" [ "$(wc -l <"$WORK/bad.err")" -eq 1 ]
    check "'$args': nothing written" [ ! -e "$WORK/x" ]
    check "'$args': nothing on stdout" [ ! -s "$WORK/bad.out" ]
done

finish
