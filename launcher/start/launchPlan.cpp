// The run's kind, read from the command line and the files it names.
#include "launchPlan.h"

#include <string>

#include "programExit.h"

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

int launchPlan::openAsRemembered(allegroSession& allegro, const launcherSettings& settings,
                                 const launchOptions& options) const {
    const programExit host("gamehost");
    if (forPlay && options.scale == 0 && settings.scale() > 0 && settings.scale() != allegro.scale()) {
        // The remembered scale wins over the one that fits, if the window can be that large.
        if (!allegro.rescale(settings.scale(), false))
            host.say(allegro.error + "; staying at scale " + std::to_string(allegro.scale()));
    }
    int windowScale = allegro.scale();
    if (forPlay && options.scale == 0 && settings.fullScreen()) {
        // Left in full screen last time: it starts so. A --scale asks for a window.
        if (!allegro.rescale(allegroSession::largestScale(true), true)) {
            host.say(allegro.error + "; staying in the window");
            if (!screen && !allegro.rescale(windowScale, false)) return 0;
        }
    }
    return windowScale;
}
