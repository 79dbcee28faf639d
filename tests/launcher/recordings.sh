# Damaged recordings, as a table: each is refused with one line naming the file, where it
# goes wrong and what, exit status 1, and no crash. Recordings cut short play as far as they
# go; files of the largest size are read within a small memory limit; a paused stretch goes
# by at once; --record writes only what --replay reads and replaces no file unless told to.
# Needs no display.
source "$(dirname "$0")/hostTestLib.bash"
require_file "$GAMEHOST"
require_file "$GAME_SO"
require_file "$PROBE_SO"

# A good recording of seed 11: shots from both turrets, a run of two small motions (+1,+1
# then +2,+2), replayed to update 800.
GOOD=$WORK/good.rec
cat >"$GOOD" <<'REC'
gamehost-replay 1
game Korvath
version 1.0
seed 11
option Particles=2000
option Volume=MID
option Bonus=1500
m 0 320 240 0
m 500 200 200 1
m 510 200 200 0
m 520 440 150 2
m 530 440 150 0
~ PPQQ
m 600 300 100 1
m 606 300 100 0
end 800 0
REC

# Every replay runs within this much address space: a recording is read as a stream and its
# events kept compactly, so even the largest file takes a few tens of megabytes. (Sanitizer
# builds reserve terabytes of address space up front, so there the replays run unlimited.)
MEMORY_LIMIT=$((256 * 1024))
grep -qx 'KORVATH_SANITIZE:BOOL=ON' "$BUILD_DIR/CMakeCache.txt" && MEMORY_LIMIT=unlimited

replay() {  # replay FILE [ARGS...]: a headless replay with no display at all, memory limited
    local file=$1; shift
    env -u DISPLAY timeout -k 5 120 bash -c 'ulimit -v "$1" && shift && exec "$@"' limit "$MEMORY_LIMIT" \
        "$GAMEHOST" --headless --replay "$file" "$@" >"$WORK/out" 2>"$WORK/err"
    RC=$?
    OUT=$(cat "$WORK/out")
    ERR=$(cat "$WORK/err")
}

# The update count the last replay's status file ended with.
status_updates() { sed -n 's/^updates //p' "$WORK/status"; }

replay "$GOOD"
check "the good recording replays (exit $RC: $ERR)" [ "$RC" -eq 0 ]
check "the good recording ends with its score" [ "$OUT" = "final score: 0" ]

