# The high-score table as launchers share it, driven through an X server of its own: two
# launchers whose games end together both get their names into the table; a table that cannot
# be read is left as it is, the new entry is kept beside it and the player is told on the
# screen and on stderr; --scores reads a table with a line that does not read and changes
# nothing. Waits are on the status files the launchers rewrite every frame.
source "$(dirname "$0")/hostTestLib.bash"
require_file "$GAMEHOST"
require_file "$PROBE_SO"
require_tools Xvfb xdotool

declare -A PIDS=()
X_PID=""
cleanup() {
    local pid
    for pid in "${PIDS[@]}"; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    [ -n "$X_PID" ] && kill "$X_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

# Keys repeat only after 20 s, so that a press held long on a loaded machine types once.
own_x 800x600 -ardelay 20000 || exit 1

export PROBE_NAME="Scores-$$"
export PROBE_OVER_AFTER=30  # a game ends after 30 updates with 300 points
TABLE_DIR=$XDG_DATA_HOME/gamehost/$PROBE_NAME
TABLE=$TABLE_DIR/scores.txt
declare -A WINDOWS=()

# start NAME: a launcher for play, its status in $WORK/NAME.status, stderr in $WORK/NAME.err;
# its window is the one with the probe's title that no other launcher here has.
start() {
    local name=$1 found=""
    rm -f "$WORK/$name.status"
    "$GAMEHOST" --game "$PROBE_SO" --scale 1 --status "$WORK/$name.status" >"$WORK/$name.out" 2>"$WORK/$name.err" &
    PIDS[$name]=$!
    for _ in $(seq 200); do
        for window in $(xdotool search --name "^$PROBE_NAME 0\\.1\$" 2>/dev/null); do
            local taken=""
            for other in "${WINDOWS[@]}"; do [ "$other" = "$window" ] && taken=1; done
            [ -z "$taken" ] && found=$window
        done
        [ -n "$found" ] && break
        sleep 0.1
    done
    [ -n "$found" ] || { fail "$name: no window appeared: $(cat "$WORK/$name.err")"; return 1; }
    WINDOWS[$name]=$found
    return 0
}
# status NAME LINE: up to 20 s for NAME's status file to hold exactly that line.
status() {
    for _ in $(seq 200); do
        grep -qx "$2" "$WORK/$1.status" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "  $1's status never showed '$2'; it says:" >&2
    sed 's/^/    /' "$WORK/$1.status" >&2
    return 1
}
note_has() {  # note_has NAME TEXT: up to 20 s for NAME's note to hold TEXT
    for _ in $(seq 200); do
        grep -q "^note .*$2" "$WORK/$1.status" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "  $1's note never said '$2': $(grep '^note' "$WORK/$1.status")" >&2
    return 1
}
key() {  # key NAME KEY
    local window=${WINDOWS[$1]}
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool keydown --window "$window" "$2" && sleep 0.1 &&
        { xdotool keyup --window "$window" "$2" 2>/dev/null || xdotool keyup "$2"; }
}
type_name() {  # type_name NAME LETTERS...: the name, then Enter
    local who=$1
    shift
    for letter in "$@"; do key "$who" "$letter"; done
    key "$who" Return
}
quit() {  # quit NAME: Esc to the title, Esc to quit
    local pid=${PIDS[$1]}
    key "$1" Escape
    status "$1" "state title" >/dev/null
    key "$1" Escape
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && { fail "$1 did not quit"; kill "$pid"; }
    wait "$pid"
    RC=$?
    unset "PIDS[$1]"
    unset "WINDOWS[$1]"
    check "$1 quits cleanly (rc $RC)" [ "$RC" -eq 0 ]
    check "$1: no crash or sanitizer report" \
        bash -c "! grep -qE 'AddressSanitizer|LeakSanitizer|runtime error:|Segmentation fault' '$WORK/$1.err'"
}

# --- two launchers, both games over before either name is typed
mkdir -p "$TABLE_DIR"
printf '500\tOld\t2026-01-02T10:00:00Z\n' >"$TABLE"
if start a && start b; then
    key a Return
    check "a's game ends" status a "state over"
    key b Return
    check "b's game ends" status b "state over"
    type_name a A A A
    check "a's name is in the table" bash -c "grep -qP '^300\\tAAA\\t' '$TABLE'"
    type_name b B B B
    check "b's name is in the table" bash -c "grep -qP '^300\\tBBB\\t' '$TABLE'"
    check "a's name is still there" bash -c "grep -qP '^300\\tAAA\\t' '$TABLE'"
    check "and the old entry, first" bash -c "head -1 '$TABLE' | grep -qP '^500\\tOld\\t'"
    check "no note for a save that worked" status b "note "
    # Both games ended with 300, perhaps in the same second: each entry finds its own game.
    for name in AAA BBB; do
        date=$(grep -P "^300\t$name\t" "$TABLE" | cut -f3 | tr -d ':-')
        check "$name's entry finds its game's recording" [ -f "$TABLE_DIR/recordings/$date-300.rec" ]
    done
    check "two entries, two recordings" [ "$(ls "$TABLE_DIR/recordings" | grep -c '^[0-9]*T[0-9]*Z-300\.rec$')" -eq 2 ]
    quit a
    quit b
fi
check "nothing is left beside the table but the games' recordings" \
    [ -z "$(ls -A "$TABLE_DIR" | grep -v '^\.scores\.txt\.lock$' | grep -v '^scores\.txt$' | grep -v '^recordings$')" ]

# --- a table that cannot be read: a folder where the file should be
rm -rf "$TABLE_DIR"
mkdir -p "$TABLE"
if start c; then
    key c Return
    check "c's game ends" status c "state over"
    check "c is told the table cannot be read" note_has c "cannot be read\\|is a folder"
    # The name box offers the name typed last, b's.
    for _ in 1 2 3; do key c BackSpace; done
    type_name c C C C
    check "c is told where the score went" note_has c "your score was kept in $TABLE.unsaved-"
    check "and so is stderr" grep -q "^gamehost: .*your score was kept in $TABLE.unsaved-" "$WORK/c.err"
    quit c
fi
check "the folder is left as it is" bash -c "[ -d '$TABLE' ] && [ -z \"\$(ls -A '$TABLE')\" ]"
check "the entry is kept beside it" bash -c "grep -qP '^300\\tCCC\\t' '$TABLE'.unsaved-*"

# --- --scores only reads
rm -rf "$TABLE_DIR"
mkdir -p "$TABLE_DIR"
printf '200\tTwo\t2026-01-02\n9999999999\tHuge\t2026-01-02\n700\tSeven\t2026-01-02\n\n\n' >"$TABLE"
before=$(ls -A "$TABLE_DIR"; md5sum <"$TABLE")
unset PROBE_OVER_AFTER
run_host --game "$PROBE_SO" --scores
check "--scores lists what reads, best first" bash -c "grep -q '1\\..*700.*Seven' '$WORK/out' && grep -q '2\\..*200.*Two' '$WORK/out'"
check "--scores says once what does not read (rc $RC)" one_line_error "line 2 .*too large"
check "--scores changes nothing" [ "$before" = "$(ls -A "$TABLE_DIR"; md5sum <"$TABLE")" ]
finish
