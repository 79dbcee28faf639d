# gamehost --video: a recording made into a video file, headless. ffprobe reads every kind
# with the frames and the rate it should have; the lossless file's frames are the headless
# replay's, byte for byte; the sound track holds the game's sounds at the frames they were
# started (pitch, volume and pan as asked) and silence elsewhere; a video stopped by a
# signal, cut short by a full disk or killed leaves nothing under OUT's name; OUT is
# replaced only with --overwrite, through a link, keeping its mode.
source "$(dirname "$0")/hostTestLib.bash"
require_file "$GAMEHOST"
require_file "$GAME_SO"
require_file "$PROBE_SO"
require_tools ffmpeg ffprobe cmp od
unset DISPLAY
DEMO=$RUN_DIR/games/korvath/demo.rec
require_file "$DEMO"
cd "$WORK" || exit 1

# probe FILE ENTRY: one of ffprobe's answers for the first video (v) or sound (a) stream,
# e.g. probe x.mp4 v:codec_name; frames are counted by decoding them.
probe() {
    local stream=${2%%:*} entry=${2#*:}
    ffprobe -v error -count_frames -select_streams "$stream:0" -show_entries "stream=$entry" -of csv=p=0 "$1"
}
# frame_bytes FILE N: the N-th frame (from 0) of a video or the one picture of FILE, as RGB.
frame_bytes() {
    ffmpeg -nostdin -v error -i "$1" -vf "select=eq(n\,$2)" -frames:v 1 -f rawvideo -pix_fmt rgb24 -
}
# loudness FILE CHANNEL: the loudest sample of each frame (800 of 48,000 a second) of one
# channel (0 left, 1 right) of the sound track, a line a frame.
loudness() {
    ffmpeg -nostdin -v error -i "$1" -map 0:a -f s16le -ac 2 -ar 48000 - | od -An -v -td2 -w4 |
        awk -v c="$2" '{ v = c == 0 ? $1 : $2; if (v < 0) v = -v; if (v > m) m = v }
                       NR % 800 == 0 { print m; m = 0 }'
}
no_leftovers() {  # no_leftovers OUT: neither OUT nor a temporary file of it is there
    [ ! -e "$1" ] && ! ls -a "$(dirname "$1")" | grep -q "^\.$(basename "$1")\."
}

# --- every kind: its codecs, its frame count and its rate (a GIF keeps every second frame)
while read -r ext video audio frames rate; do
    run_host --replay "$DEMO" --video "demo.$ext" --to 5
    check "$ext: made (rc $RC: $ERR)" [ "$RC" -eq 0 ]
    check "$ext: no chatter on stderr ('$ERR')" [ -z "$ERR" ]
    check "$ext: the final score is said" grep -q '^final score: [0-9]' "$WORK/out"
    check "$ext: video codec" [ "$(probe "demo.$ext" v:codec_name)" = "$video" ]
    check "$ext: $frames frames" [ "$(probe "demo.$ext" v:nb_read_frames)" = "$frames" ]
    check "$ext: $rate frames a second" [ "$(probe "demo.$ext" v:r_frame_rate)" = "$rate" ]
    [ "$audio" = - ] && audio=""
    check "$ext: sound codec '$audio'" [ "$(probe "demo.$ext" a:codec_name)" = "$audio" ]
done <<'EOF'
mp4 h264 aac 300 60/1
webm vp9 opus 300 60/1
mkv ffv1 flac 300 60/1
gif gif - 150 30/1
EOF

# --- the lossless file's frames are the headless replay's, and --from starts the clip there
run_host --replay "$DEMO" --video clip.mkv --from 0:02 --to 0:04
check "a clip from 0:02 to 0:04 (rc $RC: $ERR)" [ "$RC" -eq 0 ]
check "the clip has 120 frames" [ "$(probe clip.mkv v:nb_read_frames)" = 120 ]
# file frame-in-file update-it-shows
while read -r file n update; do
    run_host --headless --replay "$DEMO" --frames "$update" --screenshot "shot$update.bmp"
    frame_bytes "shot$update.bmp" 0 >"shot$update.rgb"
    frame_bytes "$file" "$n" >"frame.rgb"
    check "$file frame $n is update $update's frame, byte for byte" cmp -s "shot$update.rgb" frame.rgb
    check "update $update's frame is a whole frame" [ "$(stat -c %s frame.rgb)" -eq $((640 * 480 * 3)) ]
done <<'EOF'
demo.mkv 0 1
demo.mkv 59 60
demo.mkv 299 300
clip.mkv 0 121
clip.mkv 119 240
EOF
differ() { ! cmp -s "$1" "$2"; }
check "frames differ from one another" differ shot1.rgb shot300.rgb

# --- a recording paused from update 800 to 1000 (the host updates a paused game, which stands
# still): every paused update has its frame, all alike, and after the pause the frames are
# still the headless replay's
awk '/^m 1084 /{ print "p 800"; print "r 1000" } { print }' "$DEMO" >paused.rec
run_host --replay paused.rec --video paused.mkv --to 20
check "a paused recording made into a video (rc $RC: $ERR)" [ "$RC" -eq 0 ]
check "...a frame for each of its 1200 updates, paused ones too" [ "$(probe paused.mkv v:nb_read_frames)" = 1200 ]
frame_bytes paused.mkv 849 >paused849.rgb
frame_bytes paused.mkv 949 >paused949.rgb
frame_bytes paused.mkv 1199 >paused1199.rgb
check "...the paused frames are alike" cmp -s paused849.rgb paused949.rgb
run_host --headless --replay paused.rec --frames 1200 --screenshot paused1200.bmp
frame_bytes paused1200.bmp 0 >paused1200.rgb
check "...and update 1200's is the headless replay's" cmp -s paused1199.rgb paused1200.rgb
check "...which moved on from the pause" differ paused949.rgb paused1199.rgb

# --- the sound: the probe starts a 50 ms tone every 60 updates (at updates 30, 90, ...);
# update u's sound starts with frame u-1. Each row: the probe's volume, pan and pitch, the
# frames (of each 60) loud on the left and on the right.
run_host --game "$PROBE_SO" --headless --frames 240 --record probe.rec
check "the probe's recording (rc $RC: $ERR)" [ "$RC" -eq 0 ]
loud_frames() {  # loud_frames FILE CHANNEL: the frames, mod 60, whose sound is not silent
    loudness "$1" "$2" | awk '$1 > 0 { printf "%s%d", n++ ? " " : "", (NR - 1) % 60 } END { print "" }' |
        tr ' ' '\n' | sort -un | tr '\n' ' ' | sed 's/ $//'
}
while read -r vol pan freq left right; do
    rm -f probe.mkv
    PROBE_SOUND=60:$vol:$pan:$freq run_host --game "$PROBE_SO" --replay probe.rec --video probe.mkv
    check "sound $vol:$pan:$freq made (rc $RC: $ERR)" [ "$RC" -eq 0 ]
    got_left=$(loud_frames probe.mkv 0) got_right=$(loud_frames probe.mkv 1)
    # "-": silent all through.
    left=${left//_/ } right=${right//_/ }
    [ "$left" = - ] && left=""
    [ "$right" = - ] && right=""
    check "sound $vol:$pan:$freq: left loud in frames '$left' of each 60, got '$got_left'" [ "$got_left" = "$left" ]
    check "sound $vol:$pan:$freq: right loud in frames '$right' of each 60, got '$got_right'" [ "$got_right" = "$right" ]
done <<'EOF'
255 128 1000 29_30_31 29_30_31
255 128 2000 29_30 29_30
255 128 500  29_30_31_32_33_34 29_30_31_32_33_34
255 0   1000 29_30_31 -
255 255 1000 - 29_30_31
0   128 1000 - -
EOF
# The game's own sounds reach the track too: the demo is silent until the bot's first shot,
# which sounds from the frame of the update its click was recorded at.
first_click=$(awk '$1 == "m" && $5 != 0 { print $2; exit }' "$DEMO")
run_host --replay "$DEMO" --video shots.mkv --to $(((first_click + 60) / 60))
first_loud=$(loudness shots.mkv 0 | awk '$1 > 0 { print NR - 1; exit }')
check "the game's first sound is heard from the frame of the first click, $first_click (got '$first_loud')" \
    [ "$first_loud" = "$first_click" ]
PROBE_SOUND=60:255:128:1000 run_host --game "$PROBE_SO" --replay probe.rec --video loud.mkv
PROBE_SOUND=60:64:128:1000 run_host --game "$PROBE_SO" --replay probe.rec --video soft.mkv
loud=$(loudness loud.mkv 0 | sort -n | tail -1) soft=$(loudness soft.mkv 0 | sort -n | tail -1)
check "volume 255 is louder than volume 64 ($loud against $soft)" [ "$soft" -gt 0 ] && [ "$loud" -gt $((soft * 3)) ]

# --- OUT: refused when there, replaced with --overwrite through a link, keeping its mode
echo "keep me" >there.mp4
run_host --replay "$DEMO" --video there.mp4 --to 1
check "an existing OUT is refused (rc $RC)" [ "$RC" -eq 1 ]
check "...in one line" one_line_error "there already.*--overwrite"
check "...and left as it was" grep -qx "keep me" there.mp4
mkdir -p kept && echo old >kept/real.mp4 && chmod 0640 kept/real.mp4 && ln -s kept/real.mp4 link.mp4
run_host --replay "$DEMO" --video link.mp4 --to 1 --overwrite
check "--overwrite replaces it (rc $RC: $ERR)" [ "$RC" -eq 0 ]
check "...through the link" [ -L link.mp4 ]
check "...into the linked file" [ "$(probe kept/real.mp4 v:nb_read_frames 2>/dev/null)" = 60 ]
check "...keeping its mode" [ "$(stat -c %a kept/real.mp4)" = 640 ]

# --- command lines that cannot make a video: one line each, and no file
while IFS='|' read -r rc pattern args; do
    # shellcheck disable=SC2086
    run_host $args
    check "'$args' fails with $rc (got $RC)" [ "$RC" -eq "$rc" ]
    check "'$args' says '$pattern'" one_line_error "$pattern"
    check "'$args' leaves no bad.*" [ -z "$(ls bad.* 2>/dev/null)" ]
done <<EOF
2|cannot tell the kind of video|--replay $DEMO --video bad.avi
2|needs --replay FILE or --watch N|--video bad.mp4
2|goes with --video|--replay $DEMO --from 0:10
2|expects a game time|--replay $DEMO --video bad.mp4 --to 1:75
2|cannot be used with --video|--replay $DEMO --video bad.mp4 --frames 10
1|past the end of the recording|--replay $DEMO --video bad.mp4 --from 5:00
1|is not after|--replay $DEMO --video bad.mp4 --from 10 --to 5
1|there is no folder|--replay $DEMO --video nowhere/bad.mp4
EOF

# --- stopped, cut short or killed half way: nothing under OUT's name. A long probe game,
# so that the export is surely under way when the temporary file shows.
run_host --game "$PROBE_SO" --headless --frames 36000 --record long.rec
check "a long probe recording (rc $RC)" [ "$RC" -eq 0 ]
begun() { ls -a | grep -q '^\.long\.mp4\.saving-'; }
for signal in INT TERM KILL; do
    "$GAMEHOST" --game "$PROBE_SO" --replay long.rec --video long.mp4 >/dev/null 2>"$WORK/err" &
    pid=$!
    check "$signal: the export began" wait_until 600 begun
    kill -"$signal" "$pid"
    wait "$pid" 2>/dev/null
    rc=$?
    case $signal in INT) want=130 ;; TERM) want=143 ;; KILL) want=137 ;; esac
    check "$signal: exit status $want (got $rc)" [ "$rc" -eq "$want" ]
    check "$signal: no long.mp4" [ ! -e long.mp4 ]
    [ "$signal" != KILL ] && check "$signal: no temporary file either" no_leftovers long.mp4
done
# What the killed one left goes with the next export of the same name.
run_host --game "$PROBE_SO" --replay probe.rec --video long.mp4
check "an export after a killed one (rc $RC: $ERR)" [ "$RC" -eq 0 ]
check "...clears what the killed one left" [ -z "$(ls -a | grep '^\.long\.mp4\.saving-')" ]
# A disk that fills: files may grow to 64 kB only (SIGXFSZ ignored, so writes fail instead).
( trap '' XFSZ; ulimit -f 64; exec "$GAMEHOST" --replay "$DEMO" --video full.mkv --to 5 ) >"$WORK/out" 2>"$WORK/err"
RC=$?
check "a full disk fails the export (rc $RC)" [ "$RC" -eq 1 ]
check "...in one line" one_line_error "cannot make the video .*full.mkv: cannot write .*(File too large)"
check "...leaving nothing" no_leftovers "$WORK/full.mkv"
finish
