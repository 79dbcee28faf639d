// The run's kind, read from the command line and the files it names.
#include "launchPlan.h"

launchPlan::launchPlan(const launchOptions& options, const launchFiles& files)
    : seeded(options.seeded), given(options.seed) {
    // Runs for scripts, tests and recordings go straight into one game.
    bool replaying = !files.replay.empty() || options.watch > 0;
    forPlay = !options.headless && !options.listOptions && !options.listScores && options.frameLimit == 0 &&
              !replaying && files.record.empty() && !options.noTitle;
    // Listing the options or the scores needs no display either.
    if (options.headless || options.listOptions || options.listScores)
        display = allegroSession::kind::headless;
    else if (replaying)
        display = allegroSession::kind::replayWindow;
    // The remembered choices are the player's: a recording or a headless run plays only
    // with what it is given.
    remembered = !replaying && !options.headless;
    scale = options.scale;
    if (scale == 0 && !forPlay) scale = 1;
}

unsigned launchPlan::seed(const replayHeader* recording, std::time_t now) const {
    if (recording) return recording->seed;
    return seeded ? given : static_cast<unsigned>(now);
}
