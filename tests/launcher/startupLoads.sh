# What the launcher's start to the title loads: none of FFmpeg's libraries (the video
# encoder is a module of its own, loaded when a video is made), and a launcher whose module
# is missing still shows the title, and says in one line that it cannot make a video.
source "$(dirname "$0")/hostTestLib.bash"
require_file "$GAMEHOST"
require_file "$GAME_SO"
require_tools Xvfb
DEMO=$RUN_DIR/games/korvath/demo.rec

own_x 1024x768 || exit 1
CONFIG=$XDG_CONFIG_HOME/gamehost/gamehost.cfg
mkdir -p "$(dirname "$CONFIG")"
STATUS=$WORK/status

# title_up LAUNCHER: starts LAUNCHER on the title, as a player's start opens it (the how-to
# page seen before), and waits until it shows it; sets GAME_PID.
title_shown() { grep -qx 'state title' "$STATUS" 2>/dev/null; }
title_up() {
    printf '[gamehost]\nhowto = yes\n' >"$CONFIG"
    rm -f "$STATUS"
    "$1" --status "$STATUS" --scale 1 >"$WORK/title.out" 2>"$WORK/title.err" &
    GAME_PID=$!
    wait_until 600 title_shown || { echo "  no title: $(cat "$WORK/title.err")" >&2; title_down; return 1; }
}
title_down() {
    stop_process "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null
    GAME_PID=""
}

# --- the title's libraries: Allegro, which shows that the maps were read, and no FFmpeg
if check "the title comes up" title_up "$GAMEHOST"; then
    cp "/proc/$GAME_PID/maps" "$WORK/maps"
    check "the maps name Allegro" grep -q '/liballeg\.so' "$WORK/maps"
    while read -r library; do
        check "the title has not loaded $library" bash -c "! grep -q '/$library\.so' '$WORK/maps'"
    done <<'LIST'
libavcodec
libavformat
libavutil
libswscale
gamehost-video
LIST
    title_down
fi

# --- a run folder without the encoder's module: the title still comes up, and a video
# ends in one line naming the module, with no file left behind.
copy=$WORK/copy
mkdir -p "$copy"
cp "$GAMEHOST" "$copy/gamehost"
cp -r "$RUN_DIR/games" "$copy/games"
if check "without the module the title comes up" title_up "$copy/gamehost"; then
    title_down
fi
if [ -e "$DEMO" ]; then
    (cd "$WORK" && timeout -k 5 60 "$copy/gamehost" --replay "$copy/games/korvath/demo.rec" --video "$WORK/demo.mp4" \
        >"$WORK/out" 2>"$WORK/err")
    RC=$?
    ERR=$(cat "$WORK/err")
    check "no module, no video: status 1 (rc $RC)" [ "$RC" -eq 1 ]
    check "said in one line naming the module" one_line_error "cannot load the video encoder: .*$copy/gamehost-video\.so"
    check "no video file is left" bash -c "! ls -a '$WORK' | grep -q 'demo\.mp4'"
fi
finish
