#!/usr/bin/env bash
# One shard of a korvath-lab study per task of a Slurm job array: task K of an array of N
# tasks numbered 0 to N-1 plays the games i with i mod N = K into STUDY/shard-K, and
# `korvath-lab merge OUT STUDY/shard-*` puts them together afterwards (docs/lab-at-scale.md).
#
#   sbatch --array=0-15 --cpus-per-task=8 lab/slurm/labArray.sbatch STUDY --bot gunner \
#          --games 200 --seed 1 --limit-updates 72000 [--set NAME=CHOICE]...
#
# Every task must see STUDY and the lab (a shared file system). The lab is build/run/korvath-lab
# in the folder sbatch was called from, or $KORVATH_LAB. A task plays with as many workers as
# it was given cores (--jobs among the arguments says otherwise). Run by hand (a test, a machine without Slurm), set SLURM_ARRAY_TASK_ID
# and SLURM_ARRAY_TASK_COUNT yourself. To play shards of a study of N shards again, alone:
#
#   KORVATH_SHARDS=16 sbatch --array=5,9 --cpus-per-task=8 lab/slurm/labArray.sbatch STUDY ...
#SBATCH --job-name=korvath-lab
#SBATCH --output=korvath-lab-%A-%a.out
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "usage: sbatch --array=0-N-1 $0 STUDY LAB-ARGUMENTS... (see the top of this script)" >&2
    exit 2
fi
study=$1
shift
task=${SLURM_ARRAY_TASK_ID:?not a task of a job array: sbatch --array=0-N-1 (or set SLURM_ARRAY_TASK_ID)}
if [ -n "${KORVATH_SHARDS:-}" ]; then
    # Shards played again (a task failed, its node went down): the study has KORVATH_SHARDS
    # shards, and the array names those to play, --array=5 or --array=5,9, each into its own
    # folder again, which the lab writes over as the same shard of the same study.
    count=$KORVATH_SHARDS
    if ! [[ $count =~ ^[1-9][0-9]{0,6}$ ]] || [ "$task" -ge "$count" ]; then
        echo "labArray.sbatch: task $task is no shard of a study of KORVATH_SHARDS=$count shards (numbered 0 to N-1)" >&2
        exit 2
    fi
else
    count=${SLURM_ARRAY_TASK_COUNT:?Slurm did not say how many tasks the array has (set SLURM_ARRAY_TASK_COUNT)}
    # Shards are numbered from 0 with none left out; an array such as --array=1-16 or 0-30:2
    # would leave some unplayed, and the merge would refuse the study.
    if [ "${SLURM_ARRAY_TASK_MIN:-0}" != 0 ] || [ "${SLURM_ARRAY_TASK_MAX:-$((count - 1))}" != $((count - 1)) ]; then
        echo "labArray.sbatch: the array must be --array=0-$((count - 1)), every task from 0 on; to play some shards" \
             "of a study of N shards again, give KORVATH_SHARDS=N with --array=K,... (docs/lab-at-scale.md)" >&2
        exit 2
    fi
fi
lab=${KORVATH_LAB:-${SLURM_SUBMIT_DIR:-$PWD}/build/run/korvath-lab}
mkdir -p "$study"
# The task's cores first, so that a --jobs among the arguments still has the last word.
exec "$lab" --jobs "${SLURM_CPUS_PER_TASK:-1}" "$@" --shard "$task/$count" --out "$study/shard-$task"
