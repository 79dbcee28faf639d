# Distribution of the lab's final scores, from scores.csv (columns from,to,games: one row a
# bin, counted by korvath-lab). korvath-lab sets datafile, outfile and heading.
set terminal png size 800,540
set output outfile
set datafile separator ","
set title heading
set xlabel "final score"
set ylabel "games"
# Games are counted whole: tics a round whole number of games apart, never a half.
stats datafile using 3 skip 1 nooutput
top = STATS_max > 0 ? STATS_max : 1
rough = top / 8.0
size = 10 ** floor(log10(rough))
gameStep = rough <= size ? size : (rough <= 2 * size ? 2 * size : (rough <= 5 * size ? 5 * size : 10 * size))
gameStep = gameStep < 1 ? 1 : gameStep
set ytics gameStep
set mytics 1
set format y "%.0f"
set yrange [0:(floor(top / gameStep) + 1) * gameStep]
set style fill solid 0.7 border -1
set grid ytics
set key below
plot datafile using (($1+$2)/2):3:($2-$1) skip 1 with boxes linecolor rgb "#c06020" title "games with a final score in the bar's range"
