# The lab on a real Slurm cluster of one node, brought up by the test (tests/lab/slurmCluster.bash):
# docs/lab-at-scale.md's job array and merge job, read from the doc and run as written on a
# small study, merge into the very files one run of the study writes, byte for byte, and the
# merge job's output is the summary one run prints. A study in which one array task fails
# (its shard's folder refused) has its merge job cancelled, not left pending; the doc's way
# of playing that shard again, alone, then makes the merge whole. Waits on the states Slurm
# reports, with generous limits only to stop a hang. Skips, saying why in one line, only
# where a Slurm daemon cannot start on the machine.
# Run as: bash labSlurm.sh RUN_DIR SOURCE_DIR
source "$(dirname "$0")/../testLib.bash"
source "$(dirname "$0")/slurmCluster.bash"
RUN_DIR=$(cd "${1:?run folder}" && pwd)
SOURCE_DIR=$(cd "${2:?source folder}" && pwd)
LAB=$RUN_DIR/korvath-lab
DOC=$SOURCE_DIR/docs/lab-at-scale.md
require_file "$LAB"
require_file "$DOC"
require_tools munged slurmctld slurmd sbatch scontrol squeue scancel gnuplot

# The study in small: three shards of two games, some cut off at the limit.
N=3
STUDY='(--bot random --games 6 --seed 21 --limit-updates 15000 --set Bonus=500)'

# doc_block HEADING: the first command block (lines indented by four spaces) under HEADING.
doc_block() {
    awk -v heading="$1" '$0 == heading { under = 1; next }
        under && /^    / { inside = 1; print substr($0, 5); next }
        inside { exit }' "$DOC"
}
# with_line BLOCK NAME VALUE: BLOCK with its one line `NAME=...` set to NAME=VALUE; 1 when
# the doc's block has no such line (the doc changed: so must the test).
with_line() {
    [ "$(grep -c "^$2=" <<<"$1")" -eq 1 ] || { echo "the doc's block has no one line '$2=...':"$'\n'"$1" >&2; return 1; }
    awk -v name="$2" -v value="$3" 'index($0, name "=") == 1 { print name "=" value; next } { print }' <<<"$1"
}
SUBMIT=$(doc_block "## Slurm: a job array")
AGAIN=$(doc_block "### Playing a lost shard again")
changed() { fail "docs/lab-at-scale.md's Slurm commands are not as this test reads them"; finish; }
SUBMIT=$(with_line "$SUBMIT" n "$N") && SUBMIT=$(with_line "$SUBMIT" study "$STUDY") || changed
AGAIN=$(with_line "$AGAIN" k 1) || changed
check "the doc's merge job is cancelled if a task fails" grep -q -- "--kill-on-invalid-dep=yes" <<<"$SUBMIT"

