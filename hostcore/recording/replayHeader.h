// What a recording says about the game it holds, ahead of the first update: which game,
// which random seed, which option choices, and the maths it was played with.
#ifndef GAMEHOST_REPLAYHEADER_H
#define GAMEHOST_REPLAYHEADER_H

#include <string>
#include <utility>
#include <vector>

struct replayHeader {
    static constexpr const char* formatName = "gamehost-replay";
    // Written: version 2, which adds the maths fingerprint. Read: versions 1 and 2.
    static constexpr int formatVersion = 2;
    static constexpr int oldestVersion = 1;
    // The longest game a recording holds: a week of game time at 60 updates a second.
    // Paused stretches count too (the host goes on updating a paused game), and a week
    // leaves room for a game left paused over a long weekend; no game is played that long,
    // and an update number past it is garbage, not a game.
    static constexpr long long maxUpdates = 7LL * 24 * 60 * 60 * 60;

    std::string gameName;
    std::string gameVersion;
    unsigned seed = 0;
    // The mathsFingerprint of the machine it was recorded on; empty in a version 1 recording,
    // which does not say.
    std::string maths;
    // Every option of the game by its name, with the caption of its choice, in table order.
    std::vector<std::pair<std::string, std::string>> options;
};

#endif
