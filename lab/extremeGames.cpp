// Keeps the best and the worst of the games offered, in the order gameResult ranks them.
#include "extremeGames.h"

bool extremeGames::wants(const gameResult& game) const {
    return !any || game.betterThan(bestGame) || game.worseThan(worstGame);
}

bool extremeGames::offer(const gameResult& game, const std::string& recording) {
    bool best = !any || game.betterThan(bestGame);
    bool worst = !any || game.worseThan(worstGame);
    if (best) {
        bestGame = game;
        bestText = recording;
    }
    if (worst) {
        worstGame = game;
        worstText = recording;
    }
    any = true;
    return best || worst;
}
