# Bad command lines end with one clear line and the right exit status; --help and
# --list-options describe what is there.
source "$(dirname "$0")/hostTestLib.bash"
require_file "$GAMEHOST"
require_file "$GAME_SO"

# expected status # pattern of the one stderr line (extended regex) # arguments
cases=(
    "2#unknown option name 'Nope'; valid names: Particles, Volume, Bonus\$#--set Nope=1"
    "2#unknown choice 'LOUD' for Volume; valid choices: OFF\\|LOW\\|MID\\|HIGH\$#--set Volume=LOUD"
    "2#unknown choice '401' for Particles#--set Particles=401"
    "2#--set expects NAME=CHOICE#--set Volume"
    "2#--set expects NAME=CHOICE#--set =HIGH"
    "2#--frames expects a whole number#--frames abc"
    "2#--frames expects a whole number#--frames 0"
    "2#--frames expects a whole number#--frames 99999999999"
    "2#--frames needs a value#--frames"
    "2#--seed expects a whole number#--seed -4"
    "2#unknown option '--fly'#--fly"
    "2#unknown option 'extra'#extra"
    "2#--screenshot needs a value#--screenshot"
    "2#--snapshots needs a value#--snapshots"
    "2#--record needs a value#--record"
    "2#--replay needs a value#--replay"
    "2#--headless takes no value#--headless=yes"
    "2#--set cannot be used with --replay: the recording holds the option choices#--replay x.rec --set Volume=OFF"
    "2#--seed cannot be used with --replay: the recording holds the seed#--seed 4 --replay x.rec"
    "2#--record cannot be used with --replay#--replay x.rec --record y.rec"
    "2#--watch expects the place of a high score, a whole number from 1, got '0'#--watch 0"
    "2#--watch expects the place of a high score, a whole number from 1, got 'first'#--watch first"
    "2#--watch needs a value#--watch"
    "2#--replay-anyway goes with --replay or --watch#--replay-anyway"
    "2#--replay-anyway takes no value#--replay x.rec --replay-anyway=yes"
    "2#--watch cannot be used with --replay#--watch 1 --replay x.rec"
    "2#--score-trace goes with --replay alone#--score-trace 3"
    "2#--score-trace goes with --replay alone#--replay x.rec --video y.mp4 --score-trace 3"
    "2#--score-trace expects an open file descriptor, got 'x'#--replay x.rec --score-trace x"
    "2#--score-trace needs a value#--replay x.rec --score-trace"
    "2#--set cannot be used with --watch: the recording holds the option choices#--watch 2 --set Volume=OFF"
    "2#--seed cannot be used with --watch#--seed 4 --watch 1"
    "2#--scale expects a whole number from 1 to 8, got '0'#--scale 0"
    "2#--scale expects a whole number from 1 to 8, got '9'#--scale 9"
    "2#--scale expects a whole number from 1 to 8, got 'x2'#--scale x2"
    "2#--scale needs a value#--scale"
    "2#--scores takes no value#--scores=all"
    "2#--no-title takes no value#--no-title=1"
    "2#\\.gif#--headless --frames 1 --screenshot @WORK@/shot.gif"
    "2#\\.jpg#--headless --frames 1 --snapshots @WORK@/series.jpg"
    "1#cannot load the game: /nonexistent.so: cannot open shared object file#--game /nonexistent.so"
    "1#cannot load the game: .*/notalib.so: #--game @WORK@/notalib.so"
)
echo "plain text" >"$WORK/notalib.so"
for entry in "${cases[@]}"; do
    IFS='#' read -r status pattern args <<<"${entry//@WORK@/$WORK}"
    read -r -a argv <<<"$args"
    run_host "${argv[@]}"
    check "[$args] exit status $status (was $RC)" [ "$RC" -eq "$status" ]
    check "[$args] ended cleanly" ended_cleanly
    check "[$args] one clear line" one_line_error "$pattern"
    check "[$args] nothing on stdout" [ -z "$OUT" ]
done

# --help: status 0 and every option explained.
run_host --help
check "--help: exit status 0 (was $RC)" [ "$RC" -eq 0 ]
for option in --game --set --list-options --seed --frames --screenshot --snapshots --headless \
    --draw-all --record --replay --replay-anyway --watch --status --scores --no-title --scale --help; do
    check "--help mentions $option" grep -qe "^ *\(-h, \)\?$option" <<<"$OUT"
done
# The viewer's own pass over a recording is no option for a person.
check "--help leaves out --score-trace" bash -c '! grep -q -- --score-trace <<<"$1"' _ "$OUT"

# --list-options: the three options, each with its current choice marked.
run_host --list-options
check "--list-options: exit status 0 (was $RC)" [ "$RC" -eq 0 ]
check "--list-options: ended cleanly" ended_cleanly
check "--list-options: Particles, default 2000" grep -qE '^ *Particles .*\[2000\]' <<<"$OUT"
check "--list-options: Volume, default MID" grep -qE '^ *Volume .*\[MID\]' <<<"$OUT"
check "--list-options: Bonus, default 1500" grep -qE '^ *Bonus .*\[1500\]' <<<"$OUT"

# Choices given with --set show up as current (names and captions ignore case).
run_host --set Volume=HIGH --set particles=400 --set Bonus=500 --set volume=off --list-options
check "--set then --list-options: exit status 0 (was $RC)" [ "$RC" -eq 0 ]
check "the last --set of Volume wins" grep -qE '^ *Volume +\[OFF\] LOW MID HIGH$' <<<"$OUT"
check "Particles set to 400" grep -qE '^ *Particles .* 200 \[400\] 600 ' <<<"$OUT"
check "Bonus set to 500" grep -qE '^ *Bonus +\[500\] 1000 ' <<<"$OUT"
finish
