# A seeded game played and recorded through the X server as a player plays it: the intro runs
# out, a left and a right click fire from their turrets, so does a tap shorter than a frame, "Shop" opens the shop, "Resume" closes
# it, P pauses and resumes, Esc quits. The recording then replays headless to the same final
# score and the same last frame, byte for byte, and the exact frames of the replay show the
# shot's flight and burst. Waits are on things that stay true once reached (the update count
# the launcher writes, a missile count, an open panel), so a slow machine only makes it slower.
# The frames come from the launcher's snapshots (SIGUSR1, and F12 once). The game runs on an
# X server of its own, so no window of a test running alongside can take its clicks.
source "$(dirname "$0")/hostTestLib.bash"
require_file "$GAMEHOST"
require_file "$GAME_SO"
require_file "$GAME_DAT"
require_file "$FRAMECHECK"
require_tools Xvfb xdotool xprop

# Every frame of the run lands here; it is kept when a step fails, for a look at what went wrong.
FRAMES=$BUILD_DIR/endToEnd-frames
rm -rf "$FRAMES"
mkdir -p "$FRAMES"

started=$EPOCHREALTIME
elapsed() { awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }'; }

# The step under way, named in every failure.
STEP="setting up"
step() {
    STEP=$1
    echo "[$(elapsed) s] step $STEP"
}
# broken REASON: the current step failed; later steps build on it, so the run stops there.
broken() {
    fail "step $STEP: $*; frames kept in $FRAMES"
    return 1
}
# verify DESCRIPTION COMMAND...: a check of the current step (callers stop when it fails).
verify() {
    local what=$1
    shift
    if "$@"; then pass; else broken "$what"; fi
}

# The colours the checks look for, and where the game draws what they look at.
WHITE=(255 255 255)
BLACK=(0 0 0)
RED=(255 0 0)
GREEN=(0 255 0)
SHOP_PANEL=(125 55 515 395)    # the inside of the shop's backdrop panel
LEFT_TURRET=(13 330 40 380)    # the left turret and the first pixels of its missiles' flight
RIGHT_TURRET=(590 330 639 380)
AIM=(200 200)
# On the way from the left turret (19, 372) to the aim, about two fifths along.
PATH_BOX=(76 288 106 318)
# Just above the aim: a missile rising from the lower left and its smoke never get there,
# only the burst at the aim does.
BURST_BOX=(170 165 230 195)
# Updates from the left press within which its missile reaches the aim and bursts.
SHOT_FLIGHT=120

frame() { echo "$FRAMES/$1.bmp"; }
# shows FRAME TEXT X Y ALIGN COLOUR...: every pixel of TEXT has the colour in the frame.
shows() {
    local file=$1 words=$2 x=$3 y=$4 align=$5
    shift 5
    "$FRAMECHECK" text "$(frame "$file")" "$x" "$y" "$align" "$@" "$words" >/dev/null
}
# Whole percentage of the frame's rectangle in the colour.
share() {
    local file=$1
    shift
    "$FRAMECHECK" share "$(frame "$file")" "$@"
}
# Pixels of the rectangle that differ between two frames.
changed() {
    "$FRAMECHECK" diff "$(frame "$1")" "$(frame "$2")" "${@:3}"
}
at_least() { [ "$1" -ge "$2" ] || { echo "  $1 is less than $2" >&2; return 1; }; }
below() { [ "$1" -lt "$2" ] || { echo "  $1 is not below $2" >&2; return 1; }; }

# snapshot NAME [f12]: the next frame the launcher draws, saved as NAME.bmp. It is asked for
# with SIGUSR1, or with the F12 key; the launcher numbers its pictures, so the next one's name
# is known, and it only appears once it is complete.
SNAPSHOTS=0
snapshot() {
    local next=$((SNAPSHOTS + 1))
    local file=$FRAMES/series-$next.bmp
    if [ "${2:-}" = f12 ]; then
        xdotool key --window "$WINDOW" F12 2>/dev/null
    else
        kill -USR1 "$GAME_PID" 2>/dev/null || { echo "  the game is gone" >&2; return 1; }
    fi
    for _ in $(seq 250); do
        [ -e "$file" ] && break
        sleep 0.02
    done
    [ -e "$file" ] || { echo "  no frame came as $file within 5 s" >&2; return 1; }
    SNAPSHOTS=$next
    mv -f "$file" "$(frame "$1")"
}