# project NAME: a folder laid out as the project's, where the doc's commands run: the job
# script under lab/slurm/ and the lab under build/run/.
project() {
    mkdir -p "$WORK/$1/build"
    ln -s "$SOURCE_DIR/lab" "$WORK/$1/lab"
    ln -s "$RUN_DIR" "$WORK/$1/build/run"
}
# run_doc NAME BLOCK: the doc's BLOCK run in project NAME, as a shell there would; prints the
# ids it submitted ($job or $again, then $merge).
run_doc() {
    (cd "$WORK/$1" && bash -euo pipefail -c "$2"$'\n''echo "${job:-$again} $merge"') 2>"$WORK/$1.submit.err"
}
# jobs_over LIMIT JOB...: every job over, in at most LIMIT tenths of a second.
jobs_over() {
    local limit=$1 job
    shift
    for job in "$@"; do wait_until "$limit" job_over "$job" || return 1; done
}
both() { [ -n "$1" ] && [ -n "$2" ]; }  # both A B: neither is empty
# same_as_whole FOLDER WHAT: every file of the one-run study in FOLDER with the same bytes.
same_as_whole() {
    local f differ=""
    for f in "$WORK/whole"/*; do
        cmp -s "$f" "$1/$(basename "$f")" || differ="$differ $(basename "$f")"
    done
    check "$2: the same files as one run (differ:${differ:- none})" [ -z "$differ" ]
    check "$2: no more files than one run" \
        [ "$(find "$1" -mindepth 1 | wc -l)" -eq "$(find "$WORK/whole" -mindepth 1 | wc -l)" ]
}

eval "whole_study=$STUDY"
timeout -k 5 600 "$LAB" "${whole_study[@]}" --jobs 2 --out "$WORK/whole" >"$WORK/whole.out" 2>"$WORK/whole.err" ||
    fail "one run of the study failed: $(head -c 300 "$WORK/whole.err")"

if ! cluster_up; then
    echo "SKIP: $CLUSTER_WHY"
    exit 77
fi

# The doc's commands as written: the array, and the merge once every task has succeeded.
project cluster
read -r job merge <<<"$(run_doc cluster "$SUBMIT")"
check "the doc's commands submit the array and the merge ($(head -c 300 "$WORK/cluster.submit.err"))" \
    both "${job:-}" "${merge:-}"
if [ -n "${merge:-}" ]; then
    jobs_over 6000 "$job" "$merge" || fail "the study's jobs never ended: $(job_states "$job" | tr '\n' ' ')$(job_states "$merge")"
    check "every array task completed ($(job_states "$job" | sort | uniq -c | tr '\n' ' '))" \
        [ "$(job_states "$job" | grep -cx COMPLETED)" -eq "$N" ]
    check "the merge job completed ($(job_states "$merge"), $(cat "$WORK/cluster/korvath-merge-$merge.out" 2>/dev/null | tail -n 1))" \
        [ "$(job_states "$merge")" = COMPLETED ]
    same_as_whole "$WORK/cluster/lab-gunner" "the array's $N shards merged by the merge job"
    check "the merge job's output is the summary one run prints" \
        cmp -s "$WORK/whole.out" "$WORK/cluster/korvath-merge-$merge.out"
    for k in $(seq 0 $((N - 1))); do
        check "task $k wrote its log where the doc says" \
            grep -q "^shard $k of $N: " "$WORK/cluster/korvath-lab-$job-$k.out"
    done
fi

# One task fails, as a real one can: its shard's folder is refused (a file stands in its
# place). The merge job must then be cancelled by Slurm, not wait for ever.
project failing
mkdir -p "$WORK/failing/study-gunner"
echo "not a folder" >"$WORK/failing/study-gunner/shard-1"
read -r job merge <<<"$(run_doc failing "$SUBMIT")"
check "the failing study is submitted ($(head -c 300 "$WORK/failing.submit.err"))" both "${job:-}" "${merge:-}"
if [ -n "${merge:-}" ]; then
    jobs_over 6000 "$job" || fail "the failing study's tasks never ended: $(job_states "$job" | tr '\n' ' ')"
    check "one task failed, the others completed ($(job_states "$job" | sort | uniq -c | tr '\n' ' '))" \
        [ "$(job_states "$job" | sort | uniq -c | awk '{ print $2 "=" $1 }' | tr '\n' ' ')" = "COMPLETED=$((N - 1)) FAILED=1 " ]
    check "the failed task says why in its log" \
        grep -q "shard-1 is a file, not a folder" "$WORK/failing/korvath-lab-$job-1.out"
    # Slurm settles the dependency on its next pass: a minute is far more than it takes.
    wait_until 600 job_left "$merge"
    check "the merge job is cancelled, not left pending ($(job_states "$merge"), $(job_reason "$merge"))" \
        [ "$(job_states "$merge")" = CANCELLED ]
    check "the cancelled merge wrote nothing" [ ! -e "$WORK/failing/lab-gunner" ]

    # The doc's way to play the lost shard again, once its folder is mended, then merge.
    rm "$WORK/failing/study-gunner/shard-1"
    settings=$(grep -E '^(n|study)=' <<<"$SUBMIT")
    read -r again merge <<<"$(run_doc failing "$settings"$'\n'"$AGAIN")"
    check "the lost shard is submitted again ($(head -c 300 "$WORK/failing.submit.err"))" both "${again:-}" "${merge:-}"
    if [ -n "${merge:-}" ]; then
        jobs_over 6000 "$again" "$merge" || fail "the shard played again never ended: $(job_states "$again")"
        check "the shard played again completed ($(job_states "$again"))" [ "$(job_states "$again")" = COMPLETED ]
        check "the merge after it completed ($(job_states "$merge"))" [ "$(job_states "$merge")" = COMPLETED ]
        same_as_whole "$WORK/failing/lab-gunner" "the study with its lost shard played again, merged"
    fi
fi

daemons=("${CLUSTER_PIDS[@]}")
cluster_down
for pid in "${daemons[@]}"; do check "daemon $pid, started by the test, has ended" gone "$pid"; done
finish
