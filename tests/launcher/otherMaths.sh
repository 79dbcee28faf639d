# A recording says which maths it was played with. Where atan2 and sincos round otherwise (a
# stand-in library, preloaded), a replay is refused before it plays, in one line naming both
# fingerprints; --replay-anyway plays it all the same and says where it ended against the
# recording; a recording of the older format, which does not say, plays as it always did.
# Needs no display.
source "$(dirname "$0")/hostTestLib.bash"
require_file "$GAMEHOST"
require_file "$GAME_SO"
OTHER_MATHS=$BUILD_DIR/tests/othermaths.so
require_file "$OTHER_MATHS"
DEMO=$RUN_DIR/games/korvath/demo.rec
require_file "$DEMO"

# The stand-in library comes first; a sanitizer runtime then does not, which it allows when told.
elsewhere() { LD_PRELOAD=$OTHER_MATHS ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 "$@"; }
RECORDED=$(sed -n 's/^maths //p' "$DEMO")
read -r _ END_UPDATE END_SCORE < <(grep '^end ' "$DEMO")
check "the recording says its maths" [ -n "$RECORDED" ]

run_host --game "$GAME_SO" --headless --replay "$DEMO"
check "here it replays (rc $RC; $ERR)" [ "$RC" -eq 0 ]
check "to its recorded score" grep -qx "final score: $END_SCORE" "$WORK/out"

elsewhere run_host --game "$GAME_SO" --headless --replay "$DEMO"
check "with other maths it is refused (rc $RC)" [ "$RC" -eq 1 ]
check "in one line naming both fingerprints" \
    one_line_error "was recorded with other maths \\(fingerprint $RECORDED, here [0-9a-f]{16}\\).*--replay-anyway"
check "the other fingerprint is another" bash -c "! grep -q 'here $RECORDED' '$WORK/err'"
check "before it plays" [ -z "$OUT" ]

elsewhere run_host --game "$GAME_SO" --headless --replay "$DEMO" --replay-anyway
check "--replay-anyway plays it (rc $RC)" grep -q '^final score: ' "$WORK/out"
check "and says it plays with other maths" grep -q 'was recorded with other maths.*playing it all the same' "$WORK/err"
check "the game went elsewhere, and the end says where ($ERR)" \
    grep -qE "the replay ended at update [0-9]+ with score [0-9]+, the recording at update $END_UPDATE with score $END_SCORE" "$WORK/err"
check "which fails the run (rc $RC)" [ "$RC" -eq 1 ]

# A recording of the older format holds no fingerprint: it plays anywhere, as before.
{ echo 'gamehost-replay 1'; grep -v -e '^gamehost-replay ' -e '^maths ' "$DEMO"; } >"$WORK/old.rec"
elsewhere run_host --game "$GAME_SO" --headless --replay "$WORK/old.rec" --frames 100
check "an older recording is not refused (rc $RC; $ERR)" [ "$RC" -eq 0 ]
check "and not warned about" bash -c "! grep -q 'other maths' '$WORK/err'"
finish
