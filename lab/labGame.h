// Plays one whole game headless: the game logic linked in, a bot at the mouse, game time and
// input owned by the host's clock and mouse, no drawing. Optionally records it, in memory,
// for gamehost --replay, and counts its waves.
#ifndef KORVATH_LAB_LABGAME_H
#define KORVATH_LAB_LABGAME_H

#include <functional>
#include <string>

#include "IGame.h"
#include "gameResult.h"
#include "updateClock.h"
#include "hostMouse.h"
#include "waveTable.h"

class Korvath;

class labGame {
public:
    // Brings Allegro up without a display, and the clock and the mouse in as its drivers;
    // the working directory must be the run folder. False with `error`.
    bool start();
    // Takes them down again (also done by the destructor).
    void finish();
    ~labGame() { finish(); }

    // Plays game `index` with seed `seed` until it is over or `limitUpdates` have run.
    // With `recording` the game's recording is kept there, the very bytes gamehost --record
    // would have written; with `waves` its figures wave by wave (but for a wave the limit cut
    // short). False with `error` (the game could not start, or the recording failed).
    bool play(const std::string& botName, int index, unsigned seed, long long limitUpdates, gameResult& result,
              std::string* recording = nullptr, waveTable* waves = nullptr);

    // The game's option table: the lab links the game itself, so the choices made there
    // before the workers start are those of every game they play.
    static gameOption* gameOptions();

    // Called before and after every update with the game (for checks that watch a whole game).
    std::function<void(Korvath&)> beforeUpdate;
    std::function<void(Korvath&)> afterUpdate;

    std::string error;

private:
    updateClock clock;
    hostMouse mouse;
    bool running = false;
};

#endif
