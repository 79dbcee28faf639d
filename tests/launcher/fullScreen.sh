# Full screen as a player meets it, through an X server of its own at 1600x1200: F11 goes
# full screen at the largest whole scale the screen holds and comes back to the window's
# scale, neither pausing the game; the choice is remembered, the next start opens the way
# the player left it, and --scale asks for a window whatever was remembered. Waits are on
# the status file the launcher rewrites every frame.
source "$(dirname "$0")/playFlowLib.bash"

# --- F11: full screen at the largest whole scale the 1600x1200 screen holds, and back to
# the window's scale; switching does not pause the game.
# F11 goes through the server's own keyboard (XTEST), pressed and let go there: the window
# it is pressed in goes away at once, and a release sent to that window would leave F11
# down for the server, to be seen again by every window after it.
server_key() { xdotool keydown "$1" && sleep 0.1 && xdotool keyup "$1"; }
if start_play --scale 1; then
    key Return
    check "F11 test: the game runs" status_has "state running"
    server_key F11
    check "F11 goes full screen" status_has "screen full"
    switched=$(updates_now)
    check "full screen shows the game twice as large" status_has "scale 2"
    check "going full screen does not pause the game" status_has "state running"
    check "full screen is remembered" grep -qx "fullscreen = yes" "$CONFIG"
    check "the game keeps running in full screen" updates_grow
    # The 1280x960 picture sits in the middle of the screen, 160 and 120 pixels in.
    xdotool mousemove 760 520
    check "screen pixel (760, 520) is game pixel (300, 200)" status_has "mouse 300 200 0"
    # The new window has the focus only if someone gives it: there is no window manager.
    WINDOW=$(xdotool search --name "^$PROBE_NAME 0\\.1\$" 2>/dev/null | tail -1)
    xdotool windowfocus --sync "$WINDOW" 2>/dev/null
    # F11 again only after a second of game time: a press closer than that to the switch
    # is taken for the keyboard's repeat of the first.
    check "the game runs on for a second" status_updates_past $((switched + 61))
    server_key F11
    check "F11 again comes back to the window" status_has "screen window"
    check "at the window's own scale" status_has "scale 1"
    check "coming back does not pause the game" status_has "state running"
    check "so is the window" grep -qx "fullscreen = no" "$CONFIG"
    WINDOW=$(xdotool search --name "^$PROBE_NAME 0\\.1\$" 2>/dev/null | tail -1)
    closed=$("$BUILD_DIR/tests/closeWindow" "$WINDOW" 2>&1)
    wait_exit "the close button after full screen"
fi
check "the window's scale, not the full screen's, is remembered" grep -qx "scale = 1" "$CONFIG"
sed -i 's/^scale = 1$/scale = 2/' "$CONFIG"
if start_play; then
    check "the next start opens at the remembered scale" \
        bash -c "xdotool getwindowgeometry '$WINDOW' | grep -q 'Geometry: 1280x960'"
    key Escape
    wait_exit "Esc on the title at the remembered scale"
fi
# Left in full screen, the next start opens in full screen; F11 comes back to the window at
# the remembered window scale.
sed -i 's/^fullscreen = no$/fullscreen = yes/' "$CONFIG"
if start_play; then
    check "the next start opens in full screen" status_has "screen full"
    check "at the largest whole scale" status_has "scale 2"
    server_key F11
    check "F11 from a full-screen start comes back to the window" status_has "screen window"
    check "at the remembered window scale" status_has "scale 2"
    WINDOW=$(xdotool search --name "^$PROBE_NAME 0\\.1\$" 2>/dev/null | tail -1)
    xdotool windowfocus --sync "$WINDOW" 2>/dev/null
    key Escape
    wait_exit "Esc on the title after a full-screen start"
fi
# A --scale on the command line asks for a window, whatever was remembered.
sed -i 's/^fullscreen = no$/fullscreen = yes/' "$CONFIG"
if start_play --scale 1; then
    check "--scale opens a window over a remembered full screen" status_has "screen window"
    check "at the scale asked for" status_has "scale 1"
    key Escape
    wait_exit "Esc on the title of a --scale start"
fi
finish
