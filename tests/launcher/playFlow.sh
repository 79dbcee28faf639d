# The launcher as a player meets it, driven through an X server of its own with real key
# presses and clicks: the title screen changes an option, Play starts the stand-in game, P,
# a click and the window losing focus pause and resume it, Esc then N plays on, Esc then Y
# goes back to the title, Esc there quits; the choice is remembered, shown on the next start
# and by --list-options, --set wins for one run without being saved. At scale 2 a pointer
# at window pixel (2x, 2y) reaches the game at (x, y). Waits are on the status file the
# launcher rewrites every frame, so a slow machine only makes it slower.
source "$(dirname "$0")/playFlowLib.bash"
require_tools xmessage

# --- the title, an option changed, a game with pauses and the quit question
if start_play --scale 1; then
    check "the launcher opens on the title screen" status_has "state title"
    check "the title shows the game's default Speed" status_has "option Speed normal"
    key Right
    check "Right changes the selected option" status_has "option Speed fast"
    # The launcher starts the first game once, so that the game checks its files before the
    # title reads pictures from them, and deletes it at once: nothing plays on the title.
    check "the title's game checked itself and was deleted unplayed" \
        bash -c "[ \"\$(grep -c '^start' '$PROBE_LOG')\" -eq 1 ] && grep -q '^destroy updates=0 draws=0 .*ends=1' '$PROBE_LOG'"
    key Return
    check "Enter starts the game" status_has "state running"
    check "the game started with the choice made on the title" grep -q '^start .*options=2,0' "$PROBE_LOG"
    check "the game runs" updates_grow

    key p
    check "P pauses" status_has "state paused"
    check "P paused the game itself" [ "$(log_count '^pause')" -eq 1 ]
    key p
    check "P again resumes" status_has "state running"

    key p
    status_has "state paused" >/dev/null
    click_at 320 240
    check "a click resumes" status_has "state running"
    # The click that resumes is the launcher's: the game does not see the button, not even
    # while it is still held down.
    key p
    status_has "state paused" >/dev/null
    xdotool mousemove --window "$WINDOW" 300 200 && sleep 0.1 && xdotool mousedown 1
    check "a click held down resumes" status_has "state running"
    check "the game does not see the button that resumed it" status_has "mouse 300 200 0"
    xdotool mouseup 1

    # Focus goes to another client's window: X tells the launcher's window it lost it.
    xmessage -name other "another window" &
    OTHER_PID=$!
    OTHER=$(timeout 20 xdotool search --sync --name '^other$' 2>/dev/null | head -1)
    [ -z "$OTHER" ] && OTHER=$(timeout 20 xdotool search --sync --classname '^other$' 2>/dev/null | head -1)
    if [ -n "$OTHER" ]; then
        xdotool windowfocus "$OTHER" 2>/dev/null
        check "losing the focus pauses" status_has "state paused"
    else
        fail "no second window to take the focus"
    fi
    kill "$OTHER_PID" 2>/dev/null
    wait "$OTHER_PID" 2>/dev/null
    OTHER_PID=""
    xdotool windowfocus --sync "$WINDOW" 2>/dev/null
    key p
    check "P resumes after a focus loss" status_has "state running"

    key Escape
    check "Esc asks whether to quit" status_has "state question"
    key n
    check "N goes on playing" status_has "state running"
    check "the game runs again after N" updates_grow
    key Escape
    status_has "state question" >/dev/null
    key y
    check "Y goes back to the title" status_has "state title"
    check "the game was ended" grep -q '^destroy .*ends=1' "$PROBE_LOG"
    check "the title still shows the choice" status_has "option Speed fast"
    key Escape
    wait_exit "Esc on the title"
    check "Esc on the title quits with status 0 (rc $RC)" [ "$RC" -eq 0 ]
fi
check "the choice is in the settings file" grep -qx "Speed = fast" "$CONFIG"
check "the settings file has the game's own section" grep -qx "\\[$PROBE_NAME\\]" "$CONFIG"

# --- the next start shows it; --set wins for one run and is not saved
run_host --game "$PROBE_SO" --list-options
check "--list-options shows the remembered choice" grep -q 'Speed.*\[fast\]' "$WORK/out"
run_host --game "$PROBE_SO" --set Speed=slow --list-options
check "--set wins over the remembered choice" grep -q 'Speed.*\[slow\]' "$WORK/out"
check "--set is not saved" grep -qx "Speed = fast" "$CONFIG"
if start_play --scale 1 --set Mode=hard; then
    check "the next start shows the remembered choice" status_has "option Speed fast"
    check "and the --set one" status_has "option Mode hard"
    key Escape
    wait_exit "Esc on the second title"
fi
check "a --set choice left alone is not remembered" bash -c "! grep -qx 'Mode = hard' '$CONFIG'"

# --- a damaged settings file: one warning line, the defaults
printf 'this is not\n[a settings\n\x01\x02 file\n' >"$CONFIG"
run_host --game "$PROBE_SO" --list-options
check "a damaged settings file gives one warning line" [ "$(grep -c '^gamehost: ' "$WORK/err")" -eq 1 ]
check "and the defaults" grep -q 'Speed.*\[normal\]' "$WORK/out"
rm -f "$CONFIG"

# --- at scale 2 the pointer at window pixel (2x, 2y) reaches the game at (x, y)
if start_play --scale 2; then
    check "the window is twice as large" bash -c "xdotool getwindowgeometry '$WINDOW' | grep -q 'Geometry: 1280x960'"
    key Return
    status_has "state running" >/dev/null
    xdotool mousemove --window "$WINDOW" 300 200
    check "window pixel (300, 200) is game pixel (150, 100)" status_has "mouse 150 100 0"
    xdotool mousemove --window "$WINDOW" 701 561
    check "window pixel (701, 561) is game pixel (350, 280)" status_has "mouse 350 280 0"
    closed=$("$BUILD_DIR/tests/closeWindow" "$WINDOW" 2>&1)
    wait_exit "the close button"
    check "the close button quits at once with status 0 (rc $RC; $closed)" [ "$RC" -eq 0 ]
fi
check "the scale chosen is remembered" grep -qx "scale = 2" "$CONFIG"
finish
