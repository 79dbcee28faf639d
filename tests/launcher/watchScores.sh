# Every game played from the title is recorded, and a high score can be watched again: the
# entry's recording is kept beside the table and named after it, the table marks it, Enter
# plays it in the window and Esc comes back to the table; --scores marks it and --watch N
# replays it to its score and to the last frame a replay of the file itself draws. Games that
# enter no table are kept as the last ten only. A recording that is missing, damaged or of
# another version is said in one line, and the table still shows. Waits are on the status file.
source "$(dirname "$0")/playFlowLib.bash"

RECORDINGS=$XDG_DATA_HOME/gamehost/$PROBE_NAME/recordings
TABLE=$XDG_DATA_HOME/gamehost/$PROBE_NAME/scores.txt
export PROBE_OVER_AFTER=30
kept_count() { find "$RECORDINGS" -name '*.rec' | wc -l; }
# The file an entry of the table finds: its date, to the second, and its score.
entry_file() { sed -n "$1p" "$TABLE" | awk -F'\t' '{ d = $3; gsub(/[-:]/, "", d); print d "-" $1 ".rec" }'; }

rm -f "$PROBE_LOG"
if start_play --scale 1; then
    key Return
    check "a short game ends" status_has "state over"
    for letter in A C E; do key "$letter"; done
    key Return
    check "the name entered the table" bash -c "grep -qP '^300\\tACE\\t' '$TABLE'"
    ENTRY_FILE=$RECORDINGS/$(entry_file 1)
    check "the game's recording is named after its entry ($(ls "$RECORDINGS" 2>&1))" [ -f "$ENTRY_FILE" ]
    check "and holds the whole game" grep -qx 'end 30 300' "$ENTRY_FILE"
    # Eleven more games, each left without a name: no entry keeps them.
    for round in $(seq 2 12); do
        key Return
        # The title's check started the stand-in game once before the first game.
        check "game $round is played" wait_until 200 bash -c "[ \$(grep -c '^start' '$PROBE_LOG') -eq $((round + 1)) ]"
        check "game $round ends" status_has "state over"
        key Escape
    done
    key Escape
    check "back on the title" status_has "state title"
    check "the entry's recording and the last ten games are kept ($(kept_count))" [ "$(kept_count)" -eq 11 ]
    check "the entry's recording is still there" [ -f "$ENTRY_FILE" ]
    check "every game kept is whole" bash -c "for f in '$RECORDINGS'/*.rec; do grep -q '^end 30 300\$' \"\$f\" || exit 1; done"

    key h
    check "the high scores mark the entry with a recording" status_has "watchable 1"
    check "and choose it to watch" status_has "chosen 1"
    key Return
    check "Enter plays the entry's recording" status_has "replay 30 playing"
    check "to its end, where it stays" status_has "replay 30 ended"
    check "at the recorded score" status_has "score 300"
    key Escape
    check "Esc comes back to the high scores" status_has "state scores"

    # A recording gone bad while the table shows: one line, and the table stays.
    cp "$ENTRY_FILE" "$WORK/good.rec"
    printf 'gamehost-replay 1\ngame %s\nversion 9.9\nseed 1\nm 0 1 1 0\nend 30 300\n' "$PROBE_NAME" >"$ENTRY_FILE"
    key Return
    check "a recording of another version is said in a line" wait_until 200 grep -q '^note .*9\.9' "$STATUS"
    check "and the table still shows" status_has "state scores"
    cp "$WORK/good.rec" "$ENTRY_FILE"
    key Escape
    key Escape
    wait_exit "Esc on the title after watching"
    check "quitting after watching gives status 0 (rc $RC)" [ "$RC" -eq 0 ]
fi
unset PROBE_OVER_AFTER

run_host --game "$PROBE_SO" --scores
check "--scores marks the entry with a recording" grep -qE '^ +1\. +300  ACE .*\[replay\]$' "$WORK/out"
check "--scores says how to watch it" grep -q 'gamehost --watch N' "$WORK/out"

run_host --game "$PROBE_SO" --watch 1 --headless --screenshot "$WORK/watched.bmp"
check "--watch 1 replays the entry (rc $RC; $ERR)" [ "$RC" -eq 0 ]
check "to its score" grep -qx 'final score: 300' "$WORK/out"
run_host --game "$PROBE_SO" --replay "$ENTRY_FILE" --headless --screenshot "$WORK/replayed.bmp"
check "to the last frame a replay of the file draws" cmp -s "$WORK/watched.bmp" "$WORK/replayed.bmp"

# What cannot be watched is said in one line, status 1.
run_host --game "$PROBE_SO" --watch 2 --headless
check "an entry the table lacks (rc $RC)" [ "$RC" -eq 1 ]
check "is said in one line" one_line_error 'no entry 2 .*it has 1 entry'
mv "$ENTRY_FILE" "$WORK/moved.rec"
run_host --game "$PROBE_SO" --watch 1 --headless
check "a missing recording (rc $RC)" [ "$RC" -eq 1 ]
check "is said in one line" one_line_error 'entry 1 .* has no recording'
head -c 40 "$WORK/moved.rec" >"$ENTRY_FILE"
run_host --game "$PROBE_SO" --watch 1 --headless
check "a damaged recording (rc $RC)" [ "$RC" -eq 1 ]
check "is said in one line" one_line_error "$(basename "$ENTRY_FILE")"
run_host --game "$PROBE_SO" --watch 1 --set Speed=fast
check "--watch refuses --set (rc $RC)" [ "$RC" -eq 2 ]
finish
