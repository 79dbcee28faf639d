# korvath-lab --video EXT: the study's best and worst games made into videos beside their
# recordings, one frame an update of each; an unknown kind, or a shard, refused at once.
# Run as: bash labVideos.sh RUN_DIR
source "$(dirname "$0")/../testLib.bash"
RUN_DIR=$(cd "${1:?run folder}" && pwd)
LAB=$RUN_DIR/korvath-lab
require_file "$LAB"
require_file "$RUN_DIR/gamehost"
require_tools ffprobe gnuplot
unset DISPLAY

frames() { ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "$1"; }

# Two idle games cut off at 600 updates: the best and the worst are both 600 updates long.
timeout -k 5 600 "$LAB" --bot idle --games 2 --seed 1 --limit-updates 600 --jobs 1 --out "$WORK/study" \
    --video mp4 >"$WORK/out" 2>"$WORK/err"
rc=$?
check "the study with videos (rc $rc: $(cat "$WORK/err"))" [ "$rc" -eq 0 ]
check "nothing said on stderr" [ ! -s "$WORK/err" ]
for which in best worst; do
    check "$which.rec is there" [ -s "$WORK/study/$which.rec" ]
    check "$which.mp4 beside it" [ -s "$WORK/study/$which.mp4" ]
    check "$which.mp4 has a frame for each of the 600 updates" [ "$(frames "$WORK/study/$which.mp4")" = 600 ]
done
check "the summary is printed all the same" grep -q . "$WORK/out"

while read -r args; do
    # shellcheck disable=SC2086
    timeout -k 5 60 "$LAB" --bot idle --games 2 --seed 1 --out "$WORK/refused" $args >"$WORK/out" 2>"$WORK/err"
    rc=$?
    check "'$args' is a bad command line (rc $rc)" [ "$rc" -eq 2 ]
    check "'$args' says so in one line" [ "$(grep -c . "$WORK/err")" -eq 1 ]
    check "'$args' names --video" grep -q -- "--video" "$WORK/err"
    check "'$args' plays nothing" [ ! -e "$WORK/refused" ]
done <<'ROWS'
--video avi
--video mp4 --shard 0/2
ROWS
finish
