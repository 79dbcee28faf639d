# Share of the lab's games still alive at the start of each wave, from survival.csv (columns
# wave,alive,cut_off: the share, and the games cut off at the update limit in that wave).
# A cut-off game was alive when the limit stopped it, so it is marked where it stood on the
# curve, not counted as lost. korvath-lab sets datafile, outfile and heading.
set terminal png size 800,540
set output outfile
set datafile separator ","
set title heading
set xlabel "wave"
# Waves are whole numbers: tics on whole waves only, every one while there are few.
stats datafile using 1 skip 1 nooutput
lastWave = STATS_max
waveStep = lastWave > 40 ? 10 : (lastWave > 20 ? 5 : 1)
set xtics waveStep
set xrange [0.5:lastWave + 0.5]
stats datafile using 3 skip 1 nooutput
cutGames = STATS_sum
set ylabel "games alive at the start of the wave"
set yrange [0:115]
set ytics 0, 20, 100
set format y "%.0f%%"
set grid
set key below
alive = "games alive at the start of the wave"
if (cutGames > 0) {
    plot datafile using 1:($2*100) skip 1 with steps linewidth 2 linecolor rgb "#2060c0" title alive, \
         datafile using 1:($2*100) skip 1 with points pointtype 7 pointsize 0.6 linecolor rgb "#2060c0" notitle, \
         datafile using 1:($3 > 0 ? $2*100 : NaN) skip 1 with points pointtype 9 pointsize 2.2 \
             linecolor rgb "#d02020" title "cut off at the update limit, still alive (how many above)", \
         datafile using 1:($3 > 0 ? $2*100 : NaN):(sprintf("%d", $3)) skip 1 with labels offset 0,1.4 \
             textcolor rgb "#d02020" notitle
} else {
    plot datafile using 1:($2*100) skip 1 with steps linewidth 2 linecolor rgb "#2060c0" title alive, \
         datafile using 1:($2*100) skip 1 with points pointtype 7 pointsize 0.6 linecolor rgb "#2060c0" notitle
}
