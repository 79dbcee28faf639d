# M, the launcher's mute, as a player meets it through an X server of its own: M on the
# title turns the sound off and says so, the choice is remembered and the next start begins
# muted, M in play works without pausing the game, a name being typed takes M as a letter,
# and the title says when no sound device answered. Waits are on the status file the
# launcher rewrites every frame.
source "$(dirname "$0")/playFlowLib.bash"

if start_play --scale 1; then
    check "the title shows" status_has "state title"
    # A machine without a sound card says so on the title; one with a card says nothing.
    DEVICE=$(sed -n 's/^sound \(none\|device\)$/\1/p' "$STATUS")
    check "the launcher starts with its sound on ('$DEVICE')" [ -n "$DEVICE" ]
    if [ "$DEVICE" = none ]; then
        check "the title says why all is quiet" \
            status_has "title No sound device answered: playing without sound"
    else
        check "the title has nothing to say of sound" status_has "title "
    fi
    key m
    check "M mutes" status_has "sound $DEVICE muted"
    check "and says so" status_has "note Sound off (M turns it back on)"
    check "the mute is remembered" grep -qx "mute = yes" "$CONFIG"
    key Escape
    wait_exit "Esc on the title after M"
fi
if start_play --scale 1; then
    check "the next start is muted" status_has "sound $DEVICE muted"
    key Return
    check "the game runs" status_has "state running"
    key m
    check "M in play unmutes" status_has "sound $DEVICE"
    check "without pausing the game" status_has "state running"
    check "unmuting is remembered" grep -qx "mute = no" "$CONFIG"
    key Escape
    key y
    check "back on the title" status_has "state title"
    key Escape
    wait_exit "Esc on the title after playing"
fi
# A name being typed takes every letter, M too.
export PROBE_OVER_AFTER=30
if start_play --scale 1; then
    key Return
    check "a short game ends" status_has "state over"
    for letter in M A X; do key "$letter"; done
    key Return
    check "M went into the name" bash -c "grep -qP '^300\\tMAX\\t' '$XDG_DATA_HOME/gamehost/$PROBE_NAME/scores.txt'"
    check "and did not mute" status_has "sound $DEVICE"
    key Escape
    key Escape
    wait_exit "Esc after the name"
fi
unset PROBE_OVER_AFTER
finish
