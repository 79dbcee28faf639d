# Korvath brought to its end by keys, for keyboardGame.sh (sourced after its key helpers
# move_to, tap, hold_until and at_update). The game ends at a wave's tally that finds no
# city standing and no bonus money; a tally that finds missiles left in the bases pays for
# them, and the points pay money. So the player razes his own cities (a player missile
# destroys the city it flies into), fires every missile left, lets the last blasts and
# points settle, and spends the money left in the shop on acceleration, which pays nothing.
# What the game shows is read from the recording the launcher writes while it plays:
# replayed headless, it draws its frames exactly as they were.

GROUND_REFERENCE=$WORK/peek-ground.bmp
PEEK=$WORK/peek.bmp
WHITE=(255 255 255)
# Cities stand 30 pixels wide at row 430, every 32 pixels: seven from x 45, seven from 372.
city_x() { (($1 < 7)) && echo $((45 + 32 * $1)) || echo $((372 + 32 * ($1 - 7))); }

playing_recording() { ls "$XDG_DATA_HOME"/gamehost/Korvath/recordings/playing-*.rec 2>/dev/null | head -1; }
# peek [FILE UPDATE]: the frame of UPDATE into FILE; without them, the frame of now into
# $PEEK. A recording being written holds the game only up to its last event (the input
# after it is not known yet), so a pause and a resume with P, which the recording keeps,
# bring it up to now, and a second of updates later it is written out.
peek() {
    local file=${1:-$PEEK} frames=()
    local recording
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
# A city stands while its box looks as it did when all of them stood (a blast or smoke over
# one changes a few pixels; rubble, about half of them).
city_stands() {
    local x
    x=$(city_x "$1")
    [ "$("$FRAMECHECK" diff "$GROUND_REFERENCE" "$PEEK" "$x" 430 $((x + 29)) 459)" -lt 300 ]
}
hud_says() { "$FRAMECHECK" text "$PEEK" "$1" "$2" "$3" "${WHITE[@]}" "$4" >/dev/null 2>&1; }
# No money: "$0" under "Money". No missiles: a lone 0 in the corner of each side's count.
no_money() { hud_says 60 471 centre '$0'; }
# lit_at X0 X1: white pixels in the count's row between those columns.
lit_at() { "$FRAMECHECK" share "$PEEK" "$1" 465 "$2" 472 "${WHITE[@]}"; }
left_empty() { hud_says 10 465 left 0 && [ "$(lit_at 18 25)" -eq 0 ]; }
right_empty() { hud_says 628 465 right 0 && [ "$(lit_at 612 619)" -eq 0 ]; }
standing_cities() {
    local standing=()
    for c in $(seq 0 13); do city_stands "$c" && standing+=("$c"); done
    echo "${standing[@]}"
}

# The score has stood still for four seconds of updates: no points roll in, and every
# player blast (about 200 updates) is over.
score_settles() {
    local before
    for _ in $(seq 40); do
        before=$(score_now)
        up_by 200
        [ "$(score_now)" = "$before" ] && return 0
    done
    return 1
}

# shoot KEY CITY: a missile from that side's turret into the top of the city.
shoot() { move_to $(($(city_x "$2") + 15)) 433 6 && tap "$1"; }
# raze_cities LEFT RIGHT CITY...: the standing cities, the one nearest a turret first, so
# that no standing city is in the way: the left turret (when LEFT is yes) takes them from
# the left end, the right one from the right end, in turns. A turret fires again only once
# its last blast, which lies on the way to the next city, is over (about 200 updates); the
# silo, left open, lets a shot across the ground pass.
raze_cities() {
    local left=$1 right=$2 left_at=-1000 right_at=-1000
    shift 2
    local standing=("$@")
    while [ ${#standing[@]} -gt 0 ]; do
        if [ "$left" = yes ]; then
            at_update $((left_at + 200))
            shoot z "${standing[0]}" || return 1
            left_at=$(updates_now)
            standing=("${standing[@]:1}")
        fi
        if [ "$right" = yes ] && [ ${#standing[@]} -gt 0 ]; then
            at_update $((right_at + 200))
            shoot x "${standing[-1]}" || return 1
            right_at=$(updates_now)
            unset 'standing[-1]'
        fi
    done
}
# Every missile left goes up into the empty sky: a base holds 20.
fire_away() {
    move_to 320 200 10 || return 1
    for _ in $(seq 21); do tap z x || return 1; done
}
# A launch base wrecked (an enemy missile hit its turret) looks other than it did below its
# turret, which turns.
base_wrecked() {
    local x0=0 x1=46
    [ "$1" = right ] && x0=594 x1=639
    [ "$("$FRAMECHECK" diff "$GROUND_REFERENCE" "$PEEK" "$x0" 385 "$x1" 412)" -gt 400 ]
}
# spend_money [repair]: in the shop, with "repair" while cities stand, "Fix" and a click on
# each wrecked base first (its turret comes back with a full base, to raze them); the money
# left buys acceleration, 14 times at most over a game, which pays nothing.
spend_money() {
    move_to 120 469 4 && tap z || return 1
    local wrecked=()
    if [ "${1:-}" = repair ]; then
        base_wrecked left && wrecked+=(22)
        base_wrecked right && wrecked+=(617)
    fi
    if [ ${#wrecked[@]} -gt 0 ]; then
        move_to 470 207 4 && tap z || return 1
        for x in "${wrecked[@]}"; do move_to "$x" 395 4 && tap z || return 1; done
    fi
    move_to 470 107 4 || return 1
    for _ in $(seq 6); do tap z || return 1; done
    move_to 320 385 4 && tap z
}
yes_unless() { "$@" && echo no || echo yes; }

# Rounds until the game is over, each from what the game showed once the last one settled:
# spend what was earned (a tally with money left rebuilds a city), on a wrecked base first
# while cities stand; then raze what stands while a turret has missiles, or else fire what
# is left; with nothing left that could pay a point, the wave's tally ends the game. A
# round that met a tally (where no shot is taken and the shop does not open), the next
# wave's new missiles, or a turret lost to the enemy is simply followed by another.
play_to_the_end() {
    peek "$GROUND_REFERENCE" 420 || return 1
    local standing left right money
    for round in $(seq 30); do
        state_is running || break
        score_settles
        peek || return 1
        standing=$(standing_cities)
        left=$(yes_unless left_empty)
        right=$(yes_unless right_empty)
        money=$(yes_unless no_money)
        say "round $round: standing cities: ${standing:-none}; missiles left: $left, right: $right; money: $money"
        [ "$money" = yes ] && spend_money "${standing:+repair}"
        if [ -n "$standing" ]; then
            # Without a missile the next wave's, or a dollar for a repair, is waited for.
            # shellcheck disable=SC2086
            [ "$left$right" != nono ] && raze_cities "$left" "$right" $standing || up_by 600
        elif [ "$left$right" != nono ]; then
            fire_away
        elif [ "$money" = no ]; then
            wait_until 600 state_is over
        fi
    done
    wait_until 600 state_is over
}
