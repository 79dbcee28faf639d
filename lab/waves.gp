# Wave by wave over the lab's games, from waves.csv (columns wave,games,launched,stopped,
# cities_lost,money_earned,money_spent: totals over the games that played the wave, not
# counting a wave a game was cut off in, which the limit cut short), drawn as
# means a game so that waves fewer games reached still compare: where the missiles stopped
# fall behind those launched and cities start to go is where a defence breaks.
# korvath-lab sets datafile, outfile and heading.
set terminal png size 900,980
set output outfile
set datafile separator ","
stats datafile using 1 skip 1 nooutput
# A study whose games were all cut off in their first wave has no wave played whole, and
# the table no row: the chart is still drawn, its panels empty and saying why.
played = exists("STATS_max")
lastWave = played ? STATS_max : 1
waveStep = lastWave > 40 ? 10 : (lastWave > 20 ? 5 : 1)
set xrange [0.5:lastWave + 0.5]
set xtics waveStep
set grid
# The three panels share their left and right edges, so a wave stands at the same place in
# each; the keys sit to the right of them.
set lmargin at screen 0.09
set rmargin at screen 0.66
set key at screen 0.76, graph 1 left top Left reverse samplen 2
set yrange [0:*]
set multiplot layout 3,1 title heading."\nmeans a game, over the games that played the wave (a wave cut short by the update limit left out)"
if (!played) {
    set yrange [0:1]
    set label 1 "no wave played whole: every game was cut off in wave 1" \
        at graph 0.5, graph 0.5 center
    set title "Enemy missiles a game"
    plot NaN notitle
    set title "Cities lost a game (a rebuilt city can be lost again)"
    plot NaN notitle
    set title "Bonus money a game: earned, and spent in the shop and on rebuilt cities"
    set xlabel "wave"
    plot NaN notitle
    unset multiplot
    exit
}

set title "Enemy missiles a game"
set ylabel "missiles"
set y2label "stopped of those launched"
set y2range [0:105]
set y2tics 0, 20, 100
set format y2 "%.0f%%"
set ytics nomirror
plot datafile using 1:($3/$2) skip 1 with linespoints pointtype 7 linewidth 2 linecolor rgb "#c02020" title "launched", \
     datafile using 1:($4/$2) skip 1 with linespoints pointtype 5 linewidth 2 linecolor rgb "#2060c0" title "stopped", \
     datafile using 1:($3 > 0 ? 100.0*$4/$3 : NaN) skip 1 axes x1y2 with lines linewidth 2 \
         linecolor rgb "#606060" title "share stopped"

unset y2label
unset y2tics
set ytics mirror
set title "Cities lost a game (a rebuilt city can be lost again)"
set ylabel "cities"
set style fill solid 0.7 border -1
set boxwidth 0.7
plot datafile using 1:($5/$2) skip 1 with boxes linecolor rgb "#806020" title "cities lost"

set title "Bonus money a game: earned, and spent in the shop and on rebuilt cities"
set xlabel "wave"
set ylabel "dollars"
plot datafile using 1:($6/$2) skip 1 with linespoints pointtype 7 linewidth 2 linecolor rgb "#208040" \
         title "earned", \
     datafile using 1:($7/$2) skip 1 with linespoints pointtype 5 linewidth 2 linecolor rgb "#a040a0" \
         title "spent"
unset multiplot