size=$(stat -c %s "$GOOD")
header_end=$(head -7 "$GOOD" | wc -c)
with_nul() { cat "$1"; printf '\0'; }
pad() { printf '%*s' "$1" ''; }  # pad N: N spaces
# name # how the good file is changed # pattern of the one stderr line after the file name
cases=(
    "empty#head -c 0#the file is empty"
    "cut in the magic#head -c 9#line 1: cut off in the header, at byte 9: there is nothing to play"
    "cut in the header#head -c $((header_end - 3))#line 7: cut off at byte $((header_end - 3)), before the first update"
    "cut after the header#head -c $header_end#line 7: cut off at byte $header_end, before the first update"
    "cut inside the first event#head -c $((header_end + 12))#line 8: cut off at byte $((header_end + 12)), before the first update"
    "wrong magic#sed 1s/gamehost-replay/gamehost-replai/#line 1: not a recording"
    "wrong format version#sed 1s/1\$/3/#line 1: format version 3, this gamehost reads versions 1 to 2"
    "another game#sed 2s/Korvath/Othergame/#line 2: a recording of Othergame 1.0, not of Korvath 1.0"
    "another version of the game#sed 3s/1.0/9.9/#line 3: a recording of Korvath 9.9, not of Korvath 1.0"
    "no seed#sed 4d#line 4: expected 'seed ...'"
    "a seed too large#sed 4s/11/99999999999/#line 4: the seed '99999999999' is no number"
    "a garbled mouse line#sed '9s/200 200/2x0 200/'#line 9: expected 'm UPDATE X Y BUTTONS', found 'm 500 2x0 200 1'"
    "buttons out of range#sed 9s/1\$/9/#line 9: expected 'm UPDATE X Y BUTTONS'"
    "an update too large#sed 9s/500/99999999999999999999/#line 9: update 99999999999999999999 is past the longest game"
    "an update of 19 digits#sed 9s/500/1234567890123456789/#line 9: update 1234567890123456789 is past the longest game a recording holds"
    "a score of 19 digits#sed '\$s/800 0/800 9999999999999999999/'#line 16: expected 'end UPDATES SCORE', found 'end 800 9999999999999999999'"
    "a negative score of 19 digits#sed '\$s/800 0/800 -9223372036854775808/'#line 16: expected 'end UPDATES SCORE'"
    "a coordinate of 19 digits#sed '9s/200 200/9223372036854775807 200/'#line 9: expected 'm UPDATE X Y BUTTONS'"
    "an end past the longest game, after a pause#sed '\$s/.*/p 900\\nend 1000000000000 0/'#line 17: update 1000000000000 is past the longest game a recording holds"
    "a line of 512 bytes#sed '10s/\$/$(pad 497)/'#line 10: a line longer than 511 bytes\$"
    "a stray NUL after the end#with_nul#line 17: more after the end line\$"
    "an unknown line#sed '10s/.*/z 510/'#line 10: unknown line 'z 510'"
    "updates going backwards#sed 10s/510/490/#line 10: update 490 comes after update 500"
    "an end before the last event#sed '\$s/800/100/'#line 16: the end at update 100 comes before update 606"
    "a garbled end line#sed '\$s/800 0/800/'#line 16: expected 'end UPDATES SCORE'"
    "more after the end#sed '\$a m 900 1 1 0'#line 17: more after the end line"
    "a garbled run of motions#sed '13s/.*/~ PQQ/'#line 13: expected '~ ' and pairs of motions"
    "a motion out of range#sed '13s/.*/~  P/'#line 13: a motion out of range at byte 3"
    "a run before any mouse line#sed '8i ~ PP'#line 8: a run of motions with no mouse line before it"
    "a run going back before a pause#sed '12a p 560'#line 14: update 531 comes after update 560"
    "binary junk#sed '11s/.*/\x01\x02\x7f/'#line 11: unreadable characters"
    "an unknown option choice#sed 6s/MID/LOUD/#unknown choice 'LOUD' for Volume"
    "a replay that goes astray#sed '\$s/800 0/800 15/'#the replay ended at update 800 with score 0, the recording at update 800 with score 15"
)
for entry in "${cases[@]}"; do
    IFS='#' read -r name how pattern <<<"$entry"
    bad=$WORK/bad.rec
    eval "$how" '"$GOOD"' >"$bad"
    replay "$bad"
    check "[$name] exit status 1 (was $RC)" [ "$RC" -eq 1 ]
    check "[$name] ended cleanly" ended_cleanly
    check "[$name] one line naming the file and the fault" one_line_error "$bad: .*$pattern"
done

# Files that are no recording at all: missing, a folder, a FIFO (which must not block).
mkfifo "$WORK/fifo.rec"
mkdir "$WORK/folder.rec"
for entry in "missing.rec#cannot open the recording" "folder.rec#not a regular file" "fifo.rec#not a regular file"; do
    IFS='#' read -r name pattern <<<"$entry"
    replay "$WORK/$name"
    check "[$name] exit status 1 (was $RC)" [ "$RC" -eq 1 ]
    check "[$name] one line naming it" one_line_error "$WORK/$name: $pattern"
done

# A recording too large for any game is refused before it is read.
truncate -s 100M "$WORK/huge.rec"
replay "$WORK/huge.rec"
check "[huge] exit status 1 (was $RC)" [ "$RC" -eq 1 ]
check "[huge] refused by its size" one_line_error "larger than any game makes"

# Files of the largest size a recording may have: 64 MB of newlines is refused at its first
# line, and 64 MB of events (all due at once, so the replay is short) plays, both within the
# memory limit. Keeping either whole in memory takes gigabytes.
largest=$((64 * 1024 * 1024))
head -c "$largest" /dev/zero | tr '\0' '\n' >"$WORK/newlines.rec"
replay "$WORK/newlines.rec"
check "[64 MB of newlines] exit status 1 (was $RC)" [ "$RC" -eq 1 ]
check "[64 MB of newlines] ended cleanly" ended_cleanly
check "[64 MB of newlines] one line: not a recording" one_line_error "newlines.rec: line 1: not a recording"
{
    head -8 "$GOOD"
    yes 'm 1 320 240 1' | head -n $(((largest - 300) / 14))
    echo 'end 2 0'
} >"$WORK/largest.rec"
replay "$WORK/largest.rec"
check "[64 MB of events] replayed within the memory limit (exit $RC: $ERR)" [ "$RC" -eq 0 ]
check "[64 MB of events] ended cleanly" ended_cleanly
check "[64 MB of events] with its score" [ "$OUT" = "final score: 0" ]
rm -f "$WORK/newlines.rec" "$WORK/largest.rec"

