// The recordings a run starts from: the one it replays (and whether it may), the one of a
// high score to watch, and the attract demo shipped beside the game with the seed its title
// game is made from.
#ifndef GAMEHOST_RUNRECORDINGS_H
#define GAMEHOST_RUNRECORDINGS_H

#include <string>
#include <utility>
#include <vector>

#include "IGame.h"
#include "pluginLibrary.h"
#include "replayHeader.h"
#include "replayReader.h"

class runRecordings {
public:
    // Reads the recording to replay. False with `problem`, the one line that ends the run;
    // true with `notes`, lines to say on the way (cut short, played with other maths). A
    // recording made with other maths plays only with `anyway`, since it would not go as it
    // went.
    static bool read(replayReader& replay, const std::string& file, bool anyway, std::string& problem,
                     std::string& notes);

    // --watch N: the recording of the N-th high score. The table is the game's, so the game
    // says its name first. Empty with a one-line `problem`; `warning` is a table's that
    // could not be read whole.
    static std::string watched(pluginLibrary& library, int place, std::string& problem, std::string& warning);

    // The header of a recording of `game` played from `seed` with the option `choices`.
    static replayHeader headerOf(IGame& game, unsigned seed,
                                 const std::vector<std::pair<std::string, std::string>>& choices);

    // The attract demo shipped beside the plug-in; empty without one.
    static std::string shippedDemo(const std::string& pluginPath);

    // The seed the title's first game is made from: the demo's, so that the game made to show
    // the title is the demo's game and no second one is made; `seed` without a demo.
    static unsigned titleSeed(const std::string& demo, unsigned seed);
};

#endif
