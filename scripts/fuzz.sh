#!/usr/bin/env bash
# Fuzzes each of the project's fuzz targets with clang's libFuzzer for a bounded time, with
# AddressSanitizer, UndefinedBehaviorSanitizer and leak detection on, starting from the seed
# corpus the ordinary build makes and every input that once crashed (fuzz/crashes/). Fails
# on any crash, leak, hang, memory blow-up or sanitizer report, keeping the input that did it
# in build-fuzz/fuzz/findings/TARGET/. Prints per target the executions, libFuzzer's
# coverage (cov: edges, ft: features) and the corpus size.
#   scripts/fuzz.sh [TARGET...]          every target when none is named
#   KORVATH_FUZZ_SECONDS=600             how long each target is fuzzed (default 60)
#   KORVATH_FUZZ_JOBS=4                  how many targets are fuzzed at once (default 1)
# The corpus each run grows is kept in build-fuzz/fuzz/work/TARGET/ for the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${KORVATH_FUZZ_SECONDS:-60}
jobs=${KORVATH_FUZZ_JOBS:-1}
all=(replayReader settings scoreTable datafile lzss labStudy labWaves labMerge windowIcon)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")
for t in "${targets[@]}"; do
    [[ " ${all[*]} " == *" $t "* ]] || { echo "fuzz.sh: no fuzz target '$t' (there are: ${all[*]})" >&2; exit 2; }
done

scripts/deps.sh
cores=$(nproc)
build_jobs=$(( cores < 8 ? cores : 8 ))
# The seeds are made by the ordinary build's own programs (gamehost, korvath-lab, dat).
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$build_jobs" --target korvath_fuzz_corpus >/dev/null
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVATH_FUZZ=ON \
    -DKORVATH_TESTS=OFF -DKORVATH_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz -j"$build_jobs" --target korvath_fuzz_targets >/dev/null

root=$(pwd)
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1
export UBSAN_OPTIONS=${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}halt_on_error=1:print_stacktrace=1

# fuzz_one TARGET: fuzzes it, its log in build-fuzz/fuzz/findings/TARGET/fuzz.log.
fuzz_one() {
    local t=$1 work=$root/build-fuzz/fuzz/work/$1 findings=$root/build-fuzz/fuzz/findings/$1
    local inputs=("$work" "$root/build/fuzz/corpus/$t")
    [ -d "$root/fuzz/crashes/$t" ] && inputs+=("$root/fuzz/crashes/$t")
    rm -rf "$findings"
    mkdir -p "$work" "$findings"
    local status=0
    (cd "$findings" && "$root/build-fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -detect_leaks=1 -print_final_stats=1 -artifact_prefix="$findings/" "${inputs[@]}") \
        >"$findings/fuzz.log" 2>&1 || status=$?
    echo "$status" >"$findings/status"
}

running=0
for t in "${targets[@]}"; do
    fuzz_one "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
done
wait || true

failed=()
printf '%-13s %12s %7s %8s %8s  %s\n' target executions cov ft corpus result
for t in "${targets[@]}"; do
    findings=$root/build-fuzz/fuzz/findings/$t
    log=$findings/fuzz.log
    status=$(cat "$findings/status" 2>/dev/null || echo 1)
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    last=$(grep -E '^#[0-9]+' "$log" | tail -1)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
    corpus=$(find "$root/build-fuzz/fuzz/work/$t" -type f | wc -l)
    kept=$(find "$findings" -maxdepth 1 -type f ! -name fuzz.log ! -name status | head -1)
    result=ok
    if [ "$status" -ne 0 ] || [ -n "$kept" ]; then
        result="FAILED (exit $status): ${kept:-see $log}"
        failed+=("$t")
    fi
    printf '%-13s %12s %7s %8s %8s  %s\n' "$t" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$corpus" "$result"
done
if [ ${#failed[@]} -gt 0 ]; then
    for t in "${failed[@]}"; do
        echo "--- $t: the end of build-fuzz/fuzz/findings/$t/fuzz.log"
        grep -E 'ERROR|SUMMARY|fault|runtime error|Test unit written|#[0-9]+ +in ' "build-fuzz/fuzz/findings/$t/fuzz.log" | head -20
    done
    echo "fuzzing found faults in: ${failed[*]} (their inputs are kept in build-fuzz/fuzz/findings/)" >&2
    exit 1
fi
echo "fuzzing found nothing in ${#targets[@]} targets, ${seconds} s each"
