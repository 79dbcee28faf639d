// A run with --video: the recording named made into the video file named, headless, and
// the final score said as any replay's is.
#ifndef GAMEHOST_VIDEORUN_H
#define GAMEHOST_VIDEORUN_H

#include <string>

#include "IGame.h"
#include "updateClock.h"
#include "hostMouse.h"
#include "launchFiles.h"
#include "launchOptions.h"
#include "programExit.h"
#include "replayReader.h"

class videoRun {
public:
    // Starts `game` (made from the recording's seed and choices) from `pluginPath`'s folder,
    // replays `replay` into the video and ends the game; answers the run's exit status, having
    // said in one line what went wrong.
    static int make(const launchFiles& files, const launchOptions& options, IGame& game, updateClock& clock,
                    hostMouse& mouse, replayReader& replay, const std::string& pluginPath);
};

#endif