# Variants a recording may come in: Windows line ends, and the longest line (511 bytes).
# name # how the good file is changed
variants=(
    "Windows line ends#sed 's/\$/\r/'"
    "a line of 511 bytes#sed '10s/\$/$(pad 496)/'"
)
for entry in "${variants[@]}"; do
    IFS='#' read -r name how <<<"$entry"
    eval "$how" '"$GOOD"' >"$WORK/variant.rec"
    replay "$WORK/variant.rec"
    check "[$name] replays (exit $RC: $ERR)" [ "$RC" -eq 0 ]
    check "[$name] nothing on stderr" [ -z "$ERR" ]
    check "[$name] with its score" [ "$OUT" = "final score: 0" ]
done

# Cut short, as a killed game leaves it (no end line, or a last line cut mid-way), a
# recording plays its whole lines up to the last update they name, says so in one line, and
# exits 0: it has no final score to check. A line cut mid-way is never trusted, even when
# what is left of it reads as a line ('~ PP' of '~ PPQQ').
# name # bytes kept # the updates played
line_end() { head -"$1" "$GOOD" | wc -c; }
cuts=(
    "after a mouse line#$(line_end 9)#501"
    "inside a mouse line#$(($(line_end 9) + 5))#501"
    "inside a run of motions#$(($(line_end 12) + 4))#531"
    "after a run of motions#$(line_end 13)#533"
    "before the end line#$(line_end 15)#607"
    "inside the end line#$((size - 3))#607"
)
for entry in "${cuts[@]}"; do
    IFS='#' read -r name bytes updates <<<"$entry"
    head -c "$bytes" "$GOOD" >"$WORK/cut.rec"
    rm -f "$WORK/status"
    replay "$WORK/cut.rec" --status "$WORK/status"
    check "[cut $name] exit status 0 (was $RC: $ERR)" [ "$RC" -eq 0 ]
    check "[cut $name] ended cleanly" ended_cleanly
    check "[cut $name] says so in one line" one_line_error "cut.rec: cut short .*playing the $updates updates it holds"
    check "[cut $name] played to update $updates (was $(status_updates))" [ "$(status_updates)" = "$updates" ]
    check "[cut $name] with the score there" [ "$OUT" = "final score: 0" ]
done

# A game that ends before the last update its recording names has gone astray, cut short or
# not: nothing is recorded after a game ends. (The probe is over after 50 updates here.)
printf 'gamehost-replay 1\ngame Probe\nversion 0.1\nseed 4\nm 0 320 240 0\nm 100 10 10 0\n' >"$WORK/astray.rec"
PROBE_OVER_AFTER=50 replay "$WORK/astray.rec" --game "$PROBE_SO"
check "[cut short, astray] exit status 1 (was $RC)" [ "$RC" -eq 1 ]
check "[cut short, astray] says where each ended" grep -qE \
    '^gamehost: .*astray.rec: the replay ended at update 50 with score 500, the recording at update 101 \(cut short\)$' \
    "$WORK/err"

# A paused game with its end a week of game time away: the paused stretch goes by at once.
# The probe counts the Update calls it gets, which stay few; Korvath's replay reaches its end.
paused_recording() {  # paused_recording GAME VERSION
    printf 'gamehost-replay 1\ngame %s\nversion %s\nseed 4\nm 0 320 240 0\np 10\nm 20 100 100 0\nend %d 0\n' \
        "$1" "$2" 36288000
}
paused_recording Korvath 1.0 >"$WORK/paused.rec"
rm -f "$WORK/status"
replay "$WORK/paused.rec" --status "$WORK/status"
check "[a week paused] replayed (exit $RC: $ERR)" [ "$RC" -eq 0 ]
check "[a week paused] to its end (update $(status_updates))" [ "$(status_updates)" = 36288000 ]
check "[a week paused] with its score" [ "$OUT" = "final score: 0" ]
paused_recording Probe 0.1 >"$WORK/paused-probe.rec"
rm -f "$WORK/status" "$WORK/probe.log"
PROBE_LOG=$WORK/probe.log replay "$WORK/paused-probe.rec" --game "$PROBE_SO" --status "$WORK/status"
check "[a week paused, the probe] ended cleanly" ended_cleanly
check "[a week paused, the probe] to its end (update $(status_updates))" [ "$(status_updates)" = 36288000 ]
probe_updates=$(sed -n 's/^destroy updates=\([0-9]*\) .*/\1/p' "$WORK/probe.log")
check "[a week paused, the probe] few Update calls (was '$probe_updates')" [ -n "$probe_updates" ] &&
    check "[a week paused, the probe] under 1000 Update calls (was $probe_updates)" [ "$probe_updates" -lt 1000 ]

