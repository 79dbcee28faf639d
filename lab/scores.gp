# Distribution of the lab's final scores, from scores.csv (columns from,to,games: one row a
# bin, counted by korvath-lab). korvath-lab sets datafile, outfile and heading.
set terminal png size 800,480
set output outfile
set datafile separator ","
set title heading
set xlabel "final score"
set ylabel "games"
set style fill solid 0.7 border -1
set grid ytics
set key off
set yrange [0:*]
plot datafile using (($1+$2)/2):3:($2-$1) skip 1 with boxes linecolor rgb "#c06020"
