# A one-node Slurm cluster of the test's own, sourced after testLib.bash: munged, slurmctld
# and slurmd from Debian's munge and slurm-wlm, with their configuration, key, sockets,
# state, logs and ports in one folder of the test's, so that neither another run of the test
# nor a Slurm the machine runs for real meets it. SLURM_CONF is exported for every sbatch,
# squeue and scontrol the test calls. Every daemon is stopped by the PID it was started
# with, and the jobs left on the cluster cancelled first, when the test ends, also when it fails.

CLUSTER_PIDS=()   # the daemons started, stopped in the other order

# A port nobody listens on (over TCP or TCP6) in the private range; the daemons may still
# meet one taken in between, and cluster_up then tries others.
free_port() {
    local port used="" hex
    # The local ports of listening sockets, in hexadecimal after the address's last colon.
    for hex in $(awk '$4 == "0A" { n = split($2, a, ":"); print a[n] }' /proc/net/tcp /proc/net/tcp6 2>/dev/null); do
        used+="$((16#$hex))"$'\n'
    done
    while :; do
        port=$((20000 + (RANDOM * 32768 + RANDOM) % 40000))
        grep -qx "$port" <<<"$used" || { echo "$port"; return; }
    done
}

# cluster_start NAME LOG COMMAND...: starts a daemon in the foreground of a background
# process whose PID is kept, its own words in LOG.
cluster_start() {
    local name=$1 log=$2
    shift 2
    "$@" >>"$log" 2>&1 &
    CLUSTER_PIDS+=("$!")
    eval "${name}_PID=$!"
}

# The node answers and takes jobs: slurmctld has it IDLE (or already running jobs).
node_ready() {
    scontrol show node "$CLUSTER_NODE" 2>/dev/null | grep -qE 'State=(IDLE|MIXED|ALLOCATED)'
}

# cluster_config PORT1 PORT2: slurm.conf for one node of 8 CPUs (whatever the machine has,
# so that the doc's --cpus-per-task=8 fits anywhere), the daemons and the jobs run as the
# test's user, no cgroups, no accounting, finished jobs kept in view for an hour.
cluster_config() {
    local user
    user=$(id -un)
    cat >"$CLUSTER/slurm.conf" <<CONF
ClusterName=korvathtest
SlurmctldHost=$(hostname -s)(127.0.0.1)
SlurmctldPort=$1
SlurmdPort=$2
SlurmUser=$user
SlurmdUser=$user
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$CLUSTER/munge.socket
StateSaveLocation=$CLUSTER/ctld
SlurmdSpoolDir=$CLUSTER/d
SlurmctldPidFile=$CLUSTER/slurmctld.pid
SlurmdPidFile=$CLUSTER/slurmd.pid
SlurmctldLogFile=$CLUSTER/slurmctld.log
SlurmdLogFile=$CLUSTER/slurmd.log
SlurmctldDebug=info
SlurmdDebug=info
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
MpiDefault=none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SchedulerType=sched/builtin
SlurmdParameters=config_overrides
ReturnToService=2
MinJobAge=3600
KillWait=5
NodeName=$CLUSTER_NODE NodeAddr=127.0.0.1 NodeHostname=$(hostname -s) CPUs=8 State=UNKNOWN
PartitionName=lab Nodes=$CLUSTER_NODE Default=YES MaxTime=INFINITE State=UP
CONF
}

