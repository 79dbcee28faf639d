# Korvath played from the title to its game over with the keyboard alone, through an X
# server of the script's own (each press held 100 ms or more). Z and X fire from both
# turrets as the first wave begins. The first wave's tally pays a dollar (a Bonus of 500
# points a dollar); then Z on "Shop" opens the shop, on "Buy" buys a MOAM with it, "Resume"
# goes back, and once the bomb stands on its pad C opens the silo and Z on LAUNCH sends it
# up. The game ends at a tally that finds every city destroyed and no money, so the player
# razes his own cities (a player missile that flies into a city destroys it), fires the
# missiles left into the sky (every one kept would pay 15 points at the tally), and spends
# any money the points have paid on what pays nothing, round after round until the game is
# over; the silo left open lets a shot cross to the far side's cities over its door. A
# tally that finds money rebuilds a city instead, which the next round razes. The name
# typed enters the table with the score, the recording replays headless to the same score
# and the same last picture, and frames of that replay show the turrets' counts, the shop,
# and the bomb ready and then gone.
# What stands during play is read from the recording the launcher writes while it plays:
# replayed headless, it draws its frames exactly as they were. Waits are on the status file.
source "$(dirname "$0")/playFlowLib.bash"
source "$(dirname "$0")/keyPlayLib.bash"
require_file "$GAME_SO"
require_file "$FRAMECHECK"

mkdir -p "$XDG_CONFIG_HOME/gamehost"
printf '[gamehost]\nhowto = yes\n' >"$CONFIG"

GROUND_REFERENCE=$WORK/ground.bmp
PEEK=$WORK/peek.bmp
WHITE=(255 255 255)
# Cities stand 30 pixels wide on row 430, every 32 pixels: seven from x 45, seven from 372.
city_x() { (($1 < 7)) && echo $((45 + 32 * $1)) || echo $((372 + 32 * ($1 - 7))); }
# Where a turret's shot at a city is aimed. A missile flies straight to its aim and bursts
# there; the first standing city its box meets on the way is destroyed, and the missile is
# lost if its box meets the block under a launch base first. So a turret aims into the
# middle of each city, except the two next to it: aimed there, the line is so steep that it
# meets the block under its own base, so the aim lies further along a flatter line that
# still runs into the city's top.
aim_x() {
    case "$1:$2" in
        z:0) echo 95 ;;
        z:1) echo 112 ;;
        x:13) echo 537 ;;
        x:12) echo 520 ;;
        *) echo $(($(city_x "$2") + 15)) ;;
    esac
}
aim_y() {
    case "$1:$2" in
        z:0) echo 440 ;;
        x:13) echo 442 ;;
        z:1 | x:12) echo 437 ;;
        *) echo 445 ;;
    esac
}

