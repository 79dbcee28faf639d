#!/usr/bin/env bash
# Builds the benchmarks in a folder of their own, runs the frame suite (and the lab's speed
# when the lab has its benchmark) headless, times the launcher's start-up against a bare
# Allegro start, and writes docs/performance.md from the run.
# Extra arguments go to the frame suite, e.g. ./bench --benchmark_filter=heavyPlay
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${KORVATH_BENCH_DIR:-build-bench}
jobs=${KORVATH_BENCH_JOBS:-$(nproc)}  # a machine shared with others may ask for fewer
scripts/deps.sh
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVATH_BENCHMARKS=ON >/dev/null
# The start-up measure runs the launcher from the run folder, with its game and demo.
targets=(frameBench benchReport bare-allegro-start gamehost korvath korvath_datafile korvath_demo)
has_lab=0
# (The target list is read whole first: grep -q stops reading early, which pipefail would
# count as a failure of the listing.)
target_list=$(cmake --build "$build_dir" --target help)
if grep -qw labBench <<<"$target_list"; then
    targets+=(labBench)
    has_lab=1
fi
cmake --build "$build_dir" -j"$jobs" --target "${targets[@]}"

# The build this one is measured against (KORVATH_BENCH_BASE, d837683 by default): taken out
# of git into a folder of its own, built, and measured in this same run. KORVATH_BENCH_BASE_BUILD
# names a build folder of that commit made already (its sources where that commit's are).
base_rev=${KORVATH_BENCH_BASE:-d837683}
base_src="$build_dir/base-src"
base_build=${KORVATH_BENCH_BASE_BUILD:-$build_dir/base-build}
[ -n "${KORVATH_BENCH_BASE_BUILD:-}" ] && base_src=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$base_build/CMakeCache.txt")
has_base=0
if base_id=$(git rev-parse -q --verify "$base_rev^{commit}"); then
    if [ -z "${KORVATH_BENCH_BASE_BUILD:-}" ] && [ "$(cat "$base_src/.revision" 2>/dev/null)" != "$base_id" ]; then
        rm -rf "$base_src"
        mkdir -p "$base_src"
        git archive "$base_id" | tar -x -C "$base_src"
        echo "$base_id" >"$base_src/.revision"
    fi
    cmake -S "$base_src" -B "$base_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVATH_BENCHMARKS=ON >/dev/null
    cmake --build "$base_build" -j"$jobs" --target frameBench bare-allegro-start gamehost korvath \
        korvath_datafile korvath_demo korvath-lab
    has_base=1
else
    echo "./bench: no commit $base_rev here; the report has no side-by-side figures" >&2
fi

# Absolute: the suite works from the game's run folder.
results="$(cd "$build_dir" && pwd)/benchmarks/frameResults.txt"
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
    "$build_dir/benchmarks/frameBench" --results="$results" "$@"

report_args=(--before=benchmarks/beforeResults.txt --after="$results")
if [ "$has_base" = 1 ]; then
    base_results="$(cd "$build_dir" && pwd)/benchmarks/baseFrameResults.txt"
    xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
        "$base_build/benchmarks/frameBench" --results="$base_results" "$@"
    report_args=(--before="$base_results" --after="$results" --base="$base_rev")
fi
startup_out="$build_dir/benchmarks/startupResults.txt"
benchmarks/startupTime.sh "$build_dir" | tee "$startup_out"
report_args+=(--startup="$startup_out")
if [ "$has_base" = 1 ]; then
    base_startup_out="$build_dir/benchmarks/baseStartupResults.txt"
    benchmarks/startupTime.sh "$base_build" | tee "$base_startup_out"
    side_out="$build_dir/benchmarks/sideBySide.txt"
    benchmarks/sideBySide.sh "$build_dir" "$base_build" | tee "$side_out"
    report_args+=(--base-startup="$base_startup_out" --side="$side_out")
fi
if [ "$has_lab" = 1 ]; then
    lab_out="$build_dir/benchmarks/labResults.txt"
    (cd "$build_dir/benchmarks" && xvfb-run -a -s "-screen 0 1024x768x24 -noreset" ./labBench) | tee "$lab_out"
    report_args+=(--lab="$lab_out")
fi
cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')
machine="$(nproc) cores, ${cpu:-unknown CPU}, load average $(cut -d' ' -f1-3 /proc/loadavg) at the end of the run"
mkdir -p docs
"$build_dir/benchmarks/benchReport" "${report_args[@]}" --machine="$machine" > docs/performance.md
echo "./bench: wrote docs/performance.md"
