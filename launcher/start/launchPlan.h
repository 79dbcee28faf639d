// What kind of run the command line asks for: the title screen for a player, or one game for
// a script, a test or a recording; on which display; with the player's remembered choices or
// only with what it is given; and from which random seed.
#ifndef GAMEHOST_LAUNCHPLAN_H
#define GAMEHOST_LAUNCHPLAN_H

#include <ctime>

#include "allegroSession.h"
#include "launchFiles.h"
#include "launchOptions.h"
#include "launcherSettings.h"
#include "replayHeader.h"

class launchPlan {
public:
    launchPlan(const launchOptions& options, const launchFiles& files);

    // Started for play, the launcher opens on its title screen and plays game after game.
    bool forPlay = false;
    allegroSession::kind display = allegroSession::kind::window;
    // The player's remembered choices (options, window scale, full screen) apply.
    bool remembered = false;
    // The window's scale to start with; 0: the largest that fits (or the remembered one).
    int scale = 1;

    // The first game's seed: a recording's own (null: no recording), else --seed, else `now`.
    unsigned seed(const replayHeader* recording, std::time_t now) const;

    // The window as the player left it: at the remembered scale if it fits, full screen if
    // it was. Answers the window's scale, which F11 comes back to whatever the start shows;
    // 0 when there is no screen left at all. What cannot be had is said, and the start goes on.
    int openAsRemembered(allegroSession& allegro, const launcherSettings& settings, const launchOptions& options) const;

private:
    bool seeded = false;
    unsigned given = 0;
};

#endif
