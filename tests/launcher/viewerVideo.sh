# V in the replay viewer makes the recording watched into a video in the player's videos
# folder, while the window goes on: the file appears there whole, with a frame for every
# update of the recording, and the viewer says where it is. An export that fails says so on
# the screen, with the export's own reason, and leaves nothing under the video's name. Waits
# are on the status file and on the file appearing.
source "$(dirname "$0")/hostTestLib.bash"
require_file "$GAMEHOST"
require_file "$GAME_SO"
require_tools Xvfb xdotool ffprobe
DEMO=$RUN_DIR/games/korvath/demo.rec
require_file "$DEMO"

own_x 800x600 || exit 1
STATUS=$WORK/status
LAST=$(sed -n 's/^end \([0-9]*\) .*/\1/p' "$DEMO")

updates_at_least() { [ "$(sed -n 's/^updates //p' "$STATUS" 2>/dev/null)" -ge "$1" ] 2>/dev/null; }
made() { ls "$XDG_VIDEOS_DIR"/korvath-*.mp4 >/dev/null 2>&1; }
key() {
    xdotool keydown --window "$WINDOW" "$1" && sleep 0.1 &&
        { xdotool keyup --window "$WINDOW" "$1" 2>/dev/null || xdotool keyup "$1"; }
}
# The viewer's last note, as its status file has it.
noted() { grep -qE "^note $1\$" "$STATUS" 2>/dev/null; }

# start_viewer [KIB]: the demo watched in a window; with KIB, no file the viewer or anything it
# starts writes may grow past KIB KiB (SIGXFSZ ignored, so a write past it fails as on a full
# disk).
start_viewer() {
    rm -f "$STATUS"
    if [ -n "${1-}" ]; then
        ( trap '' XFSZ; ulimit -f "$1"
          exec "$GAMEHOST" --game "$GAME_SO" --replay "$DEMO" --scale 1 --status "$STATUS" ) >"$WORK/out" 2>"$WORK/err" &
    else
        "$GAMEHOST" --game "$GAME_SO" --replay "$DEMO" --scale 1 --status "$STATUS" >"$WORK/out" 2>"$WORK/err" &
    fi
    GAME_PID=$!
    WINDOW=$(timeout 20 xdotool search --sync --name '^Korvath ' 2>/dev/null | head -1)
    [ -n "$WINDOW" ] || { fail "no window shows the replay: $(cat "$WORK/err")"; return 1; }
    # Under Xvfb there is no window manager: keys go where the pointer is.
    xdotool mousemove --window "$WINDOW" 320 240 2>/dev/null
    xdotool windowfocus --sync "$WINDOW" 2>/dev/null
    check "it runs" wait_until 300 updates_at_least 30
}
stop_viewer() {
    kill "$GAME_PID" 2>/dev/null
    wait "$GAME_PID" 2>/dev/null
    GAME_PID=""
}

export XDG_VIDEOS_DIR=$WORK/xdg/videos
if start_viewer; then
    key v
    check "V makes a video in the videos folder" wait_until 1200 made
    at=$(sed -n 's/^updates //p' "$STATUS")
    check "the window went on meanwhile (update $at)" updates_at_least 31
    video=$(ls "$XDG_VIDEOS_DIR"/korvath-*.mp4 2>/dev/null | head -1)
    frames=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "$video")
    check "the video has a frame for each of the $LAST updates (got $frames)" [ "$frames" = "$LAST" ]
    check "no half-made file is left beside it" [ -z "$(ls -A "$XDG_VIDEOS_DIR" | grep -v '^korvath-.*\.mp4$')" ]
    # Stood still, the window stays until the export has said how it ended, however slow.
    key p
    wait_until 300 noted "Video made: $video"
    check "the viewer says where the video is once it is whole ($(grep '^note' "$STATUS"))" \
        noted "Video made: $video"
    stop_viewer
fi

# Exports that fail: each one's reason on the screen, and nothing under the video's name.
# Case: what, the videos folder, the file size limit in KiB (none: no limit), the note.
broken_exports=(
    "a videos folder on a full disk|$WORK/full/videos|64|Video failed: cannot make the video $WORK/full/videos/korvath-[-0-9]*\.mp4: cannot write the video \(File too large\)"
    "a file where the videos folder should be|$WORK/afile/videos||cannot create the folder $WORK/afile: it is a file, not a folder"
)
: >"$WORK/afile"
mkdir -p "$WORK/full/videos"
for row in "${broken_exports[@]}"; do
    IFS='|' read -r what folder limit note <<<"$row"
    export XDG_VIDEOS_DIR=$folder
    start_viewer "$limit" || continue
    key v
    key p
    wait_until 600 noted "$note"
    check "$what: the viewer says the video failed, and why ($(grep '^note' "$STATUS"))" noted "$note"
    check "$what: nothing is left in the videos folder" [ -z "$(ls -A "$folder" 2>/dev/null)" ]
    # The watching stood still: one step on shows the window still answers.
    at=$(sed -n 's/^updates //p' "$STATUS")
    key period
    check "$what: the window goes on after it (update $at, then one on)" wait_until 300 updates_at_least $((at + 1))
    stop_viewer
done
finish
