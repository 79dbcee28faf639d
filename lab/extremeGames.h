// The best and the worst game of a study so far, each with its recording: games are offered
// one after another in any order and only these two are kept, so a study of any size holds
// two recordings, never one for every game.
#ifndef KORVATH_LAB_EXTREMEGAMES_H
#define KORVATH_LAB_EXTREMEGAMES_H

#include <string>

#include "gameResult.h"

class extremeGames {
public:
    // Whether `game` would become the best or the worst (so its recording is wanted).
    bool wants(const gameResult& game) const;
    // Keeps `game` and its recording as the best, the worst or both, if it is now that;
    // false when it is neither.
    bool offer(const gameResult& game, const std::string& recording);

    bool empty() const { return !any; }
    const gameResult& best() const { return bestGame; }
    const gameResult& worst() const { return worstGame; }
    const std::string& bestRecording() const { return bestText; }
    const std::string& worstRecording() const { return worstText; }

private:
    bool any = false;
    gameResult bestGame, worstGame;
    std::string bestText, worstText;
};

#endif