# cluster_up: the three daemons, up and the node taking jobs; 1 when a daemon cannot start
# on this machine (with CLUSTER_WHY), after stopping what did start.
cluster_up() {
    CLUSTER=$WORK/cluster
    CLUSTER_NODE=knode1
    mkdir -p "$CLUSTER/ctld" "$CLUSTER/d"
    chmod 700 "$CLUSTER"
    # A test run inside a job of another cluster, or by someone whose shell sets defaults
    # for sbatch, must not hand them to this one.
    local name
    for name in $(compgen -e | grep -E '^(SLURM|SBATCH|SQUEUE|SCONTROL|SALLOC|SRUN)_'); do unset "$name"; done
    unset KORVATH_SHARDS KORVATH_LAB
    export SLURM_CONF=$CLUSTER/slurm.conf
    trap 'cluster_down; rm -rf "$WORK"' EXIT
    # Stopped by a signal, the test ends through its EXIT trap (bash skips it otherwise).
    trap 'exit 129' HUP
    trap 'exit 130' INT
    trap 'exit 143' TERM
    # munge: a key of our own, the daemon's socket in the folder.
    (umask 077 && head -c 1024 /dev/urandom >"$CLUSTER/munge.key")
    cluster_start MUNGED "$CLUSTER/munged.out" munged --foreground --force \
        --key-file="$CLUSTER/munge.key" --socket="$CLUSTER/munge.socket" --pid-file="$CLUSTER/munged.pid" \
        --log-file="$CLUSTER/munged.log" --seed-file="$CLUSTER/munged.seed"
    if ! wait_until 300 test -S "$CLUSTER/munge.socket" || gone "$MUNGED_PID"; then
        CLUSTER_WHY="munged cannot start here: $(tail -n 1 "$CLUSTER/munged.log" "$CLUSTER/munged.out" 2>/dev/null | grep -v '^==>\|^$' | tail -n 1)"
        cluster_down
        return 1
    fi
    # slurmctld and slurmd on ports free a moment ago; another taken in between, others.
    local attempt
    for attempt in 1 2 3; do
        cluster_config "$(free_port)" "$(free_port)"
        cluster_start SLURMCTLD "$CLUSTER/slurmctld.out" slurmctld -D -i -f "$SLURM_CONF"
        cluster_start SLURMD "$CLUSTER/slurmd.out" slurmd -D -f "$SLURM_CONF" -N "$CLUSTER_NODE"
        # Up to five minutes on a loaded machine: the daemons' start, the node's registration.
        local tries=0
        while ! gone "$SLURMCTLD_PID" && ! gone "$SLURMD_PID" && [ $tries -lt 3000 ]; do
            node_ready && { cluster_watchdog; return 0; }
            sleep 0.1
            tries=$((tries + 1))
        done
        CLUSTER_WHY="a Slurm daemon cannot start here: $(cluster_last_words)"
        stop_process "$SLURMD_PID"
        stop_process "$SLURMCTLD_PID"
    done
    cluster_down
    return 1
}

# cluster_watchdog: a process that outlives the test only to stop its daemons, if the test
# itself was killed outright (SIGKILL, a test runner's time limit) before its EXIT trap could.
# It stops only a process that is still one of them: its command line names the test's folder.
cluster_watchdog() {
    local test=$$
    (
        trap '' INT HUP
        while kill -0 "$test" 2>/dev/null; do sleep 1; done
        for pid in "${CLUSTER_PIDS[@]}"; do
            grep -qF "$CLUSTER" "/proc/$pid/cmdline" 2>/dev/null && kill "$pid"
        done
    ) >/dev/null 2>&1 &
    WATCHDOG_PID=$!
}

# The last error either Slurm daemon logged, for a one-line reason.
cluster_last_words() {
    cat "$CLUSTER"/slurmctld.log "$CLUSTER"/slurmd.log "$CLUSTER"/slurm*.out 2>/dev/null |
        grep -iE 'error|fatal' | tail -n 1
}

# job_states JOB: the state of every task of JOB (an array's tasks each on a line).
job_states() {
    scontrol show job "$1" 2>/dev/null | sed -n 's/.*JobState=\([A-Z_]*\).*/\1/p'
}
# job_reason JOB: why slurmctld holds or ended it.
job_reason() {
    scontrol show job "$1" 2>/dev/null | sed -n 's/.*Reason=\([^ ]*\).*/\1/p' | head -n 1
}
# job_over JOB: every task of JOB has ended, one way or another.
job_over() {
    local states
    states=$(job_states "$1")
    [ -n "$states" ] && ! grep -qE '^(PENDING|RUNNING|CONFIGURING|COMPLETING|SUSPENDED|REQUEUED|RESIZING)$' <<<"$states"
}
# job_left JOB: the job is no longer PENDING (it ran, runs, or was cancelled).
job_left() {
    local states
    states=$(job_states "$1")
    [ -n "$states" ] && ! grep -qx PENDING <<<"$states"
}

# No job of the cluster is still queued or running (every job on it is the test's own).
no_jobs_left() { [ -z "$(squeue --noheader --format=%A 2>/dev/null)" ]; }

# cluster_down: the jobs left on the cluster cancelled and gone (a test that failed halfway
# leaves some), then slurmd, slurmctld and munged stopped by their PIDs, each made to end
# after a while.
cluster_down() {
    local i pid
    stop_process "${WATCHDOG_PID:-}"
    WATCHDOG_PID=""
    if [ -n "${SLURMCTLD_PID:-}" ] && ! gone "$SLURMCTLD_PID" && ! no_jobs_left; then
        # shellcheck disable=SC2046
        scancel $(squeue --noheader --format=%A) 2>/dev/null
        wait_until 300 no_jobs_left
    fi
    for ((i = ${#CLUSTER_PIDS[@]} - 1; i >= 0; i--)); do
        pid=${CLUSTER_PIDS[$i]}
        stop_process "$pid"
        wait "$pid" 2>/dev/null
    done
    CLUSTER_PIDS=()
}
