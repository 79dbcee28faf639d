# The lab's charts as a reader meets them, drawn by the shipped gnuplot scripts from small
# data files: titles, axes and keys on each; the games cut off at the update limit marked on
# the survival curve (and no such key without them); the score histogram counting whole
# games; the wave chart's three panels; and the same data always drawing the same PNG bytes.
# The text checks draw on gnuplot's text terminal, which prints titles, labels and keys as
# text; the PNG checks on the scripts as shipped.
# Run as: bash labCharts.sh RUN_DIR
source "$(dirname "$0")/../testLib.bash"
RUN_DIR=$(cd "${1:?run folder}" && pwd)
SCRIPTS=$RUN_DIR/lab
require_tools gnuplot
for script in survival scores waves; do require_file "$SCRIPTS/$script.gp"; done

# text CHART DATA HEADING: the chart drawn as text into $WORK/CHART.txt.
text() {
    sed 's/^set terminal png.*/set terminal dumb size 120,60/' "$SCRIPTS/$1.gp" >"$WORK/$1-text.gp"
    gnuplot -e "datafile='$2'; outfile='$WORK/$1.txt'; heading='$3'" "$WORK/$1-text.gp" 2>"$WORK/$1.err" ||
        fail "$1.gp could not draw $2 as text: $(head -c 300 "$WORK/$1.err")"
}
shows() { grep -qF -- "$2" "$WORK/$1.txt"; }  # shows CHART TEXT

cat >"$WORK/cut.csv" <<'DATA'
wave,alive,cut_off
1,1.0000,0
2,1.0000,0
3,0.8500,0
4,0.6000,15
5,0.5000,5
DATA
text survival "$WORK/cut.csv" "Share of 40 random games alive at each wave"
for what in "Share of 40 random games alive at each wave" "wave" "games alive at the start of the wave" \
            "cut off at the update limit, still alive" "15"; do
    check "survival with cut-off games shows '$what'" shows survival "$what"
done
cat >"$WORK/lost.csv" <<'DATA'
wave,alive,cut_off
1,1.0000,0
2,0.7500,0
3,0.0000,0
DATA
text survival "$WORK/lost.csv" "Share of 4 idle games alive at each wave"
check "survival without cut-off games has its curve's key" shows survival "games alive at the start of the wave"
check "survival without cut-off games has no cut-off key" bash -c "! grep -q 'cut off' '$WORK/survival.txt'"

# Histograms whose tallest bar is a few games, where half games would be natural tics.
for top in 2 3 7 13 40 120; do
    { echo "from,to,games"; echo "0,100,1"; echo "100,200,$top"; echo "200,300,1"; } >"$WORK/scores$top.csv"
    text scores "$WORK/scores$top.csv" "Scores of some games"
    tics=$(grep -oE '^ *[0-9][0-9.]* [+|]' "$WORK/scores.txt" | awk '{ print $1 }' | tr '\n' ' ')
    check "scores, tallest bar $top: the games axis has tics ($tics)" [ "$(echo "$tics" | wc -w)" -ge 2 ]
    check "scores, tallest bar $top: every tic a whole number of games ($tics)" bash -c "! echo '$tics' | grep -q '\.'"
    check "scores, tallest bar $top: the axis reaches the tallest bar ($tics)" \
        [ "$(echo "$tics" | tr ' ' '\n' | sort -n | tail -1)" -ge "$top" ]
done
for what in "Scores of some games" "final score" "games" "games with a final score in the bar's range"; do
    check "scores shows '$what'" shows scores "$what"
done

cat >"$WORK/waves.csv" <<'DATA'
wave,games,launched,stopped,cities_lost,money_earned,money_spent
1,10,110,95,2,10,0
2,10,130,110,5,12,8
3,8,150,90,20,3,12
4,3,50,10,12,0,3
DATA
text waves "$WORK/waves.csv" "Wave by wave: 10 random games"
for what in "Wave by wave: 10 random games" "means a game, over the games that played the wave" \
            "Enemy missiles a game" "missiles" "launched" "stopped" "share stopped" "Cities lost a game" "cities" \
            "cities lost" "Bonus money a game" "dollars" "earned" "spent" "wave"; do
    check "waves shows '$what'" shows waves "$what"
