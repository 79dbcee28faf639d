# A key press the launcher never sees held still reaches the game: the launcher is stopped
# (SIGSTOP), Z goes down and up on its window, and it goes on (SIGCONT). The press and the
# release then arrive together, before the launcher's next look at the keys finds Z up;
# the game is given the left button for one update all the same, as its recording shows.
# A busy machine does the same to a quick tap. Waits are on the status file.
source "$(dirname "$0")/playFlowLib.bash"

mkdir -p "$XDG_CONFIG_HOME/gamehost"
printf '[gamehost]\nhowto = yes\n' >"$CONFIG"
RECORDINGS=$XDG_DATA_HOME/gamehost/$PROBE_NAME/recordings

# The left button's presses in a recording: its "m UPDATE X Y BUTTONS" lines with bit 1.
left_presses() { awk '$1 == "m" && $5 % 2 == 1 { n++ } END { print n + 0 }' "$1"; }

if start_play --scale 1; then
    check "Enter plays" press_until "state running" Return
    updates_grow
    # The pointer rests on the window, so that its keys go there.
    xdotool mousemove --window "$WINDOW" 320 240
    updates_grow
    for round in 1 2 3; do
        before=$(updates_now)
        kill -STOP "$GAME_PID"
        xdotool keydown --window "$WINDOW" z
        sleep 0.1
        xdotool keyup --window "$WINDOW" z
        kill -CONT "$GAME_PID"
        check "[tap $round] the game goes on" wait_until 300 updates_past "$((before + 10))"
    done
    check "Esc asks the quit question" press_until "state question" Escape
    check "Y goes back to the title" press_until "state title" y
    key Escape
    wait_exit "Esc on the title"
fi
RECORDING=$(ls "$RECORDINGS"/*.rec 2>/dev/null | head -1)
check "the game was recorded" [ -n "$RECORDING" ]
if [ -n "$RECORDING" ]; then
    check "each tap the launcher never saw held gave the game the left button ($(left_presses "$RECORDING") presses)" \
        [ "$(left_presses "$RECORDING")" -eq 3 ]
fi
finish
