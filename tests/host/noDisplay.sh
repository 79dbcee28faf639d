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
finish
