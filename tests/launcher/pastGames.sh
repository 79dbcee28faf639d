# Games recorded by an earlier build of the game must replay exactly: the same score and the
# same last frame, byte for byte, with every frame drawn on the way. The recordings in
# pastGames/ were made by the lab's bots with the game as it was before its frame work (its
# own rand() stream, particles and hit tests); their results were written down then. Any
# change to what the game draws, to the order of its random numbers or to an outcome shows
# up here. Needs no display.
source "$(dirname "$0")/hostTestLib.bash"
require_file "$GAMEHOST"
require_file "$GAME_SO"
unset DISPLAY

PAST=$(cd "$(dirname "$0")/pastGames" && pwd)
while read -r recording score checksum; do
    case $recording in '#'* | '') continue ;; esac
    shot=$WORK/${recording%.rec}.bmp
    status=$WORK/${recording%.rec}.status
    # Slow under the sanitizers (tens of thousands of frames drawn): a timeout of its own.
    timeout -k 5 280 "$GAMEHOST" --headless --draw-all --replay "$PAST/$recording" \
        --screenshot "$shot" --status "$status" >"$WORK/out" 2>"$WORK/err"
    RC=$?
    check "$recording: the replay ends cleanly (status $RC)" ended_cleanly
    check "$recording: the replay ends without a message" test ! -s "$WORK/err"
    got_score=$(sed -n 's/^score //p' "$status" 2>/dev/null)
    check "$recording: score $got_score, recorded $score" test "$got_score" = "$score"
    got_checksum=$(md5sum <"$shot" 2>/dev/null | cut -d' ' -f1)
    check "$recording: last frame $got_checksum, recorded $checksum" test "$got_checksum" = "$checksum"
done <"$PAST/expected.txt"
# Both recordings were found and played.
check "two recordings replayed" test "$checks" -ge 8
finish