# poll NAME TEST...: snapshots NAME until TEST (run with the frame's name added) holds. TEST
# is a state that lasts once reached, so no frame can be missed; the limit only stops a hang.
poll() {
    local name=$1
    shift
    for _ in $(seq 600); do
        snapshot "$name" || return 1
        "$@" "$name" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# status_at_least N: the launcher has run N updates (it rewrites its status file every frame).
updates_now() { sed -n 's/^updates //p' "$WORK/status" 2>/dev/null; }
state_now() { sed -n 's/^state //p' "$WORK/status" 2>/dev/null; }
wait_updates() {
    local n
    for _ in $(seq 1200); do
        n=$(updates_now)
        [ -n "$n" ] && [ "$n" -ge "$1" ] && return 0
        kill -0 "$GAME_PID" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}
wait_state() {
    for _ in $(seq 1200); do
        [ "$(state_now)" = "$1" ] && return 0
        kill -0 "$GAME_PID" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# click X Y [BUTTON]: a real click at the window's (X, Y). The button stays down for 100 ms,
# as under a player's finger.
click() {
    xdotool mousemove --window "$WINDOW" "$1" "$2" && sleep 0.05 &&
        xdotool mousedown "${3:-1}" && sleep 0.1 && xdotool mouseup "${3:-1}"
}

# What the intro shows at (320, 220) in a frame: ready, go or none.
intro_word() {
    if shows "$1" 'READY!' 320 220 centre "${RED[@]}"; then
        echo ready
    elif shows "$1" 'GO!' 320 220 centre "${GREEN[@]}"; then
        echo go
    else
        echo none
    fi
}

start_game() {
    step "0 (the game starts on an X server of its own)"
    own_x 800x600 || { broken "Xvfb did not start"; return 1; }

    "$GAMEHOST" --seed 11 --snapshots "$FRAMES/series.bmp" --record "$WORK/live.rec" \
        --status "$WORK/status" --screenshot "$WORK/live-last.bmp" >"$WORK/out" 2>"$WORK/err" &
    GAME_PID=$!
    WINDOW=$(timeout 15 xdotool search --sync --name '^Korvath ' 2>/dev/null | head -1)
    verify "a window titled Korvath appears (stderr: $(cat "$WORK/err"))" [ -n "$WINDOW" ] || return 1
    # Desktops match the window to its desktop entry by class, and show the icon it carries.
    verify "the window's class is the game's" \
        bash -c "xprop -id '$WINDOW' WM_CLASS | grep -qx 'WM_CLASS(STRING) = \"korvath\", \"Korvath\"'" || return 1
    verify "the window carries the game's 32x32 icon" \
        bash -c "xprop -id '$WINDOW' _NET_WM_ICON | grep -q 'Icon (32 x 32)'" || return 1
}

# The intro lasts 8 clock seconds of game time (about 402 updates); the launcher's update
# count says when it is over, however slowly the machine gets there.
INTRO_OVER=450
wait_out_intro() {
    step "1 (the intro runs out on game time)"
    xdotool mousemove --window "$WINDOW" "${AIM[@]}"
    wait_updates "$INTRO_OVER" || { broken "the launcher never reached update $INTRO_OVER ($(cat "$WORK/err"))"; return 1; }
    pass
    snapshot intro-over || { broken "no frame after the intro"; return 1; }
    verify "no READY! or GO! after the intro" [ "$(intro_word intro-over)" = none ] || return 1
}

fire_left() {
    step "2 (a left click fires from the left turret toward the pointer)"
    snapshot fire-before || { broken "no frame before the click"; return 1; }
    verify "the left count reads 20 before the click" \
        shows fire-before 20 10 465 left "${WHITE[@]}" || return 1
    verify "the right count reads 20 before the click" \
        shows fire-before 20 628 465 right "${WHITE[@]}" || return 1

    click "${AIM[@]}" || { broken "xdotool could not click"; return 1; }
    poll fire-launch shows_left_19 ||
        { broken "the left count did not drop to 19"; return 1; }
    pass
    verify "the right count still reads 20" shows fire-launch 20 628 465 right "${WHITE[@]}" || return 1
    # The replay's frames of this shot are looked at up to SHOT_FLIGHT updates after its press
    # (step 8), so the live game must have run that far in combat before the shop or Esc stop
    # it: the missile starts at rest, and its flight takes a number of updates, not of seconds.
    local launched
    launched=$(updates_now)
    wait_updates $((launched + SHOT_FLIGHT + 10)) ||
        { broken "the launcher never ran $SHOT_FLIGHT updates past the shot"; return 1; }
    pass

    step "2b (a right click fires from the right turret)"
    click 440 150 3 || { broken "xdotool could not click"; return 1; }
    poll fire-right shows_right_19 || { broken "the right count did not drop to 19"; return 1; }
    pass
    verify "the left count still reads 19" shows_left_19 fire-right || return 1

    step "2c (a press and release between two updates still fires)"
    # With the launcher stopped, the X server holds both events until it goes on, and its
    # input thread then sees the press and the release before any update reads the mouse.
    xdotool mousemove --window "$WINDOW" 320 120
    kill -STOP "$GAME_PID"
    xdotool mousedown 1 && xdotool mouseup 1
    kill -CONT "$GAME_PID"
    poll fire-tap shows_left_18 || { broken "the left count did not drop to 18"; return 1; }
    pass
}
shows_left_18() { shows "$1" 18 10 465 left "${WHITE[@]}"; }
shows_right_19() { shows "$1" 19 628 465 right "${WHITE[@]}"; }
shows_left_19() { shows "$1" 19 10 465 left "${WHITE[@]}"; }
path_crossed() { at_least "$(changed fire-before "$1" "${PATH_BOX[@]}")" 20; }
burst_at_aim() { at_least "$(changed fire-before "$1" "${BURST_BOX[@]}")" 100; }

open_shop() {
    step "3 (the Shop button opens the shop)"
    snapshot shop-before || { broken "no frame before the click"; return 1; }
    verify "no black panel before the click" shop_closed shop-before || return 1
    click 120 469 || { broken "xdotool could not click"; return 1; }
    poll shop shop_open || { broken "the shop's black panel did not appear"; return 1; }
    pass
    verify "SHOP is written in white at the top of the panel" \
        shows shop SHOP 320 55 centre "${WHITE[@]}" || return 1
    # F12 asks for a snapshot too; the game stands still in the shop, so the panel is the same.
    snapshot shop-f12 f12 || { broken "F12 saved no frame"; return 1; }
    pass
    verify "the frame F12 saved shows the same shop" \
        [ "$(changed shop shop-f12 "${SHOP_PANEL[@]}")" -eq 0 ] || return 1
}
shop_open() { at_least "$(share "$1" "${SHOP_PANEL[@]}" "${BLACK[@]}")" 60; }

resume() {
    step "4 (Resume closes the shop)"
    click 320 385 || { broken "xdotool could not click"; return 1; }
    poll resumed shop_closed || { broken "the shop's panel stayed"; return 1; }
    pass
    verify "the sky shows again where the panel was" \
        "$FRAMECHECK" match "$(frame resumed)" "$GAME_DAT" 0 || return 1
    verify "the left count still reads 18" shows_left_18 resumed || return 1
}
shop_closed() { below "$(share "$1" "${SHOP_PANEL[@]}" "${BLACK[@]}")" 30; }

pause_and_resume() {
    step "5 (P pauses the game and P again resumes it)"
    xdotool key --window "$WINDOW" p 2>/dev/null
    wait_state paused || { broken "the launcher never said paused"; return 1; }
    pass
    xdotool key --window "$WINDOW" p 2>/dev/null
    wait_state running || { broken "the launcher never said running again"; return 1; }
    pass
}

quit_with_esc() {
    step "6 (Esc quits cleanly and ends the recording)"
    xdotool key --window "$WINDOW" Escape 2>/dev/null
    for _ in $(seq 300); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$GAME_PID" 2>/dev/null; then
        broken "the game was still running 30 s after Esc"
        return 1
    fi
    wait "$GAME_PID"
    RC=$?
    GAME_PID=""
    verify "exit status 0 (was $RC)" [ "$RC" -eq 0 ] || return 1
    verify "no crash or sanitizer report" ended_cleanly || return 1
    verify "nothing on stderr but the sound notice ($(cat "$WORK/err"))" \
        [ -z "$(grep -v "$SOUND_NOTICE" "$WORK/err")" ] || return 1
    LIVE_SCORE=$(sed -n 's/^final score: \([0-9-]*\)$/\1/p' "$WORK/out")
    verify "the final score is printed ($(cat "$WORK/out"))" [ -n "$LIVE_SCORE" ] || return 1
    verify "the recording ends with the update count and that score" \
        grep -qE "^end [0-9]+ $LIVE_SCORE\$" "$WORK/live.rec" || return 1
    verify "the recording holds both presses" \
        bash -c "grep -qE '^m [0-9]+ [0-9]+ [0-9]+ 1\$' '$WORK/live.rec' && grep -qE '^m [0-9]+ [0-9]+ [0-9]+ 2\$' '$WORK/live.rec'" || return 1
    verify "the recording holds the pause and the resume" \
        bash -c "grep -qE '^p [0-9]+\$' '$WORK/live.rec' && grep -qE '^r [0-9]+\$' '$WORK/live.rec'" || return 1
}

# replay_headless ARGS...: the recording played with no display; leaves RC, OUT and ERR.
replay_headless() {
    env -u DISPLAY timeout -k 5 120 "$GAMEHOST" --headless --replay "$WORK/live.rec" "$@" \
        >"$WORK/replay.out" 2>"$WORK/replay.err"
    RC=$?
}

replay_it() {
    step "7 (the recording replays headless: same score, the same last frame byte for byte)"
    replay_headless --screenshot "$WORK/replay-last.bmp"
    verify "replay: exit status 0 (was $RC; $(cat "$WORK/replay.err"))" [ "$RC" -eq 0 ] || return 1
    verify "replay: nothing on stderr" [ ! -s "$WORK/replay.err" ] || return 1
    verify "replay: the same final score ($(cat "$WORK/replay.out"), live $LIVE_SCORE)" \
        grep -qx "final score: $LIVE_SCORE" "$WORK/replay.out" || return 1
    verify "replay: the last frame is the live one, byte for byte" \
        cmp -s "$WORK/live-last.bmp" "$WORK/replay-last.bmp" || { cp "$WORK"/*-last.bmp "$FRAMES"; return 1; }

    step "8 (exact frames of the replay: the left shot flies toward the aim and bursts there)"
    # The game reads the left press in update U, so its missile is out after U + 1 updates.
    local press
    press=$(awk '$1 == "m" && $5 == 1 { print $2; exit }' "$WORK/live.rec")
    verify "the recording has the left press" [ -n "$press" ] || return 1
    replay_headless --frames "$press" --screenshot "$(frame before-shot)"
    verify "the frame before the press shows 20 left" shows before-shot 20 10 465 left "${WHITE[@]}" || return 1
    local n crossed=0 burst=0
    for n in $(seq $((press + 4)) 4 $((press + SHOT_FLIGHT))); do
        replay_headless --frames "$n" --screenshot "$(frame shot-$n)"
        [ "$crossed" -eq 0 ] && at_least "$(changed before-shot "shot-$n" "${PATH_BOX[@]}")" 20 2>/dev/null && crossed=$n
        [ "$burst" -eq 0 ] && at_least "$(changed before-shot "shot-$n" "${BURST_BOX[@]}")" 100 2>/dev/null && burst=$n
        [ "$burst" -ne 0 ] && break
    done
    verify "the missile crossed ${PATH_BOX[*]} on its way (update $crossed)" [ "$crossed" -gt 0 ] || return 1
    verify "it burst at the aim (update $burst), after crossing" [ "$burst" -gt "$crossed" ] || return 1
}

start_game && wait_out_intro && fire_left && open_shop && resume && pause_and_resume && quit_with_esc &&
    replay_it
echo "[$(elapsed) s] $SNAPSHOTS frames taken"
[ "$failures" -eq 0 ] && rm -rf "$FRAMES"
finish
