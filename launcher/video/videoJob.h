// The recording being watched, made into a video while the window goes on: a key in the
// viewer starts another gamehost (this very program) with --replay and --video in the
// background, writing into the player's videos folder. The file appears there when it is
// whole, even if the window was closed meanwhile.
#ifndef GAMEHOST_VIDEOJOB_H
#define GAMEHOST_VIDEOJOB_H

#include <ctime>
#include <string>

class videoJob {
public:
    // Where a video of `game` started at `when` goes: $XDG_VIDEOS_DIR, else ~/Videos, as
    // GAME-YYYYMMDD-HHMMSS.mp4 (-2, -3, ... if that is taken). Empty without a home folder.
    static std::string placeFor(const std::string& game, std::time_t when);

    // Starts the export of `recording` with the plug-in `plugin` into `out` (its folder made
    // if missing) and returns at once; false with a one-line `error` if it cannot start.
    static bool start(const std::string& recording, const std::string& plugin, const std::string& out,
                      std::string& error);
};

#endif
