# A gamepad through Allegro's own Linux joystick driver: the machines that test have no pad
# and no /dev/uinput, so the launcher is given a FIFO as its pad (GAMEHOST_JOYSTICK_DEVICE)
# and a preloaded shim answers the driver's questions for it; the test writes the kernel's
# js_event records into it. The pad starts a game from the title, its stick and d-pad move
# the pointer (nothing at rest, or inside the dead zone), its buttons hold the left, right and
# middle buttons, Start pauses and goes on, Back asks the quit question and B goes back to the
# game; the d-pad and A answer the question and walk the title to the high scores and back.
# A game that ends takes a name written by pad alone: the d-pad's up and down turn the
# letter, right goes on to the next place, A keeps it. A launcher with no pad at all starts
# without a word about one. Waits are on the status file, which says what the game was
# given in the last frame.
source "$(dirname "$0")/playFlowLib.bash"
PAD_SHIM=$BUILD_DIR/tests/padshim.so
require_file "$PAD_SHIM"

mkdir -p "$XDG_CONFIG_HOME/gamehost"
# Seen the how-to once: the launcher opens on the title.
printf '[gamehost]\nhowto = yes\n' >"$CONFIG"
FIFO=$WORK/pad
mkfifo "$FIFO"
# Held open for reading and writing, so that neither end waits for the other, and the
# launcher's reads find nothing (rather than the end of the file) when nothing was written.
exec 7<>"$FIFO"

# js_event TYPE NUMBER VALUE: one record (time, value, type, number) into the pad.
js_event() {
    local type=$1 number=$2 value=$3
    ((value < 0)) && value=$((value + 65536))
    printf "\\x00\\x00\\x00\\x00\\x$(printf %02x $((value & 255)))\\x$(printf %02x $((value >> 8)))\\x$(printf %02x "$type")\\x$(printf %02x "$number")" >&7
}
axis() { js_event 2 "$1" "$2"; }
# button N: a press held for 0.15 s, as a thumb does.
button() { js_event 1 "$1" 1; sleep 0.15; js_event 1 "$1" 0; }
# The pad at rest, as the kernel reports it first to each launcher that opens it: the sticks
# and d-pad in the middle, the triggers (axes 2 and 5) at their end.
pad_at_rest() {
    for a in 0 1 3 4 6 7; do js_event 0x82 "$a" 0; done
    js_event 0x82 2 -32767
    js_event 0x82 5 -32767
    for b in $(seq 0 10); do js_event 0x81 "$b" 0; done
}
pad_at_rest

cat >"$WORK/padhost" <<WRAP
#!/bin/bash
GAMEHOST_JOYSTICK_DEVICE=$FIFO LD_PRELOAD=$PAD_SHIM ASAN_OPTIONS=\${ASAN_OPTIONS:+\$ASAN_OPTIONS:}verify_asan_link_order=0 exec "$GAMEHOST" "\$@"
WRAP
chmod +x "$WORK/padhost"
REAL_GAMEHOST=$GAMEHOST
GAMEHOST=$WORK/padhost

mouse_now() { sed -n 's/^mouse //p' "$STATUS" 2>/dev/null; }
mouse_x() { mouse_now | cut -d' ' -f1; }
mouse_y() { mouse_now | cut -d' ' -f2; }
mouse_buttons_are() { [ "$(mouse_now | cut -d' ' -f3)" = "$1" ]; }
x_at_least() { [ "$(mouse_x)" -ge "$1" ] 2>/dev/null; }
y_at_least() { [ "$(mouse_y)" -ge "$1" ] 2>/dev/null; }
# push AXIS VALUE UNTIL-CHECK...: holds the axis there until the check holds (at most 10 s),
# then lets it go back to the middle.
push() {
    local which=$1 value=$2
    shift 2
    axis "$which" "$value"
    wait_until 100 "$@"
    local reached=$?
    axis "$which" 0
    # The launcher reads the pad once an update: a few updates on, it has seen the stick let go.
    wait_until 200 updates_past "$(($(updates_now) + 3))"
    return $reached
}
# The pointer stays put for 30 updates.
stays_put() {
    local before after
    before=$(mouse_now)
    wait_until 200 updates_past "$(($(updates_now) + 30))"
    after=$(mouse_now)
    [ "$before" = "$after" ] || { echo "  the pointer went from '$before' to '$after'" >&2; return 1; }
}
# way AXIS VALUE: a d-pad press of 0.1 s, as a thumb taps it: one key press on the screens
# (a way repeats only once held for 24 updates). No game runs on the launcher's screens, so
# there is no update count to wait on; a tap the launcher missed is tried again.
way() {
    axis "$1" "$2"
    sleep 0.1
    axis "$1" 0
    sleep 0.1
}
# way_until LINE AXIS VALUE: presses the way until the status has LINE (three tries).
way_until() {
    local want=$1
    for _ in 1 2 3; do
        way "$2" "$3"
        wait_until 100 grep -qx "$want" "$STATUS" 2>/dev/null && return 0
    done
    status_has "$want"
}
# pad_until STATE BUTTON: presses the button until the status shows STATE (three tries).
pad_until() {
    local want=$1 which=$2
    for _ in 1 2 3; do
        button "$which"
        wait_until 100 grep -qx "$want" "$STATUS" 2>/dev/null && return 0
    done
    status_has "$want"
}

