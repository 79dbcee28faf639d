# Without an X display the launcher says so in one line and fails, without crashing.
source "$(dirname "$0")/hostTestLib.bash"
require_file "$GAMEHOST"
require_file "$PROBE_SO"

# The shipped game, and the stand-in game (which proves the same for any plug-in).
for game in default "$PROBE_SO"; do
    args=(--frames 1)
    [ "$game" = default ] || args+=(--game "$game")
    RC=0
    env -u DISPLAY "$GAMEHOST" "${args[@]}" >"$WORK/out" 2>"$WORK/err"
    RC=$?
    ERR=$(cat "$WORK/err")
    check "[$game] no display: exit status is 1 (was $RC)" [ "$RC" -eq 1 ]
    check "[$game] no display: ended cleanly" ended_cleanly
    check "[$game] no display: one line naming DISPLAY" one_line_error 'no X display: DISPLAY is not set'

    # A display that does not answer is reported as such.
    DISPLAY=:4711 "$GAMEHOST" "${args[@]}" >"$WORK/out" 2>"$WORK/err"
    RC=$?
    ERR=$(cat "$WORK/err")
    check "[$game] dead display: exit status is 1 (was $RC)" [ "$RC" -eq 1 ]
    check "[$game] dead display: ended cleanly" ended_cleanly
    check "[$game] dead display: one line naming it" one_line_error "cannot use the X display ':4711'"
done

# A bad command line is a bad command line (status 2) with or without a display; a good one
# without a display is still told that it has none.
for entry in "2 Volume=LOUD unknown choice 'LOUD' for Volume" "2 Nope=1 unknown option name 'Nope'" \
             "2 Volume=#1 choices are named by caption" \
             "1 Volume=HIGH no X display: DISPLAY is not set"; do
    read -r status choice message <<<"$entry"
    env -u DISPLAY "$GAMEHOST" --set "$choice" >"$WORK/out" 2>"$WORK/err"
    RC=$?
    ERR=$(cat "$WORK/err")
    check "[--set $choice] no display: exit status is $status (was $RC)" [ "$RC" -eq "$status" ]
    check "[--set $choice] no display: ended cleanly" ended_cleanly
    check "[--set $choice] no display: one line" one_line_error "$message"
done
# What a command line echoes back stays one line, without the terminal's control codes.
env -u DISPLAY "$GAMEHOST" --set $'Volume=LO\nUD\e[31m' >"$WORK/out" 2>"$WORK/err"
RC=$?
check "odd bytes in a choice: exit status 2 (was $RC)" [ "$RC" -eq 2 ]
check "odd bytes in a choice: shown escaped on one line" one_line_error "'LO\\\\x0AUD\\\\x1B\\[31m'"
finish
