# The pointer and the buttons by keys, for the scripts that play Korvath from the keyboard
# (sourced after playFlowLib.bash, with a launcher started and its STATUS and WINDOW set).
# What the game was given is read from the status file: updates, score, state and the mouse.
mouse_x() { sed -n 's/^mouse \([0-9]*\) .*/\1/p' "$STATUS" 2>/dev/null; }
mouse_y() { sed -n 's/^mouse [0-9]* \([0-9]*\) .*/\1/p' "$STATUS" 2>/dev/null; }
score_now() { sed -n 's/^score //p' "$STATUS" 2>/dev/null; }
buttons_are() { grep -qx "mouse [0-9]* [0-9]* $1" "$STATUS" 2>/dev/null; }
state_is() { grep -qx "state $1" "$STATUS" 2>/dev/null; }
# The game's updates stand still once it is over: a wait for them ends there too.
past_or_stopped() { updates_past "$1" || ! state_is running; }
at_update() { wait_until 1200 past_or_stopped "$(($1 - 1))"; }
up_by() { at_update "$(($(updates_now) + $1))"; }
# tap KEY: a press only while the game plays (one that reached the game-over panel would be
# typed into the name).
tap() {
    state_is running || return 1
    key "$1"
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
# move_axis x|y TARGET SLACK: taps of the arrow keys while far (each goes 10 to 30 pixels),
# then taps with Shift held (a few pixels each) until the pointer is within SLACK pixels.
# Taps rather than holds: a hold is let go only once a look at the status file has seen
# the pointer arrive, and on a loaded machine that look comes late and overshoots.
move_axis() {
    local axis=$1 want=$2 slack=$3 now less more
    [ "$axis" = x ] && less=Left more=Right || { less=Up more=Down; }
    for _ in $(seq 200); do
        state_is running || return 1
        now=$(mouse_"$axis")
        [ -n "$now" ] || return 1
        near "$now" "$want" "$slack" && return 0
        if [ $((want - now)) -gt 24 ]; then
            tap "$more"
        elif [ $((now - want)) -gt 24 ]; then
            tap "$less"
        else
            xdotool keydown --window "$WINDOW" shift
            if [ "$now" -lt "$want" ]; then tap "$more"; else tap "$less"; fi
            xdotool keyup --window "$WINDOW" shift
        fi
    done
    return 1
}
# move_to X Y [SLACK_X SLACK_Y]: the pointer into the box around (X, Y), 4 pixels by default;
# a button's box keeps the pointer on the button.
move_to() { move_axis x "$1" "${3:-4}" && move_axis y "$2" "${4:-4}"; }
# Where the game is, for whoever reads the log of a run that failed.
say() { echo "[update $(updates_now), score $(score_now), mouse $(mouse_x) $(mouse_y)] $*" >&2; }
# The shop stops the game: with the pointer still, its picture stays the same from update to
# update, while in play the Game Time alone changes it every 60 updates. frozen_for N: the
# picture N updates on is the one shown now.
digest() { sed -n 's/^picture [0-9]* //p' "$STATUS" 2>/dev/null; }
frozen_for() {
    local was
    was=$(digest)
    up_by "$1"
    [ -n "$was" ] && [ "$(digest)" = "$was" ]
}
# open_shop: Z on Shop until the shop stands open. A click in the first wave's tally does
# nothing, so the shop opens as soon as the second wave's combat begins, before any of its
# missiles can fall. SHOP_OPEN is the update after the press that opened it.
open_shop() {
    for _ in $(seq 40); do
        tap z
        SHOP_OPEN=$(updates_now)
        frozen_for 75 && return 0
    done
    return 1
}
# close_shop: Z on Resume until the game runs again.
close_shop() {
    for _ in $(seq 5); do
        tap z
        RESUMED=$(updates_now)
        frozen_for 75 || return 0
    done
    return 1
}

# buy_and_launch: with the pointer on Shop and money to spend, Z on Shop opens the shop, on
# the MOAM's "Buy" buys bombs, "Resume" goes back; then C opens the silo and Z on LAUNCH
# sends the bomb up. Sets SHOP_OPEN, RESUMED, SILO and TAPS (the updates just before each
# press of LAUNCH) for replay_shows_the_controls.
buy_and_launch() {
    check "Z on Shop opens the shop once a wave's combat begins" open_shop
    say "shop open"
    # The game stands still in the shop: however long the pointer takes from here, no missile
    # moves until Resume.
    check "the pointer goes to the MOAM's Buy" move_to 470 247 20 5
    for _ in 1 2 3 4; do tap z; done
    say "bought"
    check "the pointer goes to Resume" move_to 320 385 20 6
    check "Z on Resume goes back to the game" close_shop
    say "resumed"
    # The bomb climbs out of the silo to its pad in about 380 updates; with the silo shut it
    # is out of reach of the missiles, so the pointer waits on LAUNCH and the silo opens only
    # once the bomb stands ready. C (the middle button) opens it wherever the pointer is.
    check "the pointer goes to LAUNCH" move_to 395 469 8 5
    at_update $((RESUMED + 450))
    check "C gave the game the middle button" hold_until 1 c -- buttons_are 4
    SILO=$(updates_now)
    TAPS=()
    for _ in $(seq 10); do
        TAPS+=("$(updates_now)")
        tap z
        up_by 6
    done
    say "LAUNCH pressed"
    up_by 300
}

# replay_shows_the_controls RECORDING: frames of its replay show each step: both turrets'
# counts after LEFT_SHOT and RIGHT_SHOT, the shop, the silo open, the bomb ready and then
# gone.
replay_shows_the_controls() {
    local recording=$1 found=0 at
    # shot AT NAME: the replay's frame at update AT.
    shot() { run_host --headless --replay "$recording" --frames "$1" --screenshot "$WORK/$2.bmp"; }
    shows() { "$FRAMECHECK" text "$WORK/$1.bmp" "$2" "$3" "$4" 255 255 255 "$5" >/dev/null; }
    # The red LAUNCH button, by its left end: the pointer pressing it covers its middle.
    launch_share() { "$FRAMECHECK" share "$WORK/$1.bmp" 366 463 385 475 255 0 0; }
    shot $((LEFT_SHOT + 20)) left
    check "Z fired from the left turret: its count reads 19" shows left 10 465 left 19
    shot $((RIGHT_SHOT + 20)) right
    check "X fired from the right turret: its count reads 19" shows right 628 465 right 19
    shot $((SHOP_OPEN + 5)) shop
    check "Z on Shop opened the shop" shows shop 320 55 centre SHOP
    check "the shop's panel is black" \
        [ "$("$FRAMECHECK" share "$WORK/shop.bmp" 125 55 515 395 0 0 0)" -ge 60 ]
    shot $((SILO + 10)) silo
    check "C opened the silo: its button says Close Base" shows silo 320 469 centre "Close Base"
    # The frame just before each press of LAUNCH: at one of them the bomb stood ready, and
    # some time after that press it is gone from the pad.
    for at in "${TAPS[@]}"; do
        shot "$at" bomb
        [ "$(launch_share bomb)" -ge 50 ] && { found=$at; break; }
    done
    check "the MOAM bought stood ready on its pad: LAUNCH showed" [ "$found" -gt 0 ]
    # The bomb flies on with LAUNCH shown until it bursts, some 120 updates after the press.
    shot $((found + 240)) launched
    check "and Z on LAUNCH sent it up: LAUNCH is gone" [ "$(launch_share launched)" -lt 10 ]
}

# fire_both_at_the_start: from the title, Enter plays; once the intro is over both turrets
# fire at once, where the pointer rests, before any missile of the wave can reach a base
# (however long the keys take to move the pointer on a loaded machine, the game goes on
# meanwhile, so the counts are read before that). Sets LEFT_SHOT and RIGHT_SHOT for
# replay_shows_the_controls.
fire_both_at_the_start() {
    check "the launcher opens on the title" status_has "state title"
    check "Enter plays" press_until "state running" Return
    # The intro: about 402 updates of READY! and GO!.
    at_update 420
    check "Z gives the game the left button" hold_until 1 z -- buttons_are 1
    LEFT_SHOT=$(updates_now)
    check "X gives the game the right button" hold_until 1 x -- buttons_are 2
    RIGHT_SHOT=$(updates_now)
}
