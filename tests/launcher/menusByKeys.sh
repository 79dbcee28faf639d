# Every launcher screen walked with the keys a keyboard-only player (or a gamepad, whose
# buttons arrive as the same keys) has: the arrows, Enter, Esc and P. Through an X server of
# its own: the title's options and buttons, the how-to pages, the high scores, a game paused,
# the quit question answered No then Yes, a game to its end, a name written the arcade way,
# Title, the entry watched again from the high scores, and Quit. Waits are on the status
# file the launcher rewrites every frame (its "focus" line says what Enter would take).
source "$(dirname "$0")/playFlowLib.bash"

# The stand-in game in a folder of its own, with a how-to page of two pages beside it.
GAMES=$WORK/games/probe
mkdir -p "$GAMES"
cp "$PROBE_SO" "$GAMES/probe.so"
printf '== First\n- | One point.\n== Second\n- | Another point.\n' >"$GAMES/howtoplay.txt"
# The page was seen already: the launcher opens on the title.
mkdir -p "$(dirname "$CONFIG")"
printf '[gamehost]\nhowto = yes\n' >"$CONFIG"
# Long enough for the pauses of the first game, short enough to wait for the second's end.
export PROBE_OVER_AFTER=600
SCORES=$XDG_DATA_HOME/gamehost/$PROBE_NAME/scores.txt

if start_play_of "$GAMES/probe.so" --scale 1; then
    check "the title opens on its first option" status_has "focus option Speed"
    check "driven by the keys" status_has "device keyboard"
    key Down
    check "Down goes to the next option" status_has "focus option Mode"
    key Right
    check "Right changes it" status_has "option Mode hard"
    key Down
    check "Down past the options reaches Play" status_has "focus play"
    for want in scores quit howto; do
        key Right
        check "Right goes on to $want" status_has "focus $want"
    done
    key Return
    check "Enter on How to play opens it" status_has "state howto"
    check "Enter there reads on" status_has "focus page 1 next"
    key Right
    check "Right turns the page" status_has "focus page 2 title"
    key Return
    check "Enter on the last page is the title" status_has "state title"
    key Left
    key Left
    check "Left goes back along the buttons" status_has "focus scores"
    key Return
    check "Enter on High scores shows them" status_has "state scores"
    check "with nothing to watch Enter goes back" status_has "focus back"
    key Return
    check "and it does" status_has "state title"
    key Left
    check "Left reaches Play" status_has "focus play"
    key Return
    check "Enter on Play plays" status_has "state running"
    check "with the option changed" grep -q '^start .*options=1,1' "$PROBE_LOG"

    key p
    check "P pauses, Go on chosen" status_has "focus go-on"
    key Right
    check "Right chooses Quit" status_has "focus quit"
    key Return
    check "Enter on Quit asks the question" status_has "state question"
    check "which starts on No" status_has "focus no"
    key Return
    check "Enter on No plays on" status_has "state running"
    key Escape
    check "Esc asks again" status_has "state question"
    check "No chosen again" status_has "focus no"
    key Left
    check "Left chooses Yes" status_has "focus yes"
    key Return
    check "Enter on Yes ends the game: the title" status_has "state title"

    key Down
    key Down
    check "Down twice reaches Play again" status_has "focus play"
    key Return
    check "a second game" status_has "state running"
    check "ends by itself" status_has "state over"
    check "and asks for a name" status_has "focus name 1 "
    key Up
    check "Up writes an A" status_has "focus name 1 A"
    key Right
    key Up
    key Up
    check "Right then Up twice: a B in the next place" status_has "focus name 2 AB"
    key Return
    check "Enter keeps the name" status_has "focus again"
    check "the name is in the table" bash -c "grep -qP '^6000\\tAB\\t' '$SCORES'"
    key Right
    check "Right chooses Title" status_has "focus title"
    key Return
    check "Enter goes to the title" status_has "state title"

    key Down
    key Down
    key Right
    check "the buttons again, to High scores" status_has "focus scores"
    key Return
    check "the table shows the new entry to watch" status_has "focus watch 1"
    key Return
    check "Enter watches it" status_has "replay 600 playing"
    key Up
    check "Up speeds the watching up" status_has "speed 2"
    key Escape
    check "Esc goes back to the table" status_has "state scores"
    key Escape
    check "Esc again is the title" status_has "state title"
    check "its choice stayed on High scores" status_has "focus scores"
    key Right
    check "Right is Quit" status_has "focus quit"
    xdotool mousemove --window "$WINDOW" 10 10 && sleep 0.1 && xdotool mousemove --window "$WINDOW" 20 20
    check "a mouse moved takes the hints over" status_has "device mouse"
    key Return
    wait_exit "Enter on Quit"
    check "Enter on Quit quits with status 0 (rc $RC)" [ "$RC" -eq 0 ]
fi
finish