done

# A study whose games were all cut off in their first wave played no wave whole: the wave
# chart is drawn all the same, empty and saying why.
echo "wave,games,launched,stopped,cities_lost,money_earned,money_spent" >"$WORK/noWave.csv"
text waves "$WORK/noWave.csv" "Wave by wave: 3 idle games"
for what in "Wave by wave: 3 idle games" "no wave played whole: every game was cut off in wave 1" "Enemy missiles a game" \
            "Cities lost a game" "Bonus money a game"; do
    check "waves with no wave played whole shows '$what'" shows waves "$what"
done

# The PNGs as shipped: pictures, and the same bytes every time.
draw() {  # draw CHART DATA OUT
    gnuplot -e "datafile='$2'; outfile='$3'; heading='A chart'" "$SCRIPTS/$1.gp" 2>"$WORK/draw.err" ||
        fail "$1.gp could not draw $3: $(head -c 300 "$WORK/draw.err")"
}
for pair in "survival cut" "scores scores7" "waves waves"; do
    read -r chart data <<<"$pair"
    draw "$chart" "$WORK/$data.csv" "$WORK/$chart-a.png"
    draw "$chart" "$WORK/$data.csv" "$WORK/$chart-b.png"
    check "$chart.png is a PNG picture" [ "$(head -c 4 "$WORK/$chart-a.png" | tail -c 3)" = "PNG" ]
    check "$chart.png: the same data, the same bytes" cmp -s "$WORK/$chart-a.png" "$WORK/$chart-b.png"
done
draw waves "$WORK/noWave.csv" "$WORK/noWave.png"
check "waves.png with no wave played whole is a whole PNG picture" [ "$(tail -c 8 "$WORK/noWave.png" | head -c 4)" = IEND ]

# The lab checks each chart gnuplot drew: a picture it could not write whole (here a file
# size limit of 4 KiB, which the study's tables and recordings fit in and the first chart
# does not; gnuplot exits 0 all the same) fails the run, naming it. Idle games cut off at
# 3000 updates all end in wave 1, and so also show a study without a whole wave charted.
LAB=$RUN_DIR/korvath-lab
if [ -x "$LAB" ]; then
    study=(--bot idle --games 2 --seed 40 --jobs 2 --limit-updates 3000)
    timeout -k 5 300 "$LAB" "${study[@]}" --out "$WORK/wave1" >"$WORK/wave1.out" 2>"$WORK/wave1.err"
    rc=$?
    check "a study all cut off in wave 1 succeeds (exit $rc: $(tail -1 "$WORK/wave1.err"))" [ "$rc" -eq 0 ]
    for chart in survival scores waves; do
        check "a study all cut off in wave 1: $chart.png is a whole PNG" \
            [ "$(tail -c 8 "$WORK/wave1/$chart.png" | head -c 4)" = IEND ]
    done
    (ulimit -f 4; trap '' XFSZ; exec timeout -k 5 300 "$LAB" "${study[@]}" --out "$WORK/full") \
        >"$WORK/full.out" 2>"$WORK/full.err"
    rc=$?
    check "a chart not written whole: exit 1 (was $rc)" [ "$rc" -eq 1 ]
    check "a chart not written whole: one line on stderr" [ "$(wc -l <"$WORK/full.err")" -eq 1 ]
    check "a chart not written whole: named ($(cat "$WORK/full.err"))" \
        grep -qF "gnuplot did not write all of $WORK/full/survival.png" "$WORK/full.err"
    check "a chart not written whole: no part of it left to pass for a picture" [ ! -e "$WORK/full/survival.png" ]
fi

finish
