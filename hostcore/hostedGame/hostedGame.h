// One game on host-owned time and input: each update hands the game one mouse state,
// records it if asked, calls Update and advances game time by 1/60 s. The launcher, the
// lab and the tests all drive games through this.
#ifndef GAMEHOST_HOSTEDGAME_H
#define GAMEHOST_HOSTEDGAME_H

#include <allegro.h>

#include "IGame.h"
#include "updateClock.h"
#include "hostMouse.h"

class replayWriter;

class hostedGame {
public:
    hostedGame(IGame& game, updateClock& clock, hostMouse& mouse)
        : game(&game), clock(clock), mouse(mouse), callsBefore(clock.callbacksRun()) {}

    // Hosts `fresh`, a game just made and started in place of the one hosted so far (which
    // the caller has ended), from update 0: a replay viewer seeking back replays from the
    // start, since a game cannot be saved.
    void adopt(IGame& fresh);

    // Writes every update's mouse state and every pause and resume to `writer` (may be null).
    void record(replayWriter* writer) { recorder = writer; }

    // One update with `input`; true once the game is over (it stays over).
    bool update(const mouseState& input);

    // IGame::Pause / Resume, recorded.
    void pause();
    void resume();

    // Lets `updates` updates of a paused game go by without calling Update: the count and
    // game time move on (the game's timer callbacks run as they fall due), as when a paused
    // game is updated and stands still. Not recorded; a replay passes a paused stretch so.
    void standStill(long long updates);

    // IGame::Draw into `target`. Drawing may call rand(); it does so on a random state of
    // its own (seeded from the update count), so drawing, or not drawing, or drawing twice
    // never changes the game's own sequence of rand() and a recording replays the same with
    // or without frames, and the last frame of a replay is the same picture.
    void draw(BITMAP* target);

    // Updates run in this game (a clock may serve several games one after another).
    long long updates() const { return count; }
    bool over() const { return finished; }
    int finalScore() const { return score; }
    // The score now (the final one once the game is over).
    int currentScore();
    // The game's own clock callbacks run in this game: for Korvath the clock seconds its
    // "Game Time" shows (that clock stops with the game's pauses, shop and game over).
    long long clockCalls() const { return clock.callbacksRun() - callsBefore; }

private:
    IGame* game;
    updateClock& clock;
    hostMouse& mouse;
    replayWriter* recorder = nullptr;
    long long count = 0;
    bool finished = false;
    int score = 0;
    long long callsBefore = 0;
    // The random state frames are drawn with (random()'s largest state size).
    char drawState[256];
};

#endif
