#!/usr/bin/env bash
# Builds the benchmarks in a folder of their own, runs the frame suite (and the lab's speed
# when the lab has its benchmark) headless, times the launcher's start-up against a bare
# Allegro start, and writes docs/performance.md from the run.
# Extra arguments go to the frame suite, e.g. ./bench --benchmark_filter=heavyPlay
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${KORVATH_BENCH_DIR:-build-bench}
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
cmake --build "$build_dir" -j"$(nproc)" --target "${targets[@]}"

# Absolute: the suite works from the game's run folder.
results="$(cd "$build_dir" && pwd)/benchmarks/frameResults.txt"
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
    "$build_dir/benchmarks/frameBench" --results="$results" "$@"

report_args=(--before=benchmarks/beforeResults.txt --after="$results")
startup_out="$build_dir/benchmarks/startupResults.txt"
benchmarks/startupTime.sh "$build_dir" | tee "$startup_out"
report_args+=(--startup="$startup_out")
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