if start_game "$PROBE_SO" "^$PROBE_NAME 0\\.1\$" --scale 1; then
    check "the launcher opens on the title" status_has "state title"
    check "the pad's A button (Enter on the screens) plays" pad_until "state running" 0
    status_updates_past 10
    start_x=$(mouse_x) start_y=$(mouse_y)
    check "the stick pushed right moves the pointer right" push 0 32767 x_at_least $((start_x + 200))
    check "and leaves it where it went once let go" stays_put
    moved_x=$(mouse_x)
    check "the stick pushed right did not move it down ($start_y, $(mouse_y))" [ "$(mouse_y)" -eq "$start_y" ]
    check "the d-pad pushed down moves it down" push 7 32767 y_at_least $((start_y + 100))
    check "the d-pad left it where it went" stays_put
    check "the d-pad pushed down did not move it across" [ "$(mouse_x)" -eq "$moved_x" ]
    axis 0 6000
    check "a stick inside its dead zone moves nothing" stays_put
    axis 0 0
    check "a trigger at rest at its end moves nothing" stays_put
    for pressed in "0 1 left" "4 1 left (shoulder)" "1 2 right" "5 2 right (shoulder)" "2 4 middle"; do
        read -r number bit name <<<"$pressed"
        js_event 1 "$number" 1
        check "pad button $((number + 1)) holds the $name button" wait_until 100 mouse_buttons_are "$bit"
        js_event 1 "$number" 0
        check "and lets it go" wait_until 100 mouse_buttons_are 0
    done
    check "Start pauses" pad_until "state paused" 7
    check "Start goes on" pad_until "state running" 7
    check "Back asks the quit question" pad_until "state question" 6
    check "B (Esc on the screens) goes back to the game" pad_until "state running" 1
    check "Back asks the quit question again" pad_until "state question" 6
    # The screens by pad alone: its ways are the arrows, A is Enter and B is Esc.
    check "the question starts on No" status_has "focus no"
    check "the d-pad's left chooses Yes" way_until "focus yes" 6 -32767
    check "A takes it: back to the title" pad_until "state title" 0
    check "the d-pad walks down the options to Play" way_until "focus play" 7 32767
    check "and right to High scores" way_until "focus scores" 6 32767
    check "A opens the high scores" pad_until "state scores" 0
    check "B goes back to the title" pad_until "state title" 1
    check "the title names the pad's buttons" status_has "device gamepad"
    # B on the title quits; a press that lands while the title's show has moved on to the
    # demo only brings the title back, so it is pressed again until the launcher is gone.
    for _ in 1 2 3; do
        button 1
        wait_until 50 gone "$GAME_PID" && break
    done
    wait_exit "the pad's B (Esc) on the title"
    check "the launcher quit normally (rc $RC)" [ "$RC" -eq 0 ]
    check "the pad was found without a word ($(cat "$WORK/err"))" \
        bash -c "! grep -v 'sound' '$WORK/err' | grep -q ."
fi

# A game to its end by pad alone: the stand-in game is over after 300 updates, its score
# enters the empty table, and the name is written the arcade way: the d-pad's up and down
# turn the letter at the current place, right goes on to the next place, and A keeps it.
export PROBE_OVER_AFTER=300
pad_at_rest
if start_game "$PROBE_SO" "^$PROBE_NAME 0\\.1\$" --scale 1; then
    check "A plays a game that ends" pad_until "state running" 0
    check "the stand-in's game is over" wait_until 600 grep -qx "state over" "$STATUS"
    END_SCORE=$(sed -n 's/^score //p' "$STATUS")
    check "its score ($END_SCORE) asks for a name" status_has "focus name 1 "
    # Each step: the way pressed (axis, value) and the place and name the entry then shows.
    for step in "7 -32767 1 A" "7 -32767 1 B" "7 -32767 1 C" "7 -32767 1 D" "7 32767 1 C" \
        "6 32767 2 C" "7 -32767 2 CA" "6 32767 3 CA" "7 -32767 3 CAA" "7 -32767 3 CAB"; do
        read -r which value place name <<<"$step"
        check "the d-pad (axis $which at $value) writes '$name' at place $place" \
            way_until "focus name $place $name" "$which" "$value"
    done
    check "A keeps the name: the panel offers Play again" pad_until "focus again" 0
    check "the name written by pad entered the table" \
        wait_until 100 grep -qP "^$END_SCORE\\tCAB\\t" "$XDG_DATA_HOME/gamehost/$PROBE_NAME/scores.txt"
    check "B goes back to the title" pad_until "state title" 1
    for _ in 1 2 3; do
        button 1
        wait_until 50 gone "$GAME_PID" && break
    done
    wait_exit "the pad's B (Esc) on the title after a game to its end"
fi
unset PROBE_OVER_AFTER

# No pad at all, and a device named that is not there: one line, and the launcher plays.
GAMEHOST=$REAL_GAMEHOST
if start_play --scale 1; then
    check "without a pad the title shows" status_has "state title"
    key Escape
    wait_exit "Esc on the title without a pad"
    check "no word about a pad without one ($(cat "$WORK/err"))" bash -c "! grep -qi 'pad' '$WORK/err'"
fi
export GAMEHOST_JOYSTICK_DEVICE=$WORK/no-such-pad
if start_play --scale 1; then
    check "a pad named that is not there still lets the title show" status_has "state title"
    key Escape
    wait_exit "Esc on the title with a missing pad"
    check "a missing pad is said in one line ($(cat "$WORK/err"))" \
        [ "$(grep -c "no gamepad answered on $WORK/no-such-pad; playing without one" "$WORK/err")" -eq 1 ]
fi
unset GAMEHOST_JOYSTICK_DEVICE
# The device named for these runs is theirs alone: no Allegro config file a later start reads
# (beside the launcher, or in the home folder) was made to name it.
for cfg in "$RUN_DIR/allegro.cfg" "$HOME/allegro.cfg" "$HOME/.allegrorc"; do
    check "$cfg does not name this run's pad" bash -c "! grep -qsF '$WORK' '$cfg'"
done
finish
