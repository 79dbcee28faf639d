# How a watched high score ends: `--watch N` in a window stays on its last frame with the
# game-over panel until Esc, as a replay watched from the table does, and the panel says
# what Esc does there: a replay from the table goes back to it, so its panel does not say
# "quit" as the one of `--watch` does. The panel is compared as the window shows it. A
# replay from the table played on from its start is kept, and its score is not entered.
source "$(dirname "$0")/playFlowLib.bash"
require_tools import convert

TABLE=$XDG_DATA_HOME/gamehost/$PROBE_NAME/scores.txt
RECORDINGS=$XDG_DATA_HOME/gamehost/$PROBE_NAME/recordings
export PROBE_OVER_AFTER=30
# The game-over panel as the window shows it at scale 1: 300x112 in the middle of 640x480.
panel_of() { timeout 20 import -window "$WINDOW" "$WORK/$1.ppm" && convert "$WORK/$1.ppm" -crop 300x112+170+184 +repage "$WORK/$1.panel.ppm"; }

if start_play --scale 1; then
    key Return
    check "a short game ends" status_has "state over"
    for letter in A C E; do key "$letter"; done
    key Return
    check "the name entered the table" bash -c "grep -qP '^300\\tACE\\t' '$TABLE'"
    key Escape
    check "back on the title" status_has "state title"
    key h
    check "the entry can be watched" status_has "watchable 1"
    # The pointer rests off the panel, where the viewer draws it.
    xdotool mousemove --window "$WINDOW" 600 450
    key Return
    check "the replay from the table ends on its last frame" status_has "replay 30 ended"
    check "and its game-over panel shows (state over)" status_has "state over"
    check "the table's replay's panel can be looked at" panel_of table
    key Escape
    check "Esc goes back to the table" status_has "state scores"
    # Played on from its start (Home, then T): a game of the player's, kept with the others,
    # whose score the table does not take.
    kept_before=$(find "$RECORDINGS" -name '*.rec' | wc -l)
    key Return
    check "the entry plays again" status_has "replay 30 ended"
    # The watching stands still, so the start stays shown until T.
    key p
    key Home
    check "Home goes back to its start" status_has "updates 0"
    key t
    check "T takes the game over there" status_has "taken over 0"
    check "the game played on ends" status_has "state over"
    key Escape
    check "Esc goes back to the table from it" status_has "state scores"
    check "whose score it does not enter ($(tr '\n' '|' <"$TABLE"))" [ "$(grep -c '' "$TABLE")" -eq 1 ]
    check "and it is kept with the player's games" \
        [ "$(find "$RECORDINGS" -name '*.rec' | wc -l)" -eq $((kept_before + 1)) ]
    key Escape
    key Escape
    wait_exit "Esc on the title"
fi

rm -f "$STATUS"
"$GAMEHOST" --game "$PROBE_SO" --watch 1 --scale 1 --status "$STATUS" --snapshots "$WORK/held.bmp" \
    --screenshot "$WORK/watched.bmp" >"$WORK/out" 2>"$WORK/err" &
GAME_PID=$!
WINDOW=$(timeout 20 xdotool search --sync --name "^$PROBE_NAME 0\\.1\$" 2>/dev/null | head -1)
check "--watch 1 opens a window ($(cat "$WORK/err"))" [ -n "$WINDOW" ]
if [ -n "$WINDOW" ]; then
    xdotool mousemove --window "$WINDOW" 600 450
    check "--watch 1 plays the entry to its end" status_has "replay 30 ended"
    # Still there after the end: a snapshot asked for now is saved from the held frame.
    kill -USR1 "$GAME_PID" 2>/dev/null
    check "and stays on its last frame (a snapshot is still taken)" wait_until 200 test -s "$WORK/held-1.bmp"
    check "with its game-over panel (state over)" status_has "state over"
    check "--watch's panel can be looked at" panel_of watch
    check "the table's panel says another thing than --watch's, which quits" \
        bash -c "[ -s '$WORK/table.panel.ppm' ] && [ -s '$WORK/watch.panel.ppm' ] &&
            ! cmp -s '$WORK/table.panel.ppm' '$WORK/watch.panel.ppm'"
    key Escape
    wait_exit "Esc on --watch's last frame"
    check "quits with status 0 (rc $RC; $(cat "$WORK/err"))" [ "$RC" -eq 0 ]
    ENTRY=$(find "$RECORDINGS" -name '*-300.rec' | head -1)
    run_host --game "$PROBE_SO" --replay "$ENTRY" --headless --screenshot "$WORK/replayed.bmp"
    check "the held frame is the last a replay without a window draws" cmp -s "$WORK/watched.bmp" "$WORK/replayed.bmp"
fi
finish
