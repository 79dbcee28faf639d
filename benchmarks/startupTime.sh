#!/usr/bin/env bash
# How long the launcher takes from being started to its first drawn title, against a bare
# windowed Allegro start (bare-allegro-start) on the same X server in the same run; prints
# a Markdown table of milliseconds.
#   benchmarks/startupTime.sh [BUILD_DIR [ROUNDS [BASE_BUILD_DIR]]]   (defaults: build/ of this tree, 15)
# With BASE_BUILD_DIR, the launcher of that build (another commit's, say) takes its turn in
# every round too, right after this one's, so that both are timed under the same load.
# Each round starts `gamehost --status F` (the title, as a player's start opens it) and
# then `bare-allegro-start F2`, and times each from its start until its file exists: both
# write theirs once the first frame is on the screen. A round of each that is not counted
# comes first, so that every counted start finds the files in the page cache.
# (No set -e: the helpers below are written for scripts that check what they run themselves.)
here=$(cd "$(dirname "$0")" && pwd)
build_dir=$(cd "${1:-$here/../build}" && pwd) || exit 2
rounds=${2:-15}
base_dir=""
if [ -n "${3:-}" ]; then base_dir=$(cd "$3" && pwd) || exit 2; fi
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "startupTime.sh: ROUNDS must be a positive number, not '$rounds'" >&2; exit 2; }

# The launcher's script tests start a private X server and stop programs the same way;
# their helpers also point XDG_CONFIG_HOME and XDG_DATA_HOME into a work folder of the run.
source "$here/../tests/launcher/hostTestLib.bash" "$build_dir/run" "$build_dir"
BARE=$build_dir/benchmarks/bare-allegro-start
require_file "$GAMEHOST"
require_file "$GAME_SO"
require_file "$BARE"
[ -z "$base_dir" ] || require_file "$base_dir/run/gamehost"
require_tools Xvfb

X_PID=""
PID=""
cleanup() {
    if [ -n "$PID" ]; then kill -KILL "$PID" 2>/dev/null; fi
    if [ -n "$X_PID" ]; then kill "$X_PID" 2>/dev/null; fi
    rm -rf "$WORK"
}
trap cleanup EXIT

# Larger than 640x480 but too small for twice that, so the launcher picks scale 1 and both
# programs open the same 640x480 window.
own_x 1024x768 || exit 1
export HOME=$WORK/home
mkdir -p "$HOME"
CONFIG=$XDG_CONFIG_HOME/gamehost/gamehost.cfg
mkdir -p "$(dirname "$CONFIG")"

# A fifo the script holds open at both ends and never writes: `read -t` on it is a sleep of
# a millisecond without starting a process, which would take a core away from the program
# being timed.
mkfifo "$WORK/tick" && exec {tick}<>"$WORK/tick" || exit 1

# The clock is bash's own, read without starting a process (a function sets NOW: printing
# it through $(...) would start a subshell each time). It is the system's wall clock in
# microseconds, which a running machine slews rather than steps; a step during a run would
# spoil one start of the rounds, and the median leaves that out.
clock_now() { NOW=${EPOCHREALTIME//[!0-9]/}; }

# time_start NAME FILE COMMAND...: starts COMMAND, waits (a minute at most) for FILE to
# appear, stops COMMAND again and sets ELAPSED to the microseconds in between.
time_start() {
    local name=$1 file=$2
    shift 2
    rm -f "$file"
    clock_now
    local start=$NOW
    "$@" >"$WORK/$name.out" 2>"$WORK/$name.err" &
    PID=$!
    while [ ! -e "$file" ]; do
        clock_now
        if ! kill -0 "$PID" 2>/dev/null || [ "$NOW" -gt $((start + 60000000)) ]; then
            echo "startupTime.sh: $name showed no frame; its messages:" >&2
            sed 's/^/    /' "$WORK/$name.err" >&2
            exit 1
        fi
        read -r -t 0.001 -u "$tick" _ || :
    done
    clock_now
    ELAPSED=$((NOW - start))
    stop_process "$PID"
    wait "$PID" 2>/dev/null || :
    PID=""
}

launcher_start() {  # launcher_start [GAMEHOST]: this build's launcher by default
    # Every start finds the same settings: only that the how-to-play page has been seen, so
    # the title is what opens.
    printf '[gamehost]\nhowto = yes\n' >"$CONFIG"
    time_start gamehost "$WORK/status" "${1:-$GAMEHOST}" --status "$WORK/status"
    grep -qx 'state title' "$WORK/status" && grep -qx 'scale 1' "$WORK/status" || {
        echo "startupTime.sh: gamehost did not open on the title at scale 1:" >&2
        sed 's/^/    /' "$WORK/status" >&2
        exit 1
    }
}
bare_start() { time_start bare "$WORK/bare.shown" "$BARE" "$WORK/bare.shown"; }

launcher_start
[ -z "$base_dir" ] || launcher_start "$base_dir/run/gamehost"
bare_start
launcher_times=()
base_times=()
bare_times=()
for _ in $(seq "$rounds"); do
    launcher_start
    launcher_times+=("$ELAPSED")
    if [ -n "$base_dir" ]; then
        launcher_start "$base_dir/run/gamehost"
        base_times+=("$ELAPSED")
    fi
    bare_start
    bare_times+=("$ELAPSED")
done

# stats MICROSECONDS...: "MIN MEDIAN MAX" in milliseconds.
stats() {
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 }
        END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
              printf "%.1f %.1f %.1f\n", v[1] / 1000, m / 1000, v[NR] / 1000 }'
}
read -r launcher_min launcher_median launcher_max <<<"$(stats "${launcher_times[@]}")"
read -r bare_min bare_median bare_max <<<"$(stats "${bare_times[@]}")"
difference=$(awk -v a="$launcher_median" -v b="$bare_median" 'BEGIN { printf "%.1f", a - b }')
ratio=$(awk -v a="$launcher_median" -v b="$bare_median" 'BEGIN { if (b > 0) printf "%.1f", a / b; else print "-" }')

plural=s
[ "$rounds" -eq 1 ] && plural=""
echo "| start to first frame, ms ($rounds round$plural) | min | median | max |"
echo "|---|---|---|---|"
echo "| \`gamehost\` (the title) | $launcher_min | $launcher_median | $launcher_max |"
if [ -n "$base_dir" ]; then
    read -r base_min base_median base_max <<<"$(stats "${base_times[@]}")"
    echo "| \`gamehost\` of $base_dir | $base_min | $base_median | $base_max |"
fi
echo "| bare Allegro start (\`bare-allegro-start\`) | $bare_min | $bare_median | $bare_max |"
echo "| difference of the medians | | $difference | |"
echo
echo "The launcher's median start is ${ratio}x the bare start's."
if [ -n "$base_dir" ]; then
    base_ratio=$(awk -v a="$base_median" -v b="$bare_median" 'BEGIN { if (b > 0) printf "%.1f", a / b; else print "-" }')
    echo "The median start of $base_dir is ${base_ratio}x the bare start's."
fi