playing_recording() { ls "$XDG_DATA_HOME"/gamehost/Korvath/recordings/playing-*.rec 2>/dev/null | head -1; }
# peek [FILE UPDATE]: the frame of UPDATE into FILE; without them, the frame of now into
# $PEEK. A recording being written holds the game only up to its last event (the input after
# it is not known yet), so a pause and a resume with P, which the recording keeps, bring it
# up to now, and some updates later it is written out.
peek() {
    local file=${1:-$PEEK} frames=() recording
    recording=$(playing_recording)
    [ -n "$recording" ] || return 1
    if [ $# -ge 2 ]; then
        frames=(--frames "$2")
    else
        press_until "state paused" p && press_until "state running" p || return 1
        up_by 90
    fi
    # Not run_host: the launcher that plays keeps its output in the files run_host writes.
    rm -f "$file"
    timeout -k 5 60 "$GAMEHOST" --headless --replay "$recording" "${frames[@]}" --screenshot "$file" \
        >"$WORK/peek.out" 2>"$WORK/peek.err"
    [ -s "$file" ] || { echo "  no frame from $recording: $(cat "$WORK/peek.err")" >&2; return 1; }
}
# A city stands while its box looks as it did when all of them stood (smoke drifting over
# one changes a few pixels; rubble, about half of them).
city_stands() {
    local x
    x=$(city_x "$1")
    [ "$("$FRAMECHECK" diff "$GROUND_REFERENCE" "$PEEK" "$x" 430 $((x + 29)) 459)" -lt 300 ]
}
standing_cities() {
    local standing=()
    for c in $(seq 0 13); do city_stands "$c" && standing+=("$c"); done
    echo "${standing[@]}"
}
# A turret can shoot while its side's count is not a lone 0 (a wrecked base counts 0 too).
count_is_zero() {
    local x=10 align=left digit_x0=18
    [ "$1" = right ] && x=628 align=right digit_x0=612
    "$FRAMECHECK" text "$PEEK" "$x" 465 "$align" "${WHITE[@]}" 0 >/dev/null 2>&1 &&
        [ "$("$FRAMECHECK" share "$PEEK" "$digit_x0" 465 $((digit_x0 + 7)) 472 "${WHITE[@]}")" -eq 0 ]
}
# shoot KEY CITY: the pointer to the aim for that city, then the key.
shoot() { move_to "$(aim_x "$1" "$2")" "$(aim_y "$1" "$2")" 3 3 && tap "$1"; }
# raze KEY CITY...: one turret's shots at the cities given, in order. A shot waits until
# the last one's blast, which lies on the way to the next city, is over.
raze() {
    local side=$1 last=-1000
    shift
    for c in "$@"; do
        state_is running || return 0
        move_to "$(aim_x "$side" "$c")" "$(aim_y "$side" "$c")" 3 3 || return 1
        at_update $((last + 200))
        shoot "$side" "$c" || return 1
        last=$(updates_now)
    done
    up_by 250
}
# No money: "$0" under "Money".
no_money() { "$FRAMECHECK" text "$PEEK" 60 471 centre "${WHITE[@]}" '$0' >/dev/null 2>&1; }
# spend_money: in the shop, the money left buys missile acceleration and explosion radius,
# which pay no points (a tally with money would rebuild a city instead of ending the game).
spend_money() {
    move_to 120 469 12 5 && open_shop || return 1
    move_to 470 107 20 5 || return 1
    for _ in 1 2 3; do tap z; done
    move_to 470 127 20 5 || return 1
    for _ in 1 2 3; do tap z; done
    move_to 320 385 20 6 && close_shop
}
# fire_away: every missile left goes up into the empty sky, so that the tally finds none to
# pay for. A base holds 20.
fire_away() {
    move_to 320 150 10 10 || return 1
    for _ in $(seq 20); do
        tap z || return 0
        tap x || return 0
    done
    up_by 250
}
# Rounds until the game is over, each from what the game showed at its start: money is
# spent first, then the standing cities are razed; with none left, the missiles left are
# fired away, and then the wave's tally ends the game. Each turret takes the cities of its
# half, the nearest first (the line to a city farther on passes above the nearer ones), and
# all of them when the other turret has no missile. A shot lost (a blast in its way, an
# enemy's blast, a base emptied until the next tally) is taken again in the next round, and
# a city rebuilt by a tally is razed again.
play_to_the_end() {
    local standing left right money mine theirs round c
    for round in $(seq 40); do
        state_is running || return 0
        peek || return 1
        read -ra standing <<<"$(standing_cities)"
        left=yes right=yes money=yes
        count_is_zero left && left=no
        count_is_zero right && right=no
        no_money && money=no
        say "round $round: cities standing: ${standing[*]:-none}; missiles: left $left, right $right; money: $money"
        if [ "$money" = yes ]; then
            spend_money || ! state_is running || return 1
            continue
        fi
        mine=() theirs=()
        if [ ${#standing[@]} -eq 0 ]; then
            if [ "$left$right" != nono ]; then
                fire_away || ! state_is running || return 1
            else
                wait_until 1200 state_is over && return 0
            fi
            continue
        elif [ "$left" = yes ] && [ "$right" = yes ]; then
            for c in "${standing[@]}"; do ((c <= 6)) && mine+=("$c"); done
            for c in "${standing[@]}"; do ((c >= 7)) && theirs=("$c" "${theirs[@]}"); done
        elif [ "$left" = yes ]; then
            mine=("${standing[@]}")
        elif [ "$right" = yes ]; then
            for c in "${standing[@]}"; do theirs=("$c" "${theirs[@]}"); done
        else
            # Nothing to shoot with until the next tally fills the bases; with both turrets
            # lost to the enemy, its missiles take the rest.
            up_by 600
            continue
        fi
        # A step cut short by the game's end is no failure: the loop looks at the state.
        [ ${#mine[@]} -gt 0 ] && { raze z "${mine[@]}" || ! state_is running || return 1; }
        [ ${#theirs[@]} -gt 0 ] && { raze x "${theirs[@]}" || ! state_is running || return 1; }
    done
    wait_until 1200 state_is over
}

SEED=11
if start_game "$GAME_SO" '^Korvath ' --scale 1 --seed "$SEED" --set Bonus=500; then
    fire_both_at_the_start
    check "the arrows move the pointer to Shop" move_to 120 469 12 5
    # Every city still stands this early: what a standing city looks like.
    check "a frame of the game being played" peek "$GROUND_REFERENCE" 420
    say "on Shop"
    # The first tally pays the cities and missiles kept, 500 points or more unless the
    # enemy has taken most of them; then the next one does.
    check "a tally pays a dollar" wait_until 3000 bash -c "[ \"\$(sed -n 's/^score //p' '$STATUS')\" -ge 500 ]"
    say "a dollar"
    buy_and_launch
    check "the game is played to its end by keys" play_to_the_end
    say "the end"
    check "the game is over" state_is over
    # The game stands still from here: its score and its last picture are the recording's end.
    LIVE_PICTURE=$(sed -n 's/^picture //p' "$STATUS")
    FINAL=$(score_now)
    check "the score ($FINAL) asks for a name" status_has "focus name 1 "
    for letter in K E Y; do key "$letter"; done
    check "the name is typed" status_has "focus name 4 KEY"
    key Return
    check "the name typed entered the table with the score" \
        wait_until 100 grep -qP "^$FINAL\\tKEY\\t" "$XDG_DATA_HOME/gamehost/Korvath/scores.txt"
    check "Esc goes back to the title" press_until "state title" Escape
    key Escape
    wait_exit "Esc on the title after the game"
fi

RECORDING=$(ls "$XDG_DATA_HOME"/gamehost/Korvath/recordings/*.rec 2>/dev/null | grep -v /playing- | head -1)
check "the game was recorded" [ -n "$RECORDING" ]
if [ -n "$RECORDING" ]; then
    run_host --headless --replay "$RECORDING" --status "$WORK/replay.status"
    check "the recording replays to the same score ($OUT, live $FINAL)" [ "$OUT" = "final score: $FINAL" ]
    check "and the same last picture" \
        [ "$(sed -n 's/^picture //p' "$WORK/replay.status")" = "$LIVE_PICTURE" ]
    replay_shows_the_controls "$RECORDING"
fi
finish
