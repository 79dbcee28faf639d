# A seeded game played through the X server as a player plays it: the intro runs out, a left
# click fires from the left turret, "Shop" opens the shop, "Resume" closes it, Esc quits.
# The frames come from the launcher's snapshots (SIGUSR1, and F12 once). The game runs on an
# X server of its own, so no window of a test running alongside can take its clicks.
source "$(dirname "$0")/hostTestLib.bash"
require_file "$GAMEHOST"
require_file "$GAME_SO"
require_file "$GAME_DAT"
require_file "$FRAMECHECK"
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null ||
        { echo "FAIL: $tool is not installed (scripts/deps.sh installs it)" >&2; exit 1; }
done

# Every frame of the run lands here; it is kept when a step fails, for a look at what went wrong.
FRAMES=$BUILD_DIR/endToEnd-frames
rm -rf "$FRAMES"
mkdir -p "$FRAMES"

GAME_PID=""
X_PID=""
# A game left running by a failed step is stopped while its X server is still there: Allegro
# shuts down through the display, and hangs if that goes first.
cleanup() {
    if [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null; then
        for _ in $(seq 30); do
            kill -0 "$GAME_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$GAME_PID" 2>/dev/null
    fi
    [ -n "$X_PID" ] && kill "$X_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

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

# poll SECONDS NAME TEST...: snapshots NAME until TEST (run with the frame's name added) holds.
poll() {
    local limit=$1 name=$2
    shift 2
    local until
    until=$(awk -v now="$EPOCHREALTIME" -v s="$limit" 'BEGIN { printf "%.3f", now + s }')
    while true; do
        snapshot "$name" || return 1
        "$@" "$name" 2>/dev/null && return 0
        awk -v now="$EPOCHREALTIME" -v end="$until" 'BEGIN { exit !(now > end) }' && return 1
        sleep 0.1
    done
}

# click X Y: a real left click at the window's (X, Y). The game reads the buttons once a
# frame, so the button stays down for several frames, as under a player's finger.
click() {
    xdotool mousemove --window "$WINDOW" "$1" "$2" && sleep 0.05 &&
        xdotool mousedown 1 && sleep 0.1 && xdotool mouseup 1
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
    # -noreset: an X server resets when its last client leaves and hangs up on anyone who
    # connects meanwhile, which a probe of xdotool's between two clients can set off.
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset 3>"$WORK/display" 2>"$WORK/xvfb.err" &
    X_PID=$!
    for _ in $(seq 200); do
        [ -s "$WORK/display" ] && break
        sleep 0.05
    done
    [ -s "$WORK/display" ] || { broken "Xvfb did not start: $(cat "$WORK/xvfb.err")"; return 1; }
    export DISPLAY=:$(head -1 "$WORK/display")

    "$GAMEHOST" --seed 11 --snapshots "$FRAMES/series.bmp" >"$WORK/out" 2>"$WORK/err" &
    GAME_PID=$!
    WINDOW=$(timeout 15 xdotool search --sync --name '^Korvath ' 2>/dev/null | head -1)
    verify "a window titled Korvath appears (stderr: $(cat "$WORK/err"))" [ -n "$WINDOW" ] || return 1
}

wait_out_intro() {
    step "1 (the intro shows READY! and GO!, ignores clicks, then ends)"
    xdotool mousemove --window "$WINDOW" "${AIM[@]}"
    local word seen_ready=0 seen_go=0 clicked=0
    local until
    until=$(awk -v now="$EPOCHREALTIME" 'BEGIN { printf "%.3f", now + 15 }')
    while true; do
        snapshot intro || { broken "no frame during the intro"; return 1; }
        word=$(intro_word intro)
        case $word in
        ready)
            seen_ready=1
            cp "$(frame intro)" "$(frame intro-ready)"
            # A shot asked for during the intro is not taken, then or later.
            if [ "$clicked" -eq 0 ]; then
                click "${AIM[@]}"
                clicked=1
            fi
            ;;
        go)
            seen_go=1
            cp "$(frame intro)" "$(frame intro-go)"
            ;;
        none)
            [ "$seen_go" -eq 1 ] && break
            ;;
        esac
        if awk -v now="$EPOCHREALTIME" -v end="$until" 'BEGIN { exit !(now > end) }'; then
            broken "the intro did not end within 15 s (READY! seen: $seen_ready, GO! seen: $seen_go)"
            return 1
        fi
        sleep 0.15
    done
    pass
    verify "READY! came before GO!" [ "$seen_ready" -eq 1 ] || return 1
    verify "the intro's click fired nothing: the left count still reads 20" \
        shows intro 20 10 465 left "${WHITE[@]}" || return 1
}

