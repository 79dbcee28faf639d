// A recording made into a video file, headless: the game is replayed update by update and
// every frame it draws from --from to --to goes into the file, with the sounds it started.
// The file appears under its name only when it is whole: it is written under a temporary
// name beside it and renamed at the end, so a run that fails, is stopped or killed leaves
// no half of a video behind.
#ifndef GAMEHOST_VIDEOEXPORT_H
#define GAMEHOST_VIDEOEXPORT_H

#include <string>

#include "hostedGame.h"
#include "replayReader.h"
#include "videoFormat.h"

class videoExport {
public:
    struct plan {
        std::string out;       // the video file to write
        bool overwrite = false;  // an existing `out` may be replaced
        long long from = 0;    // the first frame, in updates
        long long to = -1;     // the frame to stop before; -1: the end of the recording
        bool progress = true;  // a progress line on stderr (on a terminal, or for long videos)
    };

    explicit videoExport(const plan& how) : how(how) {}

    // Whether `out` can be written at all, before any game is made: its kind by extension,
    // not a folder, not there already unless it may be replaced. False with `error`.
    bool check();

    // Replays `replay` in `game` (made from the recording's seed and options, started, not
    // yet updated) and writes the video. False with `error`, or stopped() by a signal.
    bool run(hostedGame& game, replayReader& replay);

    bool stopped() const { return signalled; }
    long long framesWritten() const { return written; }
    bool withSound() const { return sound; }
    std::string error;

private:
    bool play(hostedGame& game, replayReader& replay, const std::string& temporary);
    void showProgress(long long done, long long total, bool last);

    plan how;
    videoFormat format;
    bool signalled = false;
    bool sound = false;
    long long written = 0;
    double lastShown = -1;
    bool shownAny = false;
};

#endif