# A game whose name a recording cannot hold is refused before it is played, and no file is
# made; the longest name that fits is recorded and replays.
# name # PROBE_NAME # pattern of the refusal (empty: recorded)
long_name=$(printf 'n%.0s' $(seq 506))
names=(
    "a line break#Pro"$'\n'"be#the game's name 'Pro\\\\nbe' holds a line break"
    "507 bytes#${long_name}x#the game's name .* is 507 bytes long; a recording holds at most 506"
    "506 bytes#${long_name}#"
)
for entry in "${names[@]}"; do
    IFS='#' read -r -d '' name game pattern <<<"$entry"
    pattern=${pattern%$'\n'}
    rm -f "$WORK/named.rec"
    PROBE_NAME=$game run_host --game "$PROBE_SO" --headless --frames 30 --record "$WORK/named.rec"
    if [ -n "$pattern" ]; then
        check "[name of $name] refused with exit status 1 (was $RC)" [ "$RC" -eq 1 ]
        check "[name of $name] one line saying why" one_line_error "cannot record into .*named.rec: $pattern"
        check "[name of $name] no game was played" [ -z "$OUT" ]
        check "[name of $name] no file was made" [ ! -e "$WORK/named.rec" ]
    else
        check "[name of $name] recorded (exit $RC: $ERR)" [ "$RC" -eq 0 ]
        PROBE_NAME=$game replay "$WORK/named.rec" --game "$PROBE_SO"
        check "[name of $name] replays (exit $RC: $ERR)" [ "$RC" -eq 0 ]
    fi
done

# --record never replaces a file that is there unless --overwrite says so.
cp "$GOOD" "$WORK/precious.rec"
run_host --headless --frames 50 --seed 3 --record "$WORK/precious.rec"
check "[--record onto a file] exit status 1 (was $RC)" [ "$RC" -eq 1 ]
check "[--record onto a file] one line saying so" \
    one_line_error "will not record into .*precious.rec: the file is there already \(--overwrite replaces it\)"
check "[--record onto a file] no game was played" [ -z "$OUT" ]
check "[--record onto a file] the file is untouched" cmp -s "$GOOD" "$WORK/precious.rec"

# A --record whose header cannot be written (a full disk; here a file size limit, its signal
# ignored) says why and leaves no empty file behind to refuse the next try.
rm -f "$WORK/full.rec"
ERR=$(bash -c 'trap "" XFSZ; ulimit -f 0; exec "$@"' limit "$GAMEHOST" --headless --frames 30 --seed 3 \
    --record "$WORK/full.rec" 2>&1 >/dev/null)
RC=$?
ERR=$(grep -v "$SOUND_NOTICE" <<<"$ERR")
check "[--record on a full disk] exit status 1 (was $RC)" [ "$RC" -eq 1 ]
check "[--record on a full disk] one line with the cause: $ERR" \
    bash -c '[ "$(printf "%s\n" "$1" | wc -l)" -eq 1 ] && grep -q "^gamehost: .*full.rec: File too large$" <<<"$1"' - "$ERR"
check "[--record on a full disk] no empty recording is left" [ ! -e "$WORK/full.rec" ]
run_host --headless --frames 30 --seed 3 --record "$WORK/full.rec"
check "[--record on a full disk] the next try records (exit $RC: $ERR)" grep -qE '^end 30 ' "$WORK/full.rec"
run_host --headless --frames 50 --seed 3 --record "$WORK/precious.rec" --overwrite
check "[--record --overwrite] exit status 0 (was $RC: $ERR)" [ "$RC" -eq 0 ]
check "[--record --overwrite] the new recording is there" grep -qx 'end 50 0' "$WORK/precious.rec"
check "[--record --overwrite] nothing left beside it" [ -z "$(ls "$WORK" | grep 'precious.rec.')" ]
replay "$WORK/precious.rec"
check "[--record --overwrite] the new recording replays (exit $RC: $ERR)" [ "$RC" -eq 0 ]
run_host --headless --frames 50 --overwrite
check "[--overwrite without --record] exit status 2 (was $RC)" [ "$RC" -eq 2 ]
check "[--overwrite without --record] one line" one_line_error "--overwrite goes with --record"

# A choice by its number ('#5') is what a recording keeps for a choice past the captions; on
# the command line it is refused, with the valid choices.
run_host --headless --frames 5 --set Bonus=#5
check "[--set Bonus=#5] exit status 2 (was $RC)" [ "$RC" -eq 2 ]
check "[--set Bonus=#5] one line with the valid choices" \
    one_line_error "--set Bonus=#5: .*valid choices for Bonus: 500\|1000\|1500\|2000\|2500\|3000$"
check "[--set Bonus=#5] no game was played" [ -z "$OUT" ]
finish
