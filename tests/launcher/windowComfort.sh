# The window as a player without a window manager meets it, through an X server of its own:
# keys reach a window that has just opened with the pointer outside it (at the first start
# and after F11 either way), and the pointer kept in the window (K on the title, remembered)
# cannot leave it while a game is played, but leaves freely at the title and in pause; left
# off, it never holds the pointer. R on the title turns "Reduce flashing" over, remembered.
# --watch of an entry that is not there says so before anything of sound. Waits are on the status file the launcher rewrites every
# frame.
source "$(dirname "$0")/playFlowLib.bash"

# Presses through the server's own keyboard (XTEST), as a player's keyboard does: they go
# to the window that has the focus, and to whatever is under the pointer when none has it.
server_key() { xdotool keydown "$1" && sleep 0.1 && xdotool keyup "$1"; }
# Starts the launcher for play without giving its window the focus: only the launcher asks.
start_unfocused() {
    rm -f "$STATUS"
    "$GAMEHOST" --game "$PROBE_SO" --status "$STATUS" --scale 1 "$@" >"$WORK/out" 2>"$WORK/err" &
    GAME_PID=$!
    WINDOW=$(timeout 20 xdotool search --sync --name "^$PROBE_NAME 0\\.1\$" 2>/dev/null | head -1)
    [ -n "$WINDOW" ] || { fail "no window appeared: $(cat "$WORK/err")"; return 1; }
}
pointer_at() { xdotool getmouselocation 2>/dev/null | sed -n 's/^x:\([0-9]*\) y:\([0-9]*\) .*/\1 \2/p'; }
# The pointer, sent far outside the 640x480 window at the top left of the screen, stays
# inside it (true) or goes there (false).
pointer_held() {
    xdotool mousemove 1500 1100
    sleep 0.2
    local x y
    read -r x y <<<"$(pointer_at)"
    [ "$x" -lt 640 ] && [ "$y" -lt 480 ]
}
pointer_free() {
    xdotool mousemove 1500 1100
    [ "$(pointer_at)" = "1500 1100" ]
}

# --- --watch N in a window: an entry that is not there is said first, and alone; the sound
# is started only for a run that goes on, so nothing is said of it before.
TABLE=$XDG_DATA_HOME/gamehost/$PROBE_NAME/scores.txt
mkdir -p "$(dirname "$TABLE")"
printf '300\tACE\t2026-12-01T10:00:00Z\n' >"$TABLE"
timeout -k 5 60 "$GAMEHOST" --game "$PROBE_SO" --watch 9 >"$WORK/out" 2>"$WORK/err"
RC=$?
check "--watch 9 of a table of one fails (status $RC)" test "$RC" = 1
check "its first line says there is no entry 9 ($(head -1 "$WORK/err"))" \
    bash -c "head -1 '$WORK/err' | grep -q '^gamehost: cannot watch: there is no entry 9 '"
check "and nothing is said of sound" bash -c "! grep -qi sound '$WORK/err'"
rm -f "$TABLE"

# --- the input focus: keys reach a fresh window though the pointer is elsewhere.
xdotool mousemove 1500 1100
if start_unfocused; then
    check "the title shows" status_has "state title"
    server_key h
    check "a key reaches the window just opened, the pointer outside it" status_has "state scores"
    server_key Escape
    check "and the next one" status_has "state title"
    server_key F11
    check "F11 goes full screen" status_has "screen full"
    server_key h
    check "a key reaches the full-screen window" status_has "state scores"
    server_key Escape
    check "back on the title" status_has "state title"
    server_key Return
    check "a game runs in full screen" status_has "state running"
    # F11 again only after a second of game time: closer than that it is the first one's echo.
    check "a second of game time passes" status_updates_past $(($(updates_now) + 61))
    server_key F11
    check "F11 comes back to the window" status_has "screen window"
    xdotool mousemove 1500 1100
    server_key p
    check "a key reaches the window come back from full screen, the pointer outside it" status_has "state paused"
    server_key Escape
    check "the quit question" status_has "state question"
    server_key y
    check "on the title again" status_has "state title"
    server_key Escape
    wait_exit "Esc on the title after the focus checks"
fi

# --- left off (the default), the pointer is never held, not even in play.
if start_play --scale 1; then
    key Return
    check "the game runs" status_has "state running"
    check "off, the pointer leaves the window during a game" pointer_free
    xdotool mousemove --window "$WINDOW" 300 200
    key Escape
    check "the quit question" status_has "state question"
    key y
    check "back on the title" status_has "state title"
    check "nothing remembered of the pointer unless chosen" bash -c "! grep -q '^keeppointer' '$CONFIG'"
    # K on the title turns it on, and it is remembered.
    key k
    check "K keeps the pointer from now on, remembered" wait_until 100 grep -qx "keeppointer = yes" "$CONFIG"
    check "at the title the pointer stays free" pointer_free
    xdotool mousemove --window "$WINDOW" 300 200
    key Return
    check "a game runs" status_has "state running"
    check "while a game is played the pointer stays inside the window" pointer_held
    key p
    check "paused" status_has "state paused"
    check "in pause the pointer is free" pointer_free
    xdotool mousemove --window "$WINDOW" 300 200
    key p
    check "playing again" status_has "state running"
    check "held again once the game goes on" pointer_held
    key Escape
    check "the quit question" status_has "state question"
    check "the question leaves it free" pointer_free
    xdotool mousemove --window "$WINDOW" 300 200
    key y
    check "the title" status_has "state title"
    key Escape
    wait_exit "Esc on the title with the pointer kept"
    check "and at the end the launcher lets go of it" pointer_free
fi
# The next start remembers it.
if start_play --scale 1; then
    key Return
    check "a game of the next start runs" status_has "state running"
    check "the remembered choice holds the pointer" pointer_held
    key Escape
    key y
    check "the title of the next start" status_has "state title"
    key k
    check "K again lets it be, remembered" wait_until 100 grep -qx "keeppointer = no" "$CONFIG"
    xdotool mousemove --window "$WINDOW" 300 200
    key Return
    check "and a game runs" status_has "state running"
    check "with the pointer free" pointer_free
    xdotool mousemove --window "$WINDOW" 300 200
    key Escape
    key y
    check "the title at last" status_has "state title"
    # R turns "Reduce flashing" over, remembered beside it.
    key r
    check "R reduces flashing, remembered" wait_until 100 grep -qx "reduceflashing = yes" "$CONFIG"
    key r
    check "R again lets the pictures flash, remembered" wait_until 100 grep -qx "reduceflashing = no" "$CONFIG"
    key Escape
    wait_exit "Esc on the title after K twice"
fi
finish
