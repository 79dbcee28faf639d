# Files a run writes whole (the status file, the screenshot) go where their path leads: a
# link stays a link and its file gets the content, a device is written in place, and a
# folder or a named pipe is refused in one line before the game is played.
source "$(dirname "$0")/hostTestLib.bash"
require_file "$GAMEHOST"
require_file "$GAME_SO"
unset DISPLAY
cd "$WORK"

# --- links: followed, never replaced by a file of our own
mkdir -p real
: >real/status
: >real/shot.bmp
ln -s real/status status.link
ln -s "$WORK/real/shot.bmp" shot.link.bmp
run_host --headless --seed 1 --frames 30 --status status.link --screenshot shot.link.bmp
check "through links: the run ends well (rc $RC; $ERR)" [ "$RC" -eq 0 ]
check "the status link is still a link" [ -L status.link ]
check "the status reached the linked file" grep -qx 'updates 30' real/status
check "the screenshot link is still a link" [ -L shot.link.bmp ]
check "the screenshot reached the linked file" bash -c "[ \"\$(head -c 2 real/shot.bmp)\" = BM ]"
check "nothing is left beside the files" bash -c "[ -z \"\$(ls -A real | grep -v '^status\$' | grep -v '^shot.bmp\$')\" ]"

# --- a device: written in place, still a device afterwards (a node of our own, made as root)
if [ "$(id -u)" -eq 0 ] && mknod null c 1 3 2>/dev/null; then
    run_host --headless --seed 1 --frames 10 --status null
    check "into a device: the run ends well (rc $RC; $ERR)" [ "$RC" -eq 0 ]
    check "the device is still a device" [ -c null ]
fi

# --- what cannot take a file: refused at once, before anything is played
mkfifo pipe
mkdir folder
for entry in "pipe a named pipe" "folder a folder"; do
    read -r name kind <<<"$entry"
    for flag in --status --screenshot; do
        path=$name
        [ "$flag" = --screenshot ] && [ "$name" = folder ] && path=folder.bmp && mkdir -p folder.bmp
        [ "$flag" = --screenshot ] && [ "$name" = pipe ] && path=pipe.bmp && mkfifo pipe.bmp
        run_host --headless --seed 1 --frames 10 "$flag" "$path"
        check "[$flag into $kind] exit status 1 (was $RC)" [ "$RC" -eq 1 ]
        check "[$flag into $kind] one line saying so" one_line_error "cannot write $WORK/$path: it is $kind"
        check "[$flag into $kind] nothing played" [ -z "$OUT" ]
    done
done
finish
