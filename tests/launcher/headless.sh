# The launcher runs the shipped game by itself for 30 frames from a foreign folder, and the
# frame it saves shows the game's background.
source "$(dirname "$0")/hostTestLib.bash"
require_file "$GAMEHOST"
require_file "$GAME_SO"
require_file "$GAME_DAT"
require_file "$FRAMECHECK"

# Started from elsewhere, it must still find its game, its data, and put the picture here.
cd "$WORK"
run_host --frames 30 --seed 1 --screenshot shot.bmp
check "30 frames: exit status 0 (was $RC; stderr: $ERR)" [ "$RC" -eq 0 ]
check "30 frames: ended cleanly" ended_cleanly
check "30 frames: nothing on stderr" [ -z "$ERR" ]
# A machine without a sound card is told about once; one with a card hears the game.
check "30 frames: the sound notice at most once (was $SOUND_NOTICES)" [ "$SOUND_NOTICES" -le 1 ]
if [ ! -e /dev/snd ]; then
    check "no sound device here: the launcher says so once" [ "$SOUND_NOTICES" -eq 1 ]
fi
check "the screenshot is saved in the starting folder" [ -s "$WORK/shot.bmp" ]

if [ -s "$WORK/shot.bmp" ]; then
    "$FRAMECHECK" match "$WORK/shot.bmp" "$GAME_DAT" 0
    check "the sky of the frame is the background picture" [ $? -eq 0 ]

    # The same frame is no city picture: the comparison is able to say no.
    "$FRAMECHECK" match "$WORK/shot.bmp" "$GAME_DAT" 1 >/dev/null
    check "the frame does not pass as picture 1" [ $? -eq 1 ]
fi

# Nor does a frame of another game pass as this game's background.
run_host --game "$PROBE_SO" --frames 3 --screenshot other.bmp
check "stand-in game ran (exit $RC)" [ "$RC" -eq 0 ]
"$FRAMECHECK" match "$WORK/other.bmp" "$GAME_DAT" 0 >/dev/null
check "another game's frame does not pass as the background" [ $? -eq 1 ]
finish
