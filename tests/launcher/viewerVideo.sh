# V in the replay viewer makes the recording watched into a video in the player's videos
# folder, while the window goes on: the file appears there whole, with a frame for every
# update of the recording. Waits are on the status file and on the file appearing.
source "$(dirname "$0")/hostTestLib.bash"
require_file "$GAMEHOST"
require_file "$GAME_SO"
require_tools Xvfb xdotool ffprobe
DEMO=$RUN_DIR/games/korvath/demo.rec
require_file "$DEMO"

GAME_PID=""
cleanup() {
    [ -n "$GAME_PID" ] && kill -KILL "$GAME_PID" 2>/dev/null
    [ -n "$X_PID" ] && kill "$X_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
own_x 800x600 || exit 1
STATUS=$WORK/status
LAST=$(sed -n 's/^end \([0-9]*\) .*/\1/p' "$DEMO")
export XDG_VIDEOS_DIR=$WORK/xdg/videos

updates_at_least() { [ "$(sed -n 's/^updates //p' "$STATUS" 2>/dev/null)" -ge "$1" ] 2>/dev/null; }
made() { ls "$XDG_VIDEOS_DIR"/korvath-*.mp4 >/dev/null 2>&1; }
key() {
    xdotool keydown --window "$WINDOW" "$1" && sleep 0.1 &&
        { xdotool keyup --window "$WINDOW" "$1" 2>/dev/null || xdotool keyup "$1"; }
}

"$GAMEHOST" --game "$GAME_SO" --replay "$DEMO" --scale 1 --status "$STATUS" >"$WORK/out" 2>"$WORK/err" &
GAME_PID=$!
WINDOW=$(timeout 20 xdotool search --sync --name '^Korvath ' 2>/dev/null | head -1)
check "a window shows the replay" [ -n "$WINDOW" ]
if [ -n "$WINDOW" ]; then
    # Under Xvfb there is no window manager: keys go where the pointer is.
    xdotool mousemove --window "$WINDOW" 320 240 2>/dev/null
    xdotool windowfocus --sync "$WINDOW" 2>/dev/null
    check "it runs" wait_until 300 updates_at_least 30
    key v
    check "V makes a video in the videos folder" wait_until 1200 made
    at=$(sed -n 's/^updates //p' "$STATUS")
    check "the window went on meanwhile (update $at)" updates_at_least 31
    video=$(ls "$XDG_VIDEOS_DIR"/korvath-*.mp4 2>/dev/null | head -1)
    frames=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "$video")
    check "the video has a frame for each of the $LAST updates (got $frames)" [ "$frames" = "$LAST" ]
    check "no half-made file is left beside it" [ -z "$(ls -A "$XDG_VIDEOS_DIR" | grep -v '^korvath-.*\.mp4$')" ]
    kill "$GAME_PID" 2>/dev/null
    wait "$GAME_PID" 2>/dev/null
    GAME_PID=""
fi
finish
