# Games played from the title with the keyboard alone, through an X server of the script's
# own (each press held 100 ms or more). Korvath: on the title Down and Left choose a Bonus of
# 500 points a dollar, Enter plays; the arrows move the pointer (Shift held aims finely), Z
# fires from the left turret and X from the right; in the second wave Z on "Shop" opens the
# shop and on "Buy" buys a MOAM with the dollar the first wave paid, "Resume" goes back, C (the middle button) opens the silo and Z on LAUNCH sends the
# bomb up; then the player razes his own cities and spends what is left until the game is
# over (keyboardEndLib.bash), and the name typed enters the table with the score. Its
# recording replays headless to the same score and the same last picture, with the choices
# it was played with whatever the settings file says by then, and frames of that replay show
# each step: both turrets' counts, the shop, the bomb ready and then gone. The stand-in game
# too: keys move the pointer and hold the buttons until its game is over, a name is typed
# and kept, and its recording replays to the same score and picture.
# Waits are on the status file (updates, score, state, the mouse the game was given) and on
# frames of the recording being written.
source "$(dirname "$0")/playFlowLib.bash"
source "$(dirname "$0")/keyboardEndLib.bash"
require_file "$GAME_SO"
require_file "$FRAMECHECK"

mkdir -p "$XDG_CONFIG_HOME/gamehost"
printf '[gamehost]\nhowto = yes\n' >"$CONFIG"
WHITE=(255 255 255)
BLACK=(0 0 0)

