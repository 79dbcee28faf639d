// The videos a window has started (V in the replay viewer, as often as it is pressed), each
// listened to until it ends, for the line that says where the video is or why it is not.
#ifndef GAMEHOST_VIDEOJOBS_H
#define GAMEHOST_VIDEOJOBS_H

#include <ctime>
#include <list>
#include <string>

#include "videoJob.h"

class videoJobs {
public:
    // Starts the export of `recording`, played by the plug-in `plugin`, into the player's
    // videos folder (videoJob::placeFor, for a start at `when`), and listens to it from now
    // on. Answers the line to show: where the video goes, or why it cannot be made.
    std::string start(const std::string& recording, const std::string& plugin, std::time_t when);
    // The line to show for an export that has ended since the last call, looked at without
    // waiting: "Video made: OUT", or "Video failed: REASON" with the export's own reason;
    // empty when none has. One a call: two ended at once are said one after the other.
    std::string ended();
    // Exports started and not yet ended.
    int running() const { return static_cast<int>(jobs.size()); }

private:
    std::list<videoJob> jobs;
};

#endif
