// The attract demo: a recorded game of the plug-in, played back behind the title screen and
// from the beginning again whenever the recording ends.
#ifndef GAMEHOST_ATTRACTDEMO_H
#define GAMEHOST_ATTRACTDEMO_H

#include <allegro.h>

#include <memory>
#include <string>

#include "IGame.h"
#include "updateClock.h"
#include "hostMouse.h"
#include "hostedGame.h"
#include "pluginLibrary.h"
#include "replayReader.h"

class attractDemo {
public:
    struct setup {
        pluginLibrary* library = nullptr;  // makes the demo game; one game at a time
        updateClock* clock = nullptr;
        hostMouse* mouse = nullptr;
        std::string recording;             // the demo's recording
        std::string pluginPath;            // the game's SetFolder
        std::string gameName, gameVersion; // the recording must be of this game
        // The plug-in's option table, holding the player's choices: the demo game starts
        // with the recording's and the player's are put back at once.
        gameOption* options = nullptr;
    };

    explicit attractDemo(const setup& how) : how(how) {}
    attractDemo(const attractDemo&) = delete;
    attractDemo& operator=(const attractDemo&) = delete;
    ~attractDemo() { stop(); }

    // Reads the recording (the first time) and makes and starts its game: seeded from the
    // recording, with its choices, exactly as the game was when it was recorded. False with
    // `error` when there is nothing to show; the library then holds no game.
    bool start();
    // Reads the recording (the first time); false with `error` when it cannot be shown. The
    // seed a game must be made from to be adopted is then the recording's (seed()).
    bool ready();
    unsigned seed() const { return reader.header.seed; }
    // Starts `game`, made by the library from seed(), as the demo's game instead of making
    // one: the start every game of the plug-in makes first, which checks the game's files, is
    // then the demo's. False with `error` when the game does not start (`refused`) or the
    // recording cannot be shown; the game is then left to the caller, unstarted or refused.
    bool adopt(IGame* game);
    bool refused = false;
    // Ends and deletes the demo game (the player's game is made next). Safe to repeat.
    void stop();
    bool running() const { return hosted != nullptr; }

    // One update of the recorded game, with the mouse, pauses and resumes the recording
    // had; once the recording is over, the demo starts from the beginning again.
    void step();
    void draw(BITMAP* target);

    // The game and the recording it plays, for a host that runs it on its own (a replay
    // watched in the window); null game when it does not run.
    hostedGame* game() { return hosted.get(); }
    replayReader& recording() { return reader; }

    long long updates() const { return hosted ? hosted->updates() : 0; }
    int score() const { return hosted ? hosted->currentScore() : 0; }
    // How many times the recording has been played to its end.
    int rounds() const { return finished; }
    const replayReader& recorded() const { return reader; }

    std::string error;

private:
    // Starts `game` (the library's) with the recording's choices; false if it will not.
    bool begin(IGame* game);

    setup how;
    bool loaded = false;
    replayReader reader;
    std::unique_ptr<hostedGame> hosted;
    mouseState input;
    int finished = 0;
};

#endif
