// A replay's game made anew at its first update, for a seek back: a game cannot be saved,
// so going back means a new game from the recording's seed and option choices, run on to
// the point without drawing.
#ifndef GAMEHOST_GAMEREMAKE_H
#define GAMEHOST_GAMEREMAKE_H

#include <string>

#include "hostedGame.h"
#include "pluginLibrary.h"
#include "replayHeader.h"

class gameRemake {
public:
    // `library` holds the game `hosted` plays; `header` is the recording's; `pluginPath` the
    // game's SetFolder.
    gameRemake(pluginLibrary& library, const replayHeader& header, const std::string& pluginPath)
        : library(library), header(header), pluginPath(pluginPath) {}

    // Ends the game `hosted` plays, makes and starts a new one as the recording's began, and
    // hands it to `hosted` at update 0. The choices in the plug-in's option table are put
    // back as they were. False with `error` when the new game cannot be made or will not
    // start: there is then no game left to watch.
    bool remake(hostedGame& hosted);
    std::string error;

private:
    pluginLibrary& library;
    const replayHeader& header;
    std::string pluginPath;
};

#endif