fire_left() {
    step "2 (a left click fires from the left turret toward the pointer)"
    snapshot fire-before || { broken "no frame before the click"; return 1; }
    verify "the left count reads 20 before the click" \
        shows fire-before 20 10 465 left "${WHITE[@]}" || return 1
    verify "the right count reads 20 before the click" \
        shows fire-before 20 628 465 right "${WHITE[@]}" || return 1

    click "${AIM[@]}" || { broken "xdotool could not click"; return 1; }
    poll 3 fire-launch shows_left_19 ||
        { broken "the left count did not drop to 19 within 3 s"; return 1; }
    pass
    verify "the right count still reads 20" shows fire-launch 20 628 465 right "${WHITE[@]}" || return 1
    verify "the missile leaves the left turret (region ${LEFT_TURRET[*]} changed)" \
        at_least "$(changed fire-before fire-launch "${LEFT_TURRET[@]}")" 20 || return 1
    poll 5 fire-path path_crossed ||
        { broken "nothing flew through ${PATH_BOX[*]} toward the aim within 5 s"; return 1; }
    pass
    poll 6 fire-burst burst_at_aim ||
        { broken "no burst at the aim (region ${BURST_BOX[*]} unchanged) within 6 s"; return 1; }
    pass
    verify "the right turret fired nothing (region ${RIGHT_TURRET[*]} unchanged)" \
        [ "$(changed fire-before fire-burst "${RIGHT_TURRET[@]}")" -eq 0 ] || return 1
}
shows_left_19() { shows "$1" 19 10 465 left "${WHITE[@]}"; }
path_crossed() { at_least "$(changed fire-before "$1" "${PATH_BOX[@]}")" 20; }
burst_at_aim() { at_least "$(changed fire-before "$1" "${BURST_BOX[@]}")" 100; }

open_shop() {
    step "3 (the Shop button opens the shop)"
    snapshot shop-before || { broken "no frame before the click"; return 1; }
    verify "no black panel before the click" shop_closed shop-before || return 1
    click 120 469 || { broken "xdotool could not click"; return 1; }
    poll 3 shop shop_open || { broken "the shop's black panel did not appear within 3 s"; return 1; }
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
    poll 3 resumed shop_closed || { broken "the shop's panel was still there after 3 s"; return 1; }
    pass
    verify "the sky shows again where the panel was" \
        "$FRAMECHECK" match "$(frame resumed)" "$GAME_DAT" 0 || return 1
    verify "the left count still reads 19" shows_left_19 resumed || return 1
}
shop_closed() { below "$(share "$1" "${SHOP_PANEL[@]}" "${BLACK[@]}")" 30; }

quit_with_esc() {
    step "5 (Esc quits cleanly)"
    xdotool key --window "$WINDOW" Escape 2>/dev/null
    for _ in $(seq 100); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$GAME_PID" 2>/dev/null; then
        broken "the game was still running 10 s after Esc"
        return 1
    fi
    wait "$GAME_PID"
    RC=$?
    GAME_PID=""
    verify "exit status 0 (was $RC)" [ "$RC" -eq 0 ] || return 1
    verify "no crash or sanitizer report" ended_cleanly || return 1
    verify "nothing on stderr ($(cat "$WORK/err"))" [ ! -s "$WORK/err" ] || return 1
}

start_game && wait_out_intro && fire_left && open_shop && resume && quit_with_esc
echo "[$(elapsed) s] $SNAPSHOTS frames taken"
[ "$failures" -eq 0 ] && rm -rf "$FRAMES"
finish
