#!/usr/bin/env bash
# The lab's and the headless replay's speed of two builds side by side, in CPU time on one
# core, each case of one build right after the same case of the other; prints "name value"
# lines for benchReport (--side). The lab cases play the same games in both builds and the
# two games.csv must be identical, or the script fails: a faster game that plays otherwise
# is no faster game.
#   benchmarks/sideBySide.sh NEW_BUILD_DIR BASE_BUILD_DIR [ROUNDS]
set -euo pipefail
new=$(cd "$1" && pwd)
base=$(cd "$2" && pwd)
rounds=${3:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One core of those this process may use, so that neither build is moved between cores.
core=$(taskset -pc $$ | sed 's/.*: *//; s/[,-].*//')

# cpu_seconds OUT CMD...: runs CMD on the core and writes its user + system seconds to OUT.
cpu_seconds() {
    local out=$1
    shift
    local TIMEFORMAT='%3U %3S'
    { time taskset -c "$core" "$@" >/dev/null 2>&1; } 2>"$work/time"
    awk '{ printf "%.3f\n", $1 + $2 }' "$work/time" >"$out"
}

# best OUT: the least of the rounds' seconds.
best() { sort -n "$work"/round.* | head -1 >"$1"; rm -f "$work"/round.*; }

lab_case() {  # lab_case NAME ARGS...: updates a CPU second of the same lab games in both builds
    local name=$1
    shift
    for side in base new; do
        local dir=$base
        [ "$side" = new ] && dir=$new
        for r in $(seq "$rounds"); do
            rm -rf "$work/lab-$side"
            cpu_seconds "$work/round.$r" "$dir/run/korvath-lab" "$@" --jobs 1 --out "$work/lab-$side"
        done
        best "$work/$side.seconds"
        local updates
        updates=$(awk -F, 'NR > 1 { n += $6 } END { print n }' "$work/lab-$side/games.csv")
        awk -v u="$updates" -v s="$(cat "$work/$side.seconds")" -v k="lab.$name.$side" \
            'BEGIN { printf "%s.updates_per_s %.0f\n%s.cpu_s %.3f\n", k, u / s, k, s }'
    done
    if ! cmp -s "$work/lab-base/games.csv" "$work/lab-new/games.csv"; then
        echo "sideBySide.sh: the $name games differ between the builds" >&2
        exit 1
    fi
    echo "lab.$name.same_games 1"
}

lab_case idle --bot idle --games 20 --seed 1
lab_case random --bot random --games 20 --seed 1
lab_case gunner --bot gunner --games 4 --seed 1 --limit-updates 72000
lab_case gunner1m --bot gunner --games 1 --seed 1 --limit-updates 1000000

# The attract demo replayed headless with every frame drawn, without and with --status: the
# status file's share is what the second costs more than the first.
for side in base new; do
    dir=$base
    [ "$side" = new ] && dir=$new
    demo=$dir/run/games/korvath/demo.rec
    for with in plain status; do
        extra=()
        [ "$with" = status ] && extra=(--status "$work/status")
        for r in $(seq "$rounds"); do
            cpu_seconds "$work/round.$r" "$dir/run/gamehost" --headless --draw-all --replay "$demo" "${extra[@]}"
        done
        best "$work/$with.seconds"
        echo "replay.$side.$with.cpu_s $(cat "$work/$with.seconds")"
    done
done
