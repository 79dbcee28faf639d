# A game that ends, as a player meets it through an X server of its own: the score enters
# the table with the name typed, Play again starts a fresh game, Esc skips the name and goes
# back to the title; --scores lists the entry, with a display or without one. Waits are on
# the status file the launcher rewrites every frame.
source "$(dirname "$0")/playFlowLib.bash"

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
finish