mouse_x() { sed -n 's/^mouse \([0-9]*\) .*/\1/p' "$STATUS" 2>/dev/null; }
mouse_y() { sed -n 's/^mouse [0-9]* \([0-9]*\) .*/\1/p' "$STATUS" 2>/dev/null; }
score_now() { sed -n 's/^score //p' "$STATUS" 2>/dev/null; }
buttons_are() { grep -qx "mouse [0-9]* [0-9]* $1" "$STATUS" 2>/dev/null; }
state_is() { grep -qx "state $1" "$STATUS" 2>/dev/null; }
# The game's updates stand still once it is over: a wait for them ends there too.
past_or_stopped() { updates_past "$1" || ! state_is running; }
at_update() { wait_until 1200 past_or_stopped "$(($1 - 1))"; }
up_by() { at_update "$(($(updates_now) + $1))"; }
# tap KEY...: the keys pressed together, only while the game plays (a key that reached the
# game-over panel would be typed into the name).
tap() {
    state_is running || return 1
    xdotool keydown --window "$WINDOW" "$@" && sleep 0.1 &&
        { xdotool keyup --window "$WINDOW" "$@" 2>/dev/null || xdotool keyup "$@"; }
    up_by 2
}
# Held until the check holds, at most 30 s.
hold_until() {
    local count=$1
    local keys=("${@:2:$count}")
    shift $((count + 2))
    for k in "${keys[@]}"; do xdotool keydown --window "$WINDOW" "$k"; done
    wait_until 300 "$@"
    local done=$?
    for k in "${keys[@]}"; do xdotool keyup --window "$WINDOW" "$k" 2>/dev/null || xdotool keyup "$k"; done
    return $done
}
near() { local d=$(($1 - $2)); [ "$d" -ge -"$3" ] && [ "$d" -le "$3" ]; }
x_near() { near "$(mouse_x)" "$1" "${2:-2}"; }
y_near() { near "$(mouse_y)" "$1" "${2:-2}"; }
# press_for KEY N: the key held for N of the game's updates (100 ms at least).
press_for() {
    local until=$(($(updates_now) + $2))
    xdotool keydown --window "$WINDOW" "$1" && sleep 0.1
    while ! past_or_stopped "$until"; do sleep 0.02; done
    xdotool keyup --window "$WINDOW" "$1" 2>/dev/null || xdotool keyup "$1"
    up_by 2
}
# move_axis x|y TARGET [WITHIN]: while far, the arrow held for as many updates as cover
# about half the way (a held key gains speed: n updates go n + 3n²/8 pixels); near, Shift
# and the arrow held until the pointer is within WITHIN pixels (default 2). A loaded
# machine may miss a press altogether, or hold it longer than asked, so the pointer is
# looked at again after each.
move_axis() {
    local axis=$1 want=$2 within=${3:-2} now away key n
    for _ in $(seq 240); do
        state_is running || return 1
        now=$(mouse_"$axis")
        [ -n "$now" ] || return 1
        near "$now" "$want" "$within" && return 0
        away=$((want - now))
        if [ "$axis" = x ]; then
            ((away > 0)) && key=Right || key=Left
        else
            ((away > 0)) && key=Down || key=Up
        fi
        away=${away#-}
        if ((away > 24)); then
            n=1
            while ((((n + 1) + 3 * (n + 1) * (n + 1) / 8) * 2 <= away)); do n=$((n + 1)); done
            press_for "$key" "$n"
        else
            hold_until 2 shift "$key" -- "${axis}_near" "$want" "$within"
        fi
    done
    return 1
}
move_to() { move_axis x "$1" "${3:-2}" && move_axis y "$2" "${3:-2}"; }
# fire KEY X Y: the pointer to (X, Y), then KEY.
fire() { move_to "$2" "$3" && tap "$1"; }
# table_has SCORE NAME GAME: the game's high scores hold the line (up to 10 s for the save).
table_has() {
    local table=$XDG_DATA_HOME/gamehost/$3/scores.txt
    wait_until 100 grep -qP "^$1\\t$2\\t" "$table" && return 0
    echo "  no line '$1 $2' in $table:" >&2
    sed 's/^/    /' "$table" >&2
    return 1
}
# Where the game is, for whoever reads the log of a run that failed.
say() { echo "[update $(updates_now), score $(score_now), mouse $(mouse_x) $(mouse_y)] $*" >&2; }

SEED=23
TAPS=()
if start_game "$GAME_SO" '^Korvath ' --scale 1 --seed "$SEED"; then
    check "the launcher opens on the title" status_has "state title"
    # The title's options by keys: Down to Bonus, Left from 1500 to 500 points a dollar.
    check "Down goes to the options' second line" press_until "focus option Volume" Down
    check "and to Bonus" press_until "focus option Bonus" Down
    check "Left chooses 1000 points a dollar" press_until "option Bonus 1000" Left
    check "and 500" press_until "option Bonus 500" Left
    check "Enter plays" press_until "state running" Return
    # The intro: about 402 updates of READY! and GO!.
    at_update 420
    # Both turrets fire at once, where the pointer rests, before any missile of the wave can
    # reach a base: however long the keys take to move the pointer on a loaded machine, the
    # game goes on meanwhile, so the counts are read before that.
    check "Z gives the game the left button" hold_until 1 z -- buttons_are 1
    LEFT_SHOT=$(updates_now)
    check "X gives the game the right button" hold_until 1 x -- buttons_are 2
    RIGHT_SHOT=$(updates_now)
    first_x=$(mouse_x)
    check "the arrows move the pointer" move_to 200 200
    check "the pointer moved from $first_x" [ "$(mouse_x)" -ne "$first_x" ]
    check "the pointer to the right" move_to 440 200

    # The second wave: its tally adds to the score, its intro passes, then dollars to spend.
    say "first wave fired on"
    # The tally pays the cities and missiles kept: 500 points or more, one dollar at Bonus 500.
    check "the first wave ends with a tally" wait_until 1200 bash -c "[ \"\$(sed -n 's/^score //p' '$STATUS')\" -ge 500 ]"
    up_by 600
    say "second wave"
    check "the pointer goes to Shop" move_to 120 469 4
    tap z
    SHOP_OPEN=$(updates_now)
    say "shop opened"
    check "the pointer goes to the MOAM's Buy" move_to 470 247 4
    for _ in 1 2 3 4 5 6 7 8; do tap z; done
    BOUGHT=$(updates_now)
    say "bought"
    check "the pointer goes to Resume" move_to 320 385 4
    tap z
    # The pointer waits on LAUNCH before the silo opens: a bomb left standing in an open
    # silo can be hit. C (the middle button) opens it wherever the pointer is.
    check "the pointer goes to LAUNCH" move_to 390 469 4
    check "C gave the game the middle button" hold_until 1 c -- buttons_are 4
    SILO=$(updates_now)
    # The bomb rises out of the silo and stands ready; LAUNCH is pressed until then.
    up_by 200
    for _ in $(seq 30); do
        TAPS+=("$(updates_now)")
        tap z
        up_by 12
    done
    say "LAUNCH pressed"
    LAUNCHED=$(updates_now)
    up_by 150
    check "the game is played to its end by keys" play_to_the_end
    say "the end"
    # The game stands still from here: its score and its last picture are the recording's end.
    LIVE_PICTURE=$(sed -n 's/^picture //p' "$STATUS")
    FINAL=$(score_now)
    check "the score ($FINAL) asks for a name" status_has "focus name 1 "
    for letter in K E Y; do key "$letter"; done
    check "the name is typed" status_has "focus name 4 KEY"
    check "Enter keeps it" press_until "focus again" Return
    check "the name typed entered the table with the score" table_has "$FINAL" KEY Korvath
    check "Esc goes back to the title" press_until "state title" Escape
    key Escape
    wait_exit "Esc on the title after the game"
fi

RECORDING=$(ls "$XDG_DATA_HOME"/gamehost/Korvath/recordings/*.rec 2>/dev/null | head -1)
check "the game was recorded" [ -n "$RECORDING" ]
if [ -n "$RECORDING" ]; then
    # The choices played with are the recording's: another Bonus in the settings by now
    # would pay other money, and the game would go otherwise.
    sed -i 's/^Bonus *= *500$/Bonus = 3000/' "$CONFIG"
    run_host --list-options
    check "the settings file now chooses a Bonus of 3000" grep -q '^ *Bonus .*\[3000\]' "$WORK/out"
    run_host --headless --replay "$RECORDING" --status "$WORK/replay.status"
    check "the recording replays to the same score ($OUT, live $FINAL)" [ "$OUT" = "final score: $FINAL" ]
    check "and the same last picture" \
        [ "$(sed -n 's/^picture //p' "$WORK/replay.status")" = "$LIVE_PICTURE" ]
    # shot AT NAME: the replay's frame at update AT.
    shot() { run_host --headless --replay "$RECORDING" --frames "$1" --screenshot "$WORK/$2.bmp"; }
    shows() { "$FRAMECHECK" text "$WORK/$1.bmp" "$2" "$3" "$4" "${WHITE[@]}" "$5" >/dev/null; }
    # The red LAUNCH button, by its left end: the pointer pressing it covers its middle.
    launch_share() { "$FRAMECHECK" share "$WORK/$1.bmp" 366 463 385 475 255 0 0; }
    launch_shown() { [ "$(launch_share "$1")" -ge 50 ]; }
    shot $((LEFT_SHOT + 20)) left
    check "Z fired from the left turret: its count reads 19" shows left 10 465 left 19
    shot $((RIGHT_SHOT + 20)) right
    check "X fired from the right turret: its count reads 19" shows right 628 465 right 19
    shot $((SHOP_OPEN + 5)) shop
    check "Z on Shop opened the shop" shows shop 320 55 centre SHOP
    check "the shop's panel is black" \
        [ "$("$FRAMECHECK" share "$WORK/shop.bmp" 125 55 515 395 "${BLACK[@]}")" -ge 60 ]
    shot $((SILO + 10)) silo
    check "C opened the silo: its button says Close Base" shows silo 320 469 centre "Close Base"
    # The frame just before each press of LAUNCH: at one of them the bomb stood ready, and
    # some time after that press it is gone from the pad.
    found=0
    for at in "${TAPS[@]}"; do
        shot "$at" bomb
        launch_shown bomb && { found=$at; break; }
    done
    check "the MOAM bought stood ready on its pad: LAUNCH showed" [ "$found" -gt 0 ]
    shot $((found + 120)) launched
    check "and Z on LAUNCH sent it up: LAUNCH is gone" [ "$(launch_share launched)" -lt 10 ]
fi

# The stand-in game, to its end: it is over after 900 updates.
export PROBE_OVER_AFTER=900
rm -f "$XDG_DATA_HOME/gamehost/$PROBE_NAME/recordings/"*.rec
if start_play --scale 1 --seed 5; then
    check "the stand-in's title shows" status_has "state title"
    check "Enter plays it" press_until "state running" Return
    status_updates_past 5
    first_x=$(mouse_x) first_y=$(mouse_y)
    check "Right moves its pointer" hold_until 1 Right -- bash -c "[ \"\$(sed -n 's/^mouse \([0-9]*\) .*/\1/p' '$STATUS')\" -gt $((first_x + 50)) ]"
    check "Up moves it" hold_until 1 Up -- bash -c "[ \"\$(sed -n 's/^mouse [0-9]* \([0-9]*\) .*/\1/p' '$STATUS')\" -lt $((first_y - 50)) ]"
    check "Z holds its left button" hold_until 1 z -- buttons_are 1
    check "X holds its right button" hold_until 1 x -- buttons_are 2
    check "its game is over" wait_until 600 state_is over
    END_SCORE=$(score_now)
    END_PICTURE=$(sed -n 's/^picture //p' "$STATUS")
    # The box offers the name Korvath's game was kept with; Backspace takes it back.
    check "the name used last is offered" status_has "focus name 4 KEY"
    for _ in 1 2 3; do key BackSpace; done
    check "Backspace takes it back" status_has "focus name 1 "
    for letter in K E Y; do key "$letter"; done
    check "the name is typed anew" status_has "focus name 4 KEY"
    key Return
    check "the name typed entered the table" table_has "$END_SCORE" KEY "$PROBE_NAME"
    check "Esc goes back to the title" press_until "state title" Escape
    key Escape
    wait_exit "Esc on the stand-in's title"
fi
unset PROBE_OVER_AFTER
ENDED=$(ls "$XDG_DATA_HOME/gamehost/$PROBE_NAME/recordings/"*.rec 2>/dev/null | head -1)
check "the stand-in's game was recorded" [ -n "$ENDED" ]
if [ -n "$ENDED" ]; then
    run_host --game "$PROBE_SO" --headless --replay "$ENDED" --status "$WORK/ended.status"
    check "its recording replays to the same score ($OUT, live $END_SCORE)" [ "$OUT" = "final score: $END_SCORE" ]
    check "and the same last picture" [ "$(sed -n 's/^picture //p' "$WORK/ended.status")" = "$END_PICTURE" ]
fi
finish
