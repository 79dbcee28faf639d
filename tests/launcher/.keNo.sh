# Korvath played from the title to its game over with the keyboard alone, through an X
# server of the script's own (each press held 100 ms or more). The game ends at a tally that
# finds every city destroyed and no money, so the player razes his own cities: a player
# missile that flies into a city destroys it. At a Bonus of 3000 points a dollar the first
# tallies pay no money (the cities and missiles kept pay 2,000 points at most), and a tally
# with money would only rebuild a city to raze again. C opens the silo, so that a shot from
# one turret can cross to the far side's cities over its door; then, round after round, the
# cities still standing are shot at, the nearest to each turret first, until the game is
# over. The name typed enters the table with the score, and the recording replays headless
# to the same score and the same last picture.
# What stands is read from the recording the launcher writes while it plays: replayed
# headless, it draws its frames exactly as they were. Waits are on the status file.
source "$(dirname "$0")/playFlowLib.bash"
source "$(dirname "$0")/keyPlayLib.bash"
require_file "$GAME_SO"
require_file "$FRAMECHECK"

mkdir -p "$XDG_CONFIG_HOME/gamehost"
printf '[gamehost]\nhowto = yes\n' >"$CONFIG"

GROUND_REFERENCE=$WORK/ground.bmp
PEEK=$WORK/peek.bmp
# Cities stand 30 pixels wide on row 430, every 32 pixels: seven from x 45, seven from 372.
city_x() { (($1 < 7)) && echo $((45 + 32 * $1)) || echo $((372 + 32 * ($1 - 7))); }
# Where a turret's shot at a city is aimed: into the middle of it, except for the city next
# to the turret itself. A shot that steep meets the block under its launch base first, so it
# is aimed further along a flatter line that still runs into the city's top.
aim_x() {
    case "$1:$2" in
        z:0) echo 95 ;;
        x:13) echo 537 ;;
        *) echo $(($(city_x "$2") + 15)) ;;
    esac
}
aim_y() {
    case "$1:$2" in
        z:0) echo 440 ;;
        x:13) echo 442 ;;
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
WHITE=(255 255 255)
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
# Rounds until the game is over, each from what the game showed at its start. The left
# turret takes the standing cities of its half from the left end, the right turret those of
# its half from the right end, and each then the city next to the other turret, whose
# steep shot could burst on that turret's own base; a turret takes them all when the other
# has no missile. A shot lost (a blast in its way, an enemy's blast, a base emptied until
# the next tally) is taken again in the next round; with no city standing, the wave's tally
# ends the game.
play_to_the_end() {
    local standing left right mine theirs round c
    for round in $(seq 40); do
        state_is running || return 0
        peek || return 1
        read -ra standing <<<"$(standing_cities)"
        left=yes right=yes
        left=no
        right=no
        say "round $round: cities standing: ${standing[*]:-none}; missiles: left $left, right $right"
        if [ ${#standing[@]} -eq 0 ]; then
            wait_until 1200 state_is over && return 0
            continue
        fi
        mine=() theirs=()
        if [ "$left" = yes ] && [ "$right" = yes ]; then
            for c in "${standing[@]}"; do ((c >= 1 && c <= 6)) && mine+=("$c"); done
            for c in "${standing[@]}"; do ((c == 13)) && mine+=("$c"); done
            for c in "${standing[@]}"; do ((c >= 7 && c <= 12)) && theirs=("$c" "${theirs[@]}"); done
            for c in "${standing[@]}"; do ((c == 0)) && theirs+=("$c"); done
        elif [ "$left" = yes ]; then
            for c in "${standing[@]}"; do ((c >= 1)) && mine+=("$c"); done
            for c in "${standing[@]}"; do ((c == 0)) && mine+=("$c"); done
        elif [ "$right" = yes ]; then
            for c in "${standing[@]}"; do ((c <= 12)) && theirs=("$c" "${theirs[@]}"); done
            for c in "${standing[@]}"; do ((c == 13)) && theirs+=("$c"); done
        else
            # Nothing to shoot with until the next tally fills the bases; with both turrets
            # lost to the enemy (now and then in the first wave), its missiles take the rest.
            up_by 600
            continue
        fi
        [ ${#mine[@]} -gt 0 ] && { raze z "${mine[@]}" || return 1; }
        [ ${#theirs[@]} -gt 0 ] && { raze x "${theirs[@]}" || return 1; }
    done
    wait_until 1200 state_is over
}

SEED=11
if start_game "$GAME_SO" '^Korvath ' --scale 1 --seed "$SEED" --set Bonus=3000; then
    check "the launcher opens on the title" status_has "state title"
    check "Enter plays" press_until "state running" Return
    # The intro: about 402 updates of READY! and GO!.
    at_update 420
    check "C opens the silo" hold_until 1 c -- buttons_are 4
    check "the arrows move the pointer" move_to "$(aim_x z 1)" "$(aim_y z 1)" 3 3
    # Every city still stands at the intro's end: what a standing city looks like.
    check "a frame of the game being played" peek "$GROUND_REFERENCE" 420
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
fi
finish
