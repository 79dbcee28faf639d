# The launcher as a player meets it, driven through an X server of its own with real key
# presses and clicks: the title screen changes an option, Play starts the stand-in game, P,
# a click and the window losing focus pause and resume it, Esc then N plays on, Esc then Y
# goes back to the title, Esc there quits; the choice is remembered, shown on the next start
# and by --list-options, --set wins for one run without being saved. At scale 2 a pointer
# at window pixel (2x, 2y) reaches the game at (x, y). A game that ends asks for a name,
# enters the table, and --scores lists it. Waits are on the status file the launcher
# rewrites every frame, so a slow machine only makes it slower.
source "$(dirname "$0")/hostTestLib.bash"
require_file "$GAMEHOST"
require_file "$PROBE_SO"
for tool in Xvfb xdotool xmessage; do
    command -v "$tool" >/dev/null ||
        { echo "FAIL: $tool is not installed (scripts/deps.sh installs it)" >&2; exit 1; }
done

GAME_PID=""
X_PID=""
OTHER_PID=""
cleanup() {
    [ -n "$OTHER_PID" ] && kill "$OTHER_PID" 2>/dev/null
    if [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null; then
        for _ in $(seq 30); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$GAME_PID" 2>/dev/null
    fi
    [ -n "$X_PID" ] && kill "$X_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

# Keys repeat only after 20 s: a loaded machine that holds a press longer than the usual
# 0.66 s must not type it twice.
own_x 1600x1200 -ardelay 20000 || exit 1

export PROBE_NAME="Flow-$$"
export PROBE_LOG=$WORK/probe.log
STATUS=$WORK/status
CONFIG=$XDG_CONFIG_HOME/gamehost/gamehost.cfg

# Starts the launcher for play with the stand-in game and the given arguments; sets
# GAME_PID and WINDOW.
start_play() { start_game "$PROBE_SO" "^$PROBE_NAME 0\\.1\$" "$@"; }
start_game() {
    local so=$1 title=$2
    shift 2
    rm -f "$STATUS"
    "$GAMEHOST" --game "$so" --status "$STATUS" "$@" >"$WORK/out" 2>"$WORK/err" &
    GAME_PID=$!
    WINDOW=$(timeout 20 xdotool search --sync --name "$title" 2>/dev/null | head -1)
    [ -n "$WINDOW" ] || { fail "no window appeared: $(cat "$WORK/err")"; return 1; }
    xdotool windowfocus --sync "$WINDOW" 2>/dev/null
    return 0
}
# status_has LINE: up to 20 s for the status file to hold exactly that line.
status_has() {
    for _ in $(seq 200); do
        grep -qx "$1" "$STATUS" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "  status never showed '$1'; it says:" >&2
    sed 's/^/    /' "$STATUS" >&2
    return 1
}
# The update count grows past what it is now: the game runs.
updates_now() { sed -n 's/^updates //p' "$STATUS" 2>/dev/null; }
status_updates_past() {  # status_updates_past N: up to 60 s for the update count to pass N
    for _ in $(seq 600); do
        [ "$(updates_now)" -gt "$1" ] 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}
updates_grow() {
    local from
    from=$(updates_now)
    for _ in $(seq 200); do
        [ "$(updates_now)" -gt "$((from + 5))" ] 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}
# A key press held long enough for Allegro's input thread to see it.
# The release goes to the server itself when the window is gone (the key quit the
# launcher): a key left down would reach the next launcher as pressed.
key() {
    xdotool keydown --window "$WINDOW" "$1" && sleep 0.1 &&
        { xdotool keyup --window "$WINDOW" "$1" 2>/dev/null || xdotool keyup "$1"; }
}
click_at() {
    xdotool mousemove --window "$WINDOW" "$1" "$2" && sleep 0.1 &&
        xdotool mousedown 1 && sleep 0.1 && xdotool mouseup 1
}
wait_exit() {
    for _ in $(seq 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$GAME_PID" 2>/dev/null; then
        fail "$1: the launcher did not quit"
        kill "$GAME_PID"
    fi
    wait "$GAME_PID"
    RC=$?
    GAME_PID=""
    check "$1: no crash or sanitizer report" \
        bash -c "! grep -qE 'AddressSanitizer|LeakSanitizer|runtime error:|Segmentation fault' '$WORK/err'"
}
log_count() { grep -c "$1" "$PROBE_LOG" 2>/dev/null; true; }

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

# --- a game that ends: the score enters the table with a name, then play again and title
export PROBE_OVER_AFTER=30
rm -f "$PROBE_LOG"
if start_play --scale 1; then
    key Return
    check "a short game ends" status_has "state over"
    for letter in A C E; do key "$letter"; done
    key Return
    check "the name entered the table" bash -c "grep -qP '^300\\tACE\\t' '$XDG_DATA_HOME/gamehost/$PROBE_NAME/scores.txt'"
    key Return
    check "Play again starts a fresh game" status_has "state running"
    check "which ends too" status_has "state over"
    key Escape
    key Escape
    check "Esc skips the name, Esc again goes to the title" status_has "state title"
    check "two games were started after the title's check ($(log_count '^start'))" [ "$(log_count '^start')" -eq 3 ]
    key Escape
    wait_exit "Esc on the title after games"
    check "quitting after games gives status 0 (rc $RC)" [ "$RC" -eq 0 ]
fi
unset PROBE_OVER_AFTER
run_host --game "$PROBE_SO" --scores
check "--scores lists the entry" grep -q 'ACE' "$WORK/out"
check "--scores says nothing on stderr" [ -z "$ERR" ]
DISPLAY= run_host --game "$PROBE_SO" --scores
check "--scores needs no display (rc $RC)" [ "$RC" -eq 0 ]
check "--scores without a display lists the entry too" grep -q 'ACE' "$WORK/out"

# --- the real game: its attract demo plays behind the title, and again after a game
demo_now() { sed -n 's/^demo //p' "$STATUS" 2>/dev/null; }
demo_plays() {
    local from
    from=$(demo_now)
    for _ in $(seq 200); do
        [ "$(demo_now)" -gt "$((from + 5))" ] 2>/dev/null && return 0
        sleep 0.1
    done
    echo "  the demo did not play: $(demo_now)" >&2
    return 1
}
if [ -e "$RUN_DIR/games/korvath/demo.rec" ] && start_game "$GAME_SO" '^Korvath ' --scale 1; then
    check "the title comes up" status_has "state title"
    check "the demo plays behind the title" demo_plays
    key Down
    key Right
    check "a choice made over the demo" status_has "option Volume HIGH"
    key Return
    check "Play starts the real game" status_has "state running"
    check "no demo while playing" status_has "demo none"
    key Escape
    status_has "state question" >/dev/null
    key y
    check "back on the title" status_has "state title"
    check "the demo plays again" demo_plays
    check "the player's choice outlives the demo" status_has "option Volume HIGH"
    key Escape
    wait_exit "Esc on the real game's title"
    check "the real game's title quits with status 0 (rc $RC)" [ "$RC" -eq 0 ]
    check "the choice is remembered" grep -qx "Volume = HIGH" "$CONFIG"
fi

# --- --seed N from the title is the very game that --seed N plays without it. The pointer
# rests where a headless run keeps it, so both games see the same input; the status file
# says at which update the title's game drew its last picture, and what it looked like.
picture_after() {  # picture_after N: waits for a picture drawn after update N; prints "U DIGEST"
    local line
    for _ in $(seq 900); do
        line=$(sed -n 's/^picture //p' "$STATUS" 2>/dev/null)
        [ "${line%% *}" -gt "$1" ] 2>/dev/null && { echo "$line"; return 0; }
        sleep 0.1
    done
    echo "  no picture after update $1: $(cat "$STATUS")" >&2
    return 1
}
rm -f "$CONFIG"
if start_game "$GAME_SO" '^Korvath ' --scale 1 --seed 5; then
    status_has "state title" >/dev/null
    xdotool mousemove --window "$WINDOW" 320 240
    key Return
    check "--seed 5: Play starts the game" status_has "state running"
    check "--seed 5: the pointer rests in the middle" status_has "mouse 320 240 0"
    # Past the intro, with the first enemy missiles in the sky.
    shown=$(picture_after 600)
    key Escape
    status_has "state question" >/dev/null
    key y
    status_has "state title" >/dev/null
    key Escape
    wait_exit "--seed 5 from the title"
    run_host --game "$GAME_SO" --seed 5 --headless --frames "${shown%% *}" --status "$WORK/headless.status"
    check "--seed 5 without the title ran (rc $RC; $ERR)" [ "$RC" -eq 0 ]
    check "--seed 5 draws the same picture at update ${shown%% *} from the title and without it" \
        grep -qx "picture $shown" "$WORK/headless.status"
fi
finish
