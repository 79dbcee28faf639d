# Share of the lab's games still alive at the start of each wave, from survival.csv
# (columns wave,alive). korvath-lab sets datafile, outfile and heading.
set terminal png size 800,480
set output outfile
set datafile separator ","
set title heading
set xlabel "wave"
# Waves are whole numbers: tics on whole waves only, every one while there are few.
stats datafile using 1 skip 1 nooutput
waveStep = STATS_max > 40 ? 10 : (STATS_max > 20 ? 5 : 1)
set xtics waveStep
set ylabel "games alive"
set yrange [0:105]
set format y "%.0f%%"
set grid
set key off
plot datafile using 1:($2*100) skip 1 with steps linewidth 2 linecolor rgb "#2060c0", \
     datafile using 1:($2*100) skip 1 with points pointtype 7 pointsize 0.6 linecolor rgb "#2060c0"
