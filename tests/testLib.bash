# What every script test shares, sourced before anything else: unset variables are errors,
# sanitizer reports fail the run loudly, a work folder of the run's own goes at exit, and
# checks are counted, each failure named, and the total reported by `finish`.

set -u
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=0:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
checks=0

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { checks=$((checks + 1)); }
check() {  # check DESCRIPTION COMMAND...: passes when the command succeeds
    local what=$1; shift
    if "$@"; then pass; else fail "$what"; fi
}

require_file() {
    [ -e "$1" ] || { echo "FAIL: $1 is missing (build the project first)" >&2; exit 1; }
}

require_tools() {  # require_tools TOOL...: every one is installed, or the run stops here
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null ||
            { echo "FAIL: $tool is not installed (scripts/deps.sh installs it)" >&2; exit 1; }
    done
}

# wait_until TENTHS COMMAND...: runs COMMAND every tenth of a second until it succeeds, at
# most TENTHS times; fails if it never did.
wait_until() {
    local tries=$1; shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

gone() { ! kill -0 "$1" 2>/dev/null; }  # gone PID: the process has ended

# stop_process PID: asks the process to end and makes it after three seconds; nothing for "".
stop_process() {
    [ -n "$1" ] && kill "$1" 2>/dev/null || return 0
    wait_until 30 gone "$1"
    kill -KILL "$1" 2>/dev/null
    return 0
}

# stdout_into TARGET SECONDS ERRFILE COMMAND...: runs COMMAND (stopped after SECONDS) with
# its standard output on TARGET: "full" (/dev/full), "closed" (>&-) or "gone" (a pipe whose
# only reader closed it before the command writes a byte); stderr goes to ERRFILE. Leaves RC.
stdout_into() {
    local target=$1 seconds=$2 errors=$3
    shift 3
    case $target in
        full) timeout -k 5 "$seconds" "$@" >/dev/full 2>"$errors" ;;
        closed) timeout -k 5 "$seconds" "$@" >&- 2>"$errors" ;;
        gone)
            # Opened for reading and writing first, so that neither open waits.
            rm -f "$WORK/pipe"
            mkfifo "$WORK/pipe"
            exec 4<>"$WORK/pipe" 5>"$WORK/pipe"
            exec 4<&-
            timeout -k 5 "$seconds" "$@" >&5 2>"$errors"
            RC=$?
            exec 5>&-
            return ;;
    esac
    RC=$?
}

finish() {
    echo "$checks passed, $failures failed"
    [ "$failures" -eq 0 ]
    exit $?
}
