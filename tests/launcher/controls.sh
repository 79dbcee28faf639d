# Keys the player changes, as a player changes them through an X server of the script's own:
# the Controls page is reached from the title by C and by its button; a line chosen with the
# keys takes the next key pressed, which is kept in the settings' [controls] section and
# named by --help; the new key fires in a game and the old one no longer does; a key another
# action has is refused with a word on the page; the defaults come back. Waits are on the
# status file, which says what the game was given in the last frame and what the page said.
source "$(dirname "$0")/playFlowLib.bash"

mkdir -p "$XDG_CONFIG_HOME/gamehost"
printf '[gamehost]\nhowto = yes\n' >"$CONFIG"

mouse_buttons_are() { grep -qx "mouse [0-9]* [0-9]* $1" "$STATUS" 2>/dev/null; }
# hold KEY CHECK...: the key held down until the check holds (at most 10 s), then let go.
hold() {
    local which=$1
    shift
    xdotool keydown --window "$WINDOW" "$which"
    wait_until 100 "$@"
    local held=$?
    xdotool keyup --window "$WINDOW" "$which" 2>/dev/null || xdotool keyup "$which"
    return $held
}
# The key is held for a second of game time and the game is never given a button.
gives_no_button() {
    local which=$1
    xdotool keydown --window "$WINDOW" "$which"
    local until=$(($(updates_now) + 60)) seen=0
    while updates_now_below "$until"; do
        mouse_buttons_are 0 || seen=1
        sleep 0.05
    done
    xdotool keyup --window "$WINDOW" "$which" 2>/dev/null || xdotool keyup "$which"
    [ "$seen" -eq 0 ]
}
updates_now_below() { [ "$(updates_now)" -lt "$1" ] 2>/dev/null; }
page_says() { grep -q "^controls .*$1" "$STATUS" 2>/dev/null; }
# line N: from the top of the page down to its N-th line (0 the first).
line() {
    key Home
    for _ in $(seq "$1"); do key Down; done
    wait_until 100 grep -q "^controls $2" "$STATUS"
}
# The left turret's line is the tenth, the right one's the eleventh.
FIRE_LEFT=9 FIRE_RIGHT=10

if start_play --scale 1; then
    check "the launcher opens on the title" status_has "state title"
    check "C opens the Controls page" press_until "state controls" c
    check "the left turret's line is chosen" line $FIRE_LEFT fire_left
    key Return
    check "Enter waits for a key" wait_until 100 page_says "fire_left waiting"
    key q
    check "Q is taken for the left turret" wait_until 100 page_says "Left turret (left button): Q"
    check "and kept in the settings at once" grep -qx "fire_left = Q" "$CONFIG"
    check "the right turret's line is chosen" line $FIRE_RIGHT fire_right
    key Return
    key q
    check "Q for the right turret is refused with a word" \
        wait_until 100 page_says "Q is already Left turret (left button): choose another"
    check "and the right turret keeps X" bash -c "! grep -q '^fire_right' '$CONFIG'"
    check "Esc goes back to the title" press_until "state title" Escape
    check "Enter plays" press_until "state running" Return
    status_updates_past 10
    check "the new key Q holds the left button" hold q mouse_buttons_are 1
    check "the old key Z no longer does" gives_no_button z
    check "X still holds the right button" hold x mouse_buttons_are 2
    press_until "state question" Escape
    press_until "state title" y
    key Escape
    wait_exit "Esc on the title"
fi

run_host --help
check "--help names the key the player chose" grep -q "Q fires the left turret" <(tr "\n" " " <"$WORK/out")

# Back to the defaults, on a page reached by a click on the title's Controls button.
if start_play --scale 1; then
    check "the title shows again" status_has "state title"
    xdotool mousemove --window "$WINDOW" 80 20
    status_updates_past "$(($(updates_now) + 5))"
    # A click that lands while the title's show has moved on to the demo only brings the
    # title back: it is clicked again until the page opens.
    for _ in 1 2 3; do
        click_at 80 20
        wait_until 100 grep -qx "state controls" "$STATUS" 2>/dev/null && break
    done
    check "a click on Controls opens the page" status_has "state controls"
    key End
    key Up
    check "the defaults line is chosen" wait_until 100 grep -q "^controls defaults" "$STATUS"
    key Return
    check "the page says the defaults are back" wait_until 100 page_says "back at its default"
    check "the settings hold no controls line" bash -c "! grep -q '^fire_left' '$CONFIG'"
    press_until "state title" Escape
    check "Enter plays" press_until "state running" Return
    status_updates_past 10
    check "Z holds the left button again" hold z mouse_buttons_are 1
    check "Q no longer does" gives_no_button q
    press_until "state question" Escape
    press_until "state title" y
    key Escape
    wait_exit "Esc on the title"
fi
run_host --help
check "--help names Z again" grep -q "Z fires the left turret" <(tr "\n" " " <"$WORK/out")
finish
