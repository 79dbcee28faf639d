# Damaged recordings, as a table: each is refused with one line naming the file, where it
# goes wrong and what, exit status 1, and no crash. Needs no display.
source "$(dirname "$0")/hostTestLib.bash"
require_file "$GAMEHOST"
require_file "$GAME_SO"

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

replay() {  # replay FILE: a headless replay with no display at all
    env -u DISPLAY timeout -k 5 120 "$GAMEHOST" --headless --replay "$1" >"$WORK/out" 2>"$WORK/err"
    RC=$?
    OUT=$(cat "$WORK/out")
    ERR=$(cat "$WORK/err")
}

replay "$GOOD"
check "the good recording replays (exit $RC: $ERR)" [ "$RC" -eq 0 ]
check "the good recording ends with its score" [ "$OUT" = "final score: 0" ]

size=$(stat -c %s "$GOOD")
header_end=$(head -7 "$GOOD" | wc -c)
before_end=$(head -15 "$GOOD" | wc -c)
# name # how the good file is changed # pattern of the one stderr line after the file name
cases=(
    "empty#head -c 0#the file is empty"
    "cut in the magic#head -c 9#line 1: cut off at byte 9"
    "cut after the header#head -c $header_end#line 7: cut off: the recording has no end line"
    "cut inside an event#head -c $((header_end + 12))#line 8: cut off at byte $((header_end + 12))"
    "cut before the end line#head -c $before_end#line 15: cut off: the recording has no end line"
    "cut inside the end line#head -c $((size - 3))#line 16: cut off at byte $((size - 3))"
    "wrong magic#sed 1s/gamehost-replay/gamehost-replai/#line 1: not a recording"
    "wrong format version#sed 1s/1\$/2/#line 1: format version 2, this gamehost reads version 1"
    "another game#sed 2s/Korvath/Othergame/#line 2: a recording of Othergame 1.0, not of Korvath 1.0"
    "another version of the game#sed 3s/1.0/9.9/#line 3: a recording of Korvath 9.9, not of Korvath 1.0"
    "no seed#sed 4d#line 4: expected 'seed ...'"
    "a seed too large#sed 4s/11/99999999999/#line 4: the seed '99999999999' is no number"
    "a garbled mouse line#sed '9s/200 200/2x0 200/'#line 9: expected 'm UPDATE X Y BUTTONS', found 'm 500 2x0 200 1'"
    "buttons out of range#sed 9s/1\$/9/#line 9: expected 'm UPDATE X Y BUTTONS'"
    "an update too large#sed 9s/500/99999999999999999999/#line 9: expected 'm UPDATE X Y BUTTONS'"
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
finish
